// qv without a terminal (standard input or output redirected): the module draws only into
// the machine's video memory and nobody can answer it. A notice that stands on the screen for
// a timed pause is written to standard error as it appears; when the module waits for a key,
// the screen's text goes to standard error, with the file service that failed last, the wait
// is answered with Esc, and qv fails.
#pragma once

#include "platform/machine.h"

#include <array>
#include <ostream>
#include <string>

namespace retka::host {

inline constexpr int EXIT_WAITED_FOR_KEY = 1;

// The text of each screen row without frames, shading and the blanks around it, as UTF-8;
// an empty string for a row that shows no text.
std::array<std::string, platform::Video::ROWS> screenText(const platform::Video& video);

class BatchHost final : public platform::KeySource {
public:
    BatchHost(platform::Machine& machine, std::ostream& errors);
    ~BatchHost() override;

    void start();
    void stop();

    // True once the module waited for a key: the run did not finish.
    bool waitedForKey() const { return waitedForKey_; }

    void pollKeys() override {} // no key can ever come
    void waitForKeys() override;

private:
    // Writes the rows that changed since the last report.
    void reportScreen();

    platform::Machine& machine_;
    std::ostream& errors_;
    std::array<std::string, platform::Video::ROWS> reported_;
    bool waitedForKey_ = false;
    int escapesGiven_ = 0;
    bool started_ = false;
};

} // namespace retka::host
