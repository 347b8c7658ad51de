// The two disk facts of the file list screen: bytes free and the volume label.
#pragma once

#include "module/frame/frame.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

// INT 21h 36h: sectors per cluster x bytes per sector x available clusters, in 32 bits.
// Drive 0 = the default drive, 1 = A. Nothing (0) after an error.
uint32_t freeBytes(Frame& frame, uint8_t drive);
// A 10-character field: leading zeros of the first nine places shown as blanks.
std::string bytesField(uint32_t value);
// The 11 characters of the label, or 11 blanks when the drive has none.
std::string volumeLabel(Frame& frame, uint8_t drive);

RETKA_MODULE_NAMESPACE_END
