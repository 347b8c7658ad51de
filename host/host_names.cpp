/*
 * Turns the DOS paths of shown files and of files with finds into host paths. The first go
 * straight to the onShown callback; the second are kept by DOS path in withFinds_, which anyAlias
 * and writeFindMap read afterwards.
 */
#include "host/host_names.h"

#include <cctype>

namespace retka::host {

void HostNames::fileShown(const std::string& dosPath) {
    if (!onShown || dosPath == lastShown_) return;
    lastShown_ = dosPath;
    if (const std::optional<std::string> host = dos_.hostPathOf(dosPath)) onShown(*host);
}

void HostNames::fileHadFinds(const std::string& dosPath) {
    if (const std::optional<std::string> host = dos_.hostPathOf(dosPath)) {
        withFinds_[dosPath] = *host;
    }
}

bool HostNames::anyAlias() const {
    for (const auto& [dosPath, hostPath] : withFinds_) {
        const std::string dosName = dosPath.substr(dosPath.find_last_of("\\:") + 1);
        const std::string hostName = hostPath.substr(hostPath.find_last_of('/') + 1);
        if (dosName.size() != hostName.size()) return true;
        for (size_t i = 0; i < dosName.size(); ++i) {
            // Only the host's byte is upper-cased: readme.txt known as README.TXT is no alias,
            // while a differing length or other character makes one.
            if (std::toupper(static_cast<unsigned char>(hostName[i])) != dosName[i]) return true;
        }
    }
    return false;
}

void HostNames::writeFindMap(std::ostream& out) const {
    for (const auto& [dosPath, hostPath] : withFinds_) out << dosPath << '\t' << hostPath << '\n';
}

} // namespace retka::host
