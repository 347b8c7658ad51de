// The resident program's save-region and restore-region services: rectangles of the screen
// kept last in first out. Each saved copy is tagged in the descriptor's spare bytes, so a
// restore puts back the copy that belongs to that descriptor, or nothing.
#pragma once

#include "module/frame/module_image.h"

#include <vector>

namespace retka::host {

class ScreenRegions : public module::ResidentServices {
public:
    ScreenRegions(platform::Video& video, uint16_t saveService, uint16_t restoreService)
        : video_(video), saveService_(saveService), restoreService_(restoreService) {}

    void farCall(uint16_t serviceOffset, module::RegionDescriptor& descriptor) override;

    size_t depth() const { return saved_.size(); }
    int saves = 0;
    int restores = 0;
    int unmatchedRestores = 0;
    int unknownServices = 0;

private:
    struct Saved {
        uint32_t id;
        module::RegionDescriptor region;
        std::vector<uint8_t> cells;
    };
    void save(module::RegionDescriptor& descriptor);
    void restore(const module::RegionDescriptor& descriptor);

    platform::Video& video_;
    uint16_t saveService_;
    uint16_t restoreService_;
    std::vector<Saved> saved_;
    uint32_t nextId_ = 1;
};

} // namespace retka::host
