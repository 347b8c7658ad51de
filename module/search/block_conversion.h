// How the blocks of one file become the text the matcher sees: the format decided by the
// file's name and first bytes (module/search/formats), and one call per block read (EBCDIC
// translation, ASCII-7 or the format's converter, the line codes and fixed-length records).
#pragma once

#include "module/search/block_source.h"
#include "module/search/formats/file_format.h"
#include "module/search/formats/utf8_text.h"
#include "module/search/scratch_file.h"

#include <span>
#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

// What the function tells the scan about reading its files.
struct FileReading {
    const CurrentProfile* profile = nullptr;         // the source program's; none: plain text
    CharacterType alternate = CharacterType::Ascii8; // for files read without the profile
};

inline FileReading plainReading(CharacterType alternate) {
    return {nullptr, alternate};
}

class BlockConversion {
public:
    explicit BlockConversion(const FileReading& reading = {}) : reading_(reading) {}

    // The file type as the name alone tells it, before any byte is read: enough to decide how
    // many columns the per-block table has.
    void expect(std::string_view fileName, bool compressed);
    // The format by the name and the header rule. A format whose signature does not match is
    // read as plain text. NoText: the file is to be skipped.
    HeaderRule decide(std::string_view fileName, uint32_t fileSize, bool compressed,
                      HeaderReader& reader);

    FileConventions conventions() const;
    // Whether the per-block table keeps the converter's state, and in how many columns.
    TableColumns columns() const;
    ConverterState initialState() const { return initialConverterState(format_.type); }

    // A plain text file is read as UTF-8 once its first byte of 80h or more shows that it may
    // be one, and the whole file says it is: until then its bytes read the same either way.
    bool awaitsUtf8Verdict(std::span<const uint8_t> text) const {
        return utf8_ == Utf8Reading::Undecided && hasHighByte(text);
    }
    void takeUtf8Verdict(bool isUtf8);
    bool readsUtf8() const { return utf8_ == Utf8Reading::Yes; }

    // The text bytes of one block, in place: `fileOffset` is the file offset of text[0], the
    // state is the converter's at text[0] on entry and after the last byte on return.
    void convert(std::span<uint8_t> text, uint32_t fileOffset, ConverterState& state) const;

private:
    enum class Utf8Reading : uint8_t { NotPlain, Undecided, No, Yes };

    FileReading reading_;
    FileFormat format_;
    Utf8Reading utf8_ = Utf8Reading::NotPlain;
};

RETKA_MODULE_NAMESPACE_END
