// UTF-8 text files: any bytes converted whole, or cut anywhere with the state carried forward
// or picked up from the bytes before the cut, give the same bytes, one per byte; and text in
// the PC's code page written as UTF-8 comes back as itself.
#include "module/search/formats/utf8_text.h"
#include "platform/code_page_437.h"

#include <string>
#include <vector>

using namespace retka;
using namespace retka::module;

namespace {

std::vector<uint8_t> converted(std::vector<uint8_t> bytes, size_t cut) {
    ConverterState state;
    convertUtf8Block(state, std::span(bytes.data(), cut));
    convertUtf8Block(state, std::span(bytes.data() + cut, bytes.size() - cut));
    return bytes;
}

// The PC bytes a UTF-8 file can bring back: not the glyphs of the line-end bytes, the form
// feed or the stand-in, and no NUL.
bool comesBack(uint8_t ch) {
    return ch != 0 && !(ch >= 0x0A && ch <= 0x0D) && ch != platform::CP437_STAND_IN;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> input(data, data + size);
    const size_t cut = size == 0 ? 0 : data[0] % (size + 1);

    std::vector<uint8_t> whole = input;
    ConverterState state;
    convertUtf8Block(state, whole);
    if (converted(input, cut) != whole) __builtin_trap();

    // A block read out of order takes its state from up to three bytes before it.
    std::vector<uint8_t> second(input.begin() + static_cast<long>(cut), input.end());
    const size_t from = cut >= 3 ? cut - 3 : 0;
    ConverterState looked = utf8StateAfter(std::span(input.data() + from, cut - from));
    convertUtf8Block(looked, second);
    if (!std::equal(second.begin(), second.end(), whole.begin() + static_cast<long>(cut))) {
        __builtin_trap();
    }

    // The input as PC text, written as UTF-8 and read back.
    std::string utf8;
    std::vector<uint8_t> kept;
    for (uint8_t ch : input) {
        if (!comesBack(ch)) continue;
        kept.push_back(ch);
        platform::appendUtf8(utf8, ch < 0x80 ? char32_t{ch} : platform::cp437Glyph(ch));
    }
    Utf8Validator validator;
    if (!validator.feed({reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()})) {
        __builtin_trap();
    }
    std::vector<uint8_t> back(utf8.begin(), utf8.end());
    ConverterState fresh;
    convertUtf8Block(fresh, back);
    std::erase(back, 0);
    if (back != kept) __builtin_trap();
    return 0;
}
