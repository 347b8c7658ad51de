// The module's frame as the benchmarks drive it: a machine on a virtual clock with drives mapped
// to host directories (the first one current), no resident services, and buffers of the given
// size in paragraphs.
#pragma once

#include "module/frame/frame.h"

#include <filesystem>
#include <initializer_list>
#include <utility>

namespace retka::bench {

struct NoServices final : module::ResidentServices {
    void farCall(uint16_t, module::RegionDescriptor&) override {}
};

using DriveDirectory = std::pair<char, std::filesystem::path>;

struct BenchFrame {
    BenchFrame(std::initializer_list<DriveDirectory> drives, uint16_t paragraphs)
        : machine(platform::Clock::Kind::Virtual), frame({machine, segment, services}, {}, 0x800) {
        for (const auto& [letter, directory] : drives)
            machine.dos.mapDrive(letter, {directory.string(), false});
        machine.dos.selectDisk(static_cast<uint8_t>(drives.begin()->first - 'A'));
        frame.settings.bufferParagraphs = paragraphs;
        frame.memory.bufferBytes = 16u * paragraphs;
        for (auto& buffer : frame.buffers) buffer.assign(frame.memory.bufferBytes + 1, 0);
    }
    platform::Machine machine;
    module::ResidentSegment segment;
    NoServices services;
    module::Frame frame;
};

} // namespace retka::bench
