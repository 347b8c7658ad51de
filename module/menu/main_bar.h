// The main bar: the four steps of a search, "Retka It", "Quit" and "Options" across the top
// of the screen.
#pragma once

#include "module/frame/frame.h"
#include "module/frame/menu_driver.h"
#include "module/menu/flow_state.h"

RETKA_MODULE_NAMESPACE_BEGIN

enum class BarItem : uint8_t { Text, DriveDirectory, Files, View, RetkaIt, Quit, Options };

const MenuDescriptor& mainBarMenu();
// The bar item at a position of this build's bar.
BarItem barItemAt(uint16_t index);
uint16_t barIndexOf(BarItem item);

// Draws the bar without highlight.
void showMainBar(Console& console);
// The main bar loop: runs until the user leaves the module (Quit, Options, Esc).
void runMainBar(Frame& frame, FlowState& flow);
// Function code 9: the bar without highlight and the text step at once, then the flow.
void runActivation(Frame& frame, FlowState& flow);
// Function code 9 with the command line's request: its run, then the main bar (or the end
// of the call after a batch run).
void runStartup(Frame& frame, FlowState& flow);

RETKA_MODULE_NAMESPACE_END
