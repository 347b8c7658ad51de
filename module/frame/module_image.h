// What the resident program sees of the search module: an image it loads once and calls with
// a function code, a block offset in its own segment and a result code back (a FAR call with
// AX = code, ES:BX = block, result in AX). The same interface for every build.
#pragma once

#include "platform/machine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace retka::module {

// The resident program's data segment: the init block, the call block, the profile slots and
// the program segment prefix (command tail at 80h) all live in it, at real offsets.
struct ResidentSegment {
    static constexpr uint16_t COMMAND_TAIL = 0x80;
    std::array<uint8_t, 0x10000> bytes{};

    uint8_t byte(uint16_t offset) const { return bytes[offset]; }
    uint16_t word(uint16_t offset) const {
        return static_cast<uint16_t>(bytes[offset] |
                                     (bytes[static_cast<uint16_t>(offset + 1)] << 8));
    }
    void setByte(uint16_t offset, uint8_t value) { bytes[offset] = value; }
    void setWord(uint16_t offset, uint16_t value) {
        bytes[offset] = static_cast<uint8_t>(value);
        bytes[static_cast<uint16_t>(offset + 1)] = static_cast<uint8_t>(value >> 8);
    }
    // The command tail as DOS leaves it in the prefix: length byte, text, carriage return.
    void setCommandTail(const std::string& tail);
};

// A region descriptor: screen offset, width, height, and 16 bytes the resident program keeps
// for itself.
struct RegionDescriptor {
    uint16_t screenOffset = 0;
    uint8_t width = 0;
    uint8_t height = 0;
    std::array<uint8_t, 16> spare{};
};

// The resident program's FAR routines, called by their offsets in its segment (init block +0
// save-region and +2 restore-region) with the address of a descriptor in the module's memory.
class ResidentServices {
public:
    virtual ~ResidentServices() = default;
    virtual void farCall(uint16_t serviceOffset, RegionDescriptor& descriptor) = 0;
};

// What the resident program is told of the files behind the DOS names it shows, so that it
// can tell the user the host's own names. Either call may come at any time in a function.
class HostNameServices {
public:
    virtual ~HostNameServices() = default;
    // The file under a list's cursor, or the one being searched or viewed.
    virtual void fileShown(const std::string& dosPath) = 0;
    // A file in which the run found something.
    virtual void fileHadFinds(const std::string& dosPath) = 0;
};

// How export files are written: in the PC's code page, as peers read them, or as UTF-8 for
// the editors of the host.
enum class ExportEncoding : uint8_t { CodePage437, Utf8 };

struct ModuleLoad {
    platform::Machine& machine;
    ResidentSegment& segment;
    ResidentServices& services;
    ExportEncoding exportEncoding = ExportEncoding::CodePage437;
    HostNameServices* names = nullptr; // none: nobody asks
};

class ModuleImage {
public:
    virtual ~ModuleImage() = default;
    // The module entry: function code and block offset in, result code out.
    virtual uint16_t call(uint16_t functionCode, uint16_t blockOffset) = 0;
};

std::unique_ptr<ModuleImage> loadFullBuild(const ModuleLoad& load);
std::unique_ptr<ModuleImage> loadReducedBuild(const ModuleLoad& load);
std::unique_ptr<ModuleImage> loadSmallestBuild(const ModuleLoad& load);

// For a key source that will never deliver another key (a test script that ran out): ends
// the activation that is waiting for it. Only valid on the module's own execution context.
[[noreturn]] void abandonActivation();

} // namespace retka::module
