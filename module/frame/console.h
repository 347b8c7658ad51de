// The screen and keyboard layer: every display, keyboard, sound, time and region operation
// the module's screens are built from. Text goes through the BIOS video services on the
// interrupted program's page; keys come from the BIOS keyboard; boxes save the region they
// cover through the resident program and restore it on every way out.
#pragma once

#include "module/build_options.h"
#include "module/frame/find_counters.h"
#include "module/frame/keys.h"
#include "module/frame/module_image.h"
#include "module/frame/screen_text.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

// Fixed attributes besides the configured colours.
enum : uint8_t { ATTR_NORMAL = 0x07, ATTR_REVERSE = 0x70, ATTR_BRIGHT = 0x0F, ATTR_HIDDEN = 0x00 };

// clang-format off
enum : uint8_t {
    GLYPH_TOP_LEFT = 0xC9, GLYPH_TOP_RIGHT = 0xBB, GLYPH_BOTTOM_LEFT = 0xC8, GLYPH_BOTTOM_RIGHT = 0xBC,
    GLYPH_HORIZONTAL = 0xCD, GLYPH_VERTICAL = 0xBA, GLYPH_JOIN = 0xFF,
};
// clang-format on

inline constexpr uint16_t HIDDEN_CURSOR = 0x1000;
inline constexpr uint32_t FULL_BEEP_PASSES = 0x4FFF;
inline constexpr uint32_t CLICK_PASSES = 5;
inline constexpr uint16_t BEEP_DIVISOR = 0x0900;

struct Colours {
    uint8_t interior = 0x1F;
    uint8_t border = 0x1E;
    uint8_t highlight = 0x70;
    uint8_t hotLetter() const { return static_cast<uint8_t>(interior ^ 0x08); }
};

struct VideoState {
    uint8_t video_mode = 3;
    uint8_t video_page = 0;
    uint16_t screen_segment = 0xB800;
    uint16_t normal_cursor = 0x0607;
};

// What a drawing left on whole rows of the screen, the colours it was drawn in and where it
// left the cursor.
struct RowsImage {
    std::vector<uint8_t> cells;
    Colours colours;
    uint8_t page = 0, top = 0, bottom = 0;
    platform::CursorState cursor;
};

class Console {
public:
    static constexpr int REGION_DEPTH = 8;

    Console(platform::Machine& machine, ResidentServices& services);

    platform::Machine& machine() { return machine_; }

    // Tells the resident program which file a DOS name on the screen stands for.
    void showingFile(const std::string& dosPath) {
        if (hostNames != nullptr) hostNames->fileShown(dosPath);
    }
    HostNameServices* hostNames = nullptr;

    // --- video state and colours, chosen afresh at every call ---
    void chooseScreenBuffer(uint8_t mode, uint8_t page);
    const VideoState& video() const { return video_; }
    Colours colours;
    // The search's progress frame as it was last drawn.
    RowsImage progressFrame;
    uint8_t hotColour() const { return colours.hotLetter(); }
    void setRegionServices(uint16_t saveService, uint16_t restoreService);

    // --- display ---
    void setCursor(uint8_t row, uint8_t column);
    void hideCursor();
    void showCursor();
    void putCharacter(uint8_t ch);
    void putCharacterWithAttribute(uint8_t ch, uint8_t attribute);
    void putText(const char* text);
    void showRecord(const ScreenText& record);
    // The character bytes written straight into the screen buffer, as the viewer writes its
    // text; attributes and cursor stay as they are. For what changes at every find.
    void writeCharacters(uint8_t row, uint8_t column, std::string_view text);
    void showItem(const ScreenText& record);
    void showHotLetterItem(const HotLetterItem& item);
    void showHelpLine(const ScreenText& record);
    void showHighlightedRecord(const ScreenText& record);
    void clearWindow(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right, uint8_t attribute);
    void scrollListWindowUp();
    void scrollListWindowDown();
    void drawFrame(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right);
    void drawBox(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right);
    void drawHorizontalRule(uint8_t row, uint8_t column, uint8_t length);
    void highlightItem(uint8_t row, uint8_t column);
    void unhighlightItem(uint8_t row, uint8_t column);
    void plainItem(uint8_t row, uint8_t column); // all in the interior colour
    void resetScreenColours();
    // Draws rows top..bottom unless they still show what the same drawing left there last
    // time, in the same colours: a screen drawn again for each of thousands of files is
    // compared, not drawn. The cursor is left where the drawing leaves it either way.
    void drawRowsOnce(RowsImage& image, uint8_t top, uint8_t bottom,
                      const std::function<void()>& draw);

    // --- what nobody can see yet ---
    // The counters of a find that is not shown. Where the screen may be looked at any moment
    // they are drawn at once; otherwise they are held until the screen can next be seen (a
    // wait for a key or the clock, a return to the host) or anything else touches it, so that
    // whatever can be seen is what drawing them at every find shows.
    void showFindCountersWhenSeen(const FindCounters& counters) {
        if (machine_.audience.sight == platform::ScreenSight::Always)
            showFindCounters(*this, counters);
        else
            heldCounters_ = counters;
    }
    // Draws what is held: at every block's end, and before the screen is seen or touched.
    void settleScreen() {
        if (heldCounters_) drawHeldCounters();
    }

    // --- keyboard ---
    KeyCode readKey();
    KeyCode flushAndReadKey();
    bool waitForEnterOrEsc(); // true = Enter
    uint16_t chooseKey(const KeyTable& table);
    uint16_t chooseKeyWithoutFlush(const KeyTable& table);
    bool keyWaiting();

    // --- sound and time ---
    void beep();     // full beep: always the whole length
    void softBeep(); // a click unless beeping is allowed and the sound is on
    bool beepAllowed = true;
    bool soundOn = true;
    void waitTicks(int ticks);
    // The screen as it stands is one that nobody will be asked about: the host may pass it on.
    void screenShown() {
        settleScreen();
        machine_.screenShown();
    }

    // --- screen save and restore through the resident program ---
    void saveRegion(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right);
    void restoreRegion();
    void saveScreen();
    void restoreScreen();
    int regionDepth() const { return depth_; }

private:
    void sound(uint32_t passes);
    void drawHeldCounters();
    // The video memory, with whatever is held drawn first: every access goes through it.
    platform::Video& screen() {
        settleScreen();
        return machine_.video;
    }
    void rewriteCell(uint8_t row, uint8_t column, uint8_t attribute);
    void cursorRight();

    platform::Machine& machine_;
    ResidentServices& services_;
    VideoState video_;
    uint16_t saveService_ = 0;
    uint16_t restoreService_ = 0;
    std::array<RegionDescriptor, REGION_DEPTH> regions_{};
    RegionDescriptor screenRegion_{};
    int depth_ = 0;
    int overflow_ = 0; // saves beyond the depth: paired restores do nothing
    int hotLetterColumn_ = -1;
    std::optional<FindCounters> heldCounters_;
};

RETKA_MODULE_NAMESPACE_END
