// The converter's dialogue: the diskette or fixed-disk question, the file-name prompt, the
// copy into DWG.BAT and the closing notes, written as a scrolling console. Esc at any prompt
// ends it with nothing written.
#pragma once

#include "console/console_output.h"
#include "platform/machine.h"

#include <string>
#include <string_view>

namespace retka::dw3conv {

struct Installation;

class Dw3Converter {
public:
    explicit Dw3Converter(platform::Machine& machine) : machine_(machine), out_(machine.video) {}

    void run();

private:
    enum class Flow { Continue, End };

    Flow askWhere(char& answer);
    Flow install(const Installation& installation);
    Flow promptForName(std::string_view example);
    Flow openBatch(std::string_view example, uint16_t& handle);
    Flow convert(uint16_t handle, const std::string& batchName);
    void secondCopyInRoot(const std::string& batchName);
    void closingMessage(const std::string& batchName);
    void halt();

    platform::Machine& machine_;
    console::ConsoleOutput out_;
    std::string batchName_;
};

} // namespace retka::dw3conv
