#include "settings/file_replace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace retka::settings {
namespace {

// Counts the calls and lets the fault hook fail one, errno set as the call would set it.
class Steps {
public:
    explicit Steps(const ReplaceFault& fault) : fault_(fault) {}
    bool injected() {
        const int error = fault_ ? fault_(step_) : 0;
        ++step_;
        if (error == 0) return false;
        errno = error;
        return true;
    }

private:
    const ReplaceFault& fault_;
    int step_ = 0;
};

struct Pending {
    std::filesystem::path path;
    std::string temporary; // written and synced, not yet renamed
    std::string kept;      // a link to the old file while the others are renamed
    bool renamed = false;
};

bool writeAll(int fd, std::span<const uint8_t> contents, Steps& steps) {
    size_t done = 0;
    while (done < contents.size()) {
        if (steps.injected()) return false;
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// The new contents in a synced temporary file beside the path; false with errno set.
bool writeTemporary(const FileContents& file, Pending& pending, Steps& steps) {
    std::string pattern = file.path.string() + ".XXXXXX";
    if (steps.injected()) return false;
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    pending.temporary = pattern;
    struct stat old {};
    const mode_t mode = ::stat(file.path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = writeAll(fd, file.bytes, steps);
    ok = ok && !steps.injected() && ::fchmod(fd, mode) == 0;
    ok = ok && !steps.injected() && ::fsync(fd) == 0;
    if (!ok) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    // A close that fails after the writes is a write error.
    if (steps.injected()) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    return ::close(fd) == 0;
}

void syncDirectory(const std::filesystem::path& path) {
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Undoes what was done: renamed files get their old contents back, temporaries and links go.
void rollBack(std::vector<Pending>& pending) {
    for (auto& p : pending) {
        if (p.renamed && !p.kept.empty()) ::rename(p.kept.c_str(), p.path.c_str());
        if (p.renamed && p.kept.empty()) ::unlink(p.path.c_str()); // it was not there before
        if (!p.renamed && !p.temporary.empty()) ::unlink(p.temporary.c_str());
        if (!p.renamed && !p.kept.empty()) ::unlink(p.kept.c_str());
    }
}

} // namespace

ReplaceResult replaceFiles(std::span<const FileContents> files, const ReplaceFault& fault) {
    Steps steps(fault);
    std::vector<Pending> pending(files.size());
    auto fail = [&](size_t i) {
        const int error = errno;
        rollBack(pending);
        return ReplaceResult{false, files[i].path, std::strerror(error)};
    };
    for (size_t i = 0; i < files.size(); ++i) {
        pending[i].path = files[i].path;
        if (!writeTemporary(files[i], pending[i], steps)) return fail(i);
    }
    // Links to the old files, so that a rename failing later can put the earlier ones back.
    for (size_t i = 0; i + 1 < files.size(); ++i) {
        struct stat old {};
        if (::stat(files[i].path.c_str(), &old) != 0) continue;
        std::string kept = files[i].path.string() + ".old";
        ::unlink(kept.c_str());
        if (steps.injected() || ::link(files[i].path.c_str(), kept.c_str()) != 0) return fail(i);
        pending[i].kept = kept;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (steps.injected() || ::rename(pending[i].temporary.c_str(), files[i].path.c_str()) != 0)
            return fail(i);
        pending[i].renamed = true;
    }
    for (auto& p : pending)
        if (!p.kept.empty()) ::unlink(p.kept.c_str());
    for (const auto& file : files) syncDirectory(file.path);
    return {true, {}, {}};
}

} // namespace retka::settings
