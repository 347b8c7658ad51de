// The host's names of the files the module shows by their DOS names: the window title follows
// the file under the cursor or being viewed, and a batch run can list, after it, the host
// file of every file that had finds.
#pragma once

#include "module/frame/module_image.h"
#include "platform/dos.h"

#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace retka::host {

// Said after a batch run whose finds include a file known by an alias.
inline constexpr const char* ALIAS_NOTICE =
    "qv: a name like QUARTE~1.TXT is the DOS alias of a host file whose name is not 8.3; "
    "qv /H lists the host file of every file with finds";

class HostNames final : public module::HostNameServices {
public:
    explicit HostNames(platform::Dos& dos) : dos_(dos) {}

    // Where the host name of a shown file goes (the window title); none: nowhere.
    std::function<void(const std::string& hostPath)> onShown;

    void fileShown(const std::string& dosPath) override;
    void fileHadFinds(const std::string& dosPath) override;

    // "DOS path<TAB>host path", a line per file with finds, in the order of the DOS paths.
    void writeFindMap(std::ostream& out) const;
    // Whether a file with finds is known by an alias, not by its host name.
    bool anyAlias() const;

private:
    platform::Dos& dos_;
    std::string lastShown_;
    std::map<std::string, std::string> withFinds_;
};

} // namespace retka::host
