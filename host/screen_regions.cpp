/*
 * Saves rectangles of the displayed page on a stack and puts them back in reverse order. farCall
 * picks the service by its offset; save writes an id into the descriptor, and restore acts only if
 * that id is on top of the stack.
 */
#include "host/screen_regions.h"

#include <cstring>

namespace retka::host {

namespace {
// The cells of a rectangle of the displayed page, as byte offsets in it.
template <typename Visit> void forEachByte(const module::RegionDescriptor& region, Visit&& visit) {
    for (int row = 0; row < region.height; ++row) {
        for (int byte = 0; byte < region.width * 2; ++byte) {
            int offset = region.screenOffset + row * 160 + byte;
            // Bytes below the last row are skipped. Save and restore skip the same ones, so the
            // saved cells stay in step.
            if (offset < platform::Video::ROWS * 160) visit(offset);
        }
    }
}
} // namespace

void ScreenRegions::farCall(uint16_t serviceOffset, module::RegionDescriptor& descriptor) {
    if (serviceOffset == saveService_)
        save(descriptor);
    else if (serviceOffset == restoreService_)
        restore(descriptor);
    else
        ++unknownServices;
}

void ScreenRegions::save(module::RegionDescriptor& descriptor) {
    ++saves;
    const uint8_t* screen = video_.at(video_.displaySegment());
    // The descriptor is copied here, so restore uses the rectangle as it was saved, even if the
    // caller changes its own later.
    Saved saved{nextId_++, descriptor, {}};
    forEachByte(descriptor, [&](int offset) { saved.cells.push_back(screen[offset]); });
    std::memcpy(descriptor.spare.data(), &saved.id, sizeof saved.id);
    saved_.push_back(std::move(saved));
}

void ScreenRegions::restore(const module::RegionDescriptor& descriptor) {
    ++restores;
    uint32_t id;
    std::memcpy(&id, descriptor.spare.data(), sizeof id);
    // An older copy further down is not searched for; the stack and the screen stay unchanged.
    if (saved_.empty() || saved_.back().id != id) {
        ++unmatchedRestores;
        return;
    }
    uint8_t* screen = video_.at(video_.displaySegment());
    const Saved& saved = saved_.back();
    size_t i = 0;
    forEachByte(saved.region, [&](int offset) { screen[offset] = saved.cells[i++]; });
    saved_.pop_back();
    video_.touch();
}

} // namespace retka::host
