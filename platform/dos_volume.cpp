/*
 * Reads a mapped directory's label into a fixed blank-padded form, and turns such a label into a
 * dotted entry name.
 */
#include "platform/dos_volume.h"

#include <fcntl.h>
#include <unistd.h>

namespace retka::platform {

namespace {

constexpr size_t LABEL_CHARS = 11;
constexpr size_t LABEL_NAME_CHARS = 8;

std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

} // namespace

std::optional<std::string> readVolumeLabel(const std::string& realRoot) {
    // Never through a link: the label must not show a line of a file outside the drive.
    std::string path = realRoot + "/" + VOLUME_FILE_NAME;
    // O_NONBLOCK keeps the open from hanging when the name belongs to a FIFO without a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    char buffer[LABEL_CHARS];
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    std::string label;
    // A failed read gives -1, so the loop is skipped and the empty label counts as none.
    for (ssize_t i = 0; i < got; ++i) {
        char c = buffer[i];
        if (c == '\r' || c == '\n') break;
        label.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
    }
    if (withoutTrailingBlanks(label).empty()) return std::nullopt;
    label.resize(LABEL_CHARS, ' ');
    return label;
}

// "BACKUP  001" becomes "BACKUP  .001", keeping the blanks before the dot, while "RETKA" with its
// padding becomes plain "RETKA".
std::string volumeEntryName(const std::string& label) {
    std::string name = withoutTrailingBlanks(label.substr(0, LABEL_NAME_CHARS));
    // The min keeps substr from throwing on a label shorter than eight characters.
    std::string extension =
        withoutTrailingBlanks(label.substr(std::min(label.size(), LABEL_NAME_CHARS)));
    if (extension.empty()) return name;
    return label.substr(0, LABEL_NAME_CHARS) + "." + extension;
}

} // namespace retka::platform
