// Throughput of the compressed format: the text is coded and decoded in memory, in files of
// at most 16 MiB (the most the format describes), with source, code and output blocks of the
// buffer size given in paragraphs. Prints one line of figures for bench/compress.sh.
//
//   retka_compress_bench FILE [PARAGRAPHS [RUNS]]
#include "module/compress/memory_coding.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

using namespace retka::module;
using Clock = std::chrono::steady_clock;

namespace {

// Holds only a reference, so the vector must outlive the sink. It accepts each block whole and
// reports success, so no encode run ends because of a refused write.
class AppendingSink : public CodeBlockSink {
public:
    explicit AppendingSink(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool writeCodeBlock(std::span<const uint8_t> block) override {
        bytes_.insert(bytes_.end(), block.begin(), block.end());
        return true;
    }

private:
    std::vector<uint8_t>& bytes_;
};

// Codes one piece into a complete file in memory: begin, then source blocks until the text is used
// up, then finish, then the length patch.
std::vector<uint8_t> encodePiece(std::span<const uint8_t> text, uint32_t bufferSize) {
    std::vector<uint8_t> file;
    // Room for the text, an eighth more and one buffer, to keep reallocation out of the timed
    // encoding; a longer result would still fit, as the vector grows.
    file.reserve(text.size() + text.size() / 8 + bufferSize);
    AppendingSink sink(file);
    Encoder encoder;
    EncoderSettings settings;
    settings.blockSize = bufferSize;
    if (encoder.begin(settings, static_cast<uint32_t>(text.size()), sink) != EncodeOutcome::DONE) {
        std::exit(2);
    }
    for (size_t at = 0; at < text.size();) {
        // The room is asked for anew on each turn, and the last block may be short: with room for
        // 60000 bytes, a text of 150000 goes in as 60000, 60000 and 30000.
        auto room = encoder.sourceBlock();
        size_t length = std::min(room.size(), text.size() - at);
        std::copy_n(text.begin() + static_cast<ptrdiff_t>(at), length, room.begin());
        encoder.codeSourceBlock(length);
        at += length;
    }
    if (encoder.finish() != EncodeOutcome::DONE) std::exit(2);
    auto field = encoder.targetLengthField();
    // The field is fetched after finish and written over its place in the header, which the sink
    // has already received.
    std::copy(field.begin(), field.end(), file.begin() + HEADER_TARGET_LENGTH);
    return file;
}

// Decodes as Expand does: each buffer goes on to its writer (here the end of `text`).
void decodePiece(std::span<const uint8_t> file, uint32_t bufferSize, std::vector<uint8_t>& text) {
    std::vector<uint8_t> input(bufferSize), output(bufferSize);
    size_t first = std::min(file.size(), input.size());
    std::copy_n(file.begin(), first, input.begin());
    // The decoder starts on the bytes already in `input`; `rest` takes over at offset `first`, so
    // no byte is skipped or given twice.
    MemoryInput rest(file, first);
    Decoder decoder;
    if (decoder.openCompressed(input, first, bufferSize, rest) != DecodeOutcome::READY)
        std::exit(3);
    for (;;) {
        DecodeResult result = decoder.decodeNext(output);
        if (result.outcome == DecodeOutcome::FINISHED) return;
        if (result.outcome != DecodeOutcome::READY) std::exit(3);
        // `output` is reused for each block, so only its first `result.length` bytes belong to
        // this one.
        text.insert(text.end(), output.begin(),
                    output.begin() + static_cast<ptrdiff_t>(result.length));
    }
}

double seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: retka_compress_bench FILE [PARAGRAPHS [RUNS]]\n");
        return 1;
    }
    // A paragraph is 16 bytes, so the default of 3750 gives buffers of 60000 bytes.
    uint32_t bufferSize = 16 * static_cast<uint32_t>(argc > 2 ? std::atoi(argv[2]) : 3750);
    int runs = argc > 3 ? std::atoi(argv[3]) : 3;
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<uint8_t> text((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    std::span<const uint8_t> all(text);

    std::vector<std::vector<uint8_t>> files;
    double bestEncode = 1e30, bestDecode = 1e30;
    for (int run = 0; run < runs; ++run) {
        // Each run codes everything afresh; the files of the last run stay for the decoding below.
        files.clear();
        auto start = Clock::now();
        for (size_t at = 0; at < all.size(); at += LENGTH_LIMIT) {
            files.push_back(encodePiece(
                all.subspan(at, std::min<size_t>(LENGTH_LIMIT, all.size() - at)), bufferSize));
        }
        bestEncode = std::min(bestEncode, seconds(Clock::now() - start));
    }
    size_t compressed = 0;
    for (const auto& file : files) compressed += file.size();

    std::vector<uint8_t> decoded;
    for (int run = 0; run < runs; ++run) {
        decoded.clear();
        // Reserved before the clock starts, so that growing the vector is not timed as decoding.
        decoded.reserve(text.size());
        auto start = Clock::now();
        for (const auto& file : files) decodePiece(file, bufferSize, decoded);
        bestDecode = std::min(bestDecode, seconds(Clock::now() - start));
    }
    // Compared outside the timing, on the output of the last run; a mismatch exits with 4, apart
    // from 2 for encoding and 3 for decoding.
    if (decoded != text) {
        std::fprintf(stderr, "round trip failed\n");
        return 4;
    }
    std::printf("bytes=%zu compressed=%zu files=%zu buffer=%u encode_s=%.4f decode_s=%.4f\n",
                text.size(), compressed, files.size(), bufferSize, bestEncode, bestDecode);
    return 0;
}
