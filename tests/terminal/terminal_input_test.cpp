/*
 * Checks how typed bytes become keys, with a pipe in place of the terminal and a clock the tests
 * move by hand. The keyboard turns to its source, the TerminalInput, when it is asked for keys;
 * that reads the pipe, runs the bytes through the decoder and fills the keyboard's buffer. Time
 * passes for the decoder's wait only when a test adds to now, so its limit can be tested to the
 * millisecond.
 */
#include "terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace retka::terminal {
namespace {

using platform::KeyCode;

struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        for (int fd : fds) {
            // closeWriteEnd() leaves -1 behind, so a descriptor is not closed twice.
            if (fd >= 0) ::close(fd);
        }
    }
    void closeWriteEnd() {
        ::close(fds[1]);
        fds[1] = -1;
    }
    int fds[2] = {-1, -1};
};

// The terminal is a pipe and the clock is the test's.
class TerminalInputTest : public ::testing::Test {
protected:
    TerminalInputTest() { keyboard.setSource(&input); }
    void type(std::string_view bytes) {
        ASSERT_EQ(::write(terminal.fds[1], bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }
    std::vector<KeyCode> waitingKeys() {
        std::vector<KeyCode> keys;
        while (keyboard.keyWaiting()) keys.push_back(keyboard.read());
        return keys;
    }

    Pipe terminal;
    int64_t now = 1000;
    KeyDecoder decoder{"xterm"};
    platform::Keyboard keyboard;
    // Declared last because it is built from the pipe, the decoder and the keyboard. The clock
    // reads now at each call and so sees later changes.
    TerminalInput input{terminal.fds[0], decoder, keyboard, [this] { return now; }};
};

TEST_F(TerminalInputTest, TypedKeysReachTheKeyboard) {
    type("a\x1b[A\r");
    // The high byte is the scan code and the low byte the character: 0x1E61 is key 0x1E with "a"
    // (0x61). Up has no character, so its low byte is 0.
    EXPECT_EQ(waitingKeys(), (std::vector<KeyCode>{0x1E61, 0x4800, 0x1C0D}));
}

TEST_F(TerminalInputTest, LoneEscapeIsEscapeOnceItsWaitHasPassed) {
    type("\x1b");
    // This call also reads the byte, which starts the wait; without it the clock would move before
    // the escape was seen.
    EXPECT_FALSE(keyboard.keyWaiting());
    now += decoder.escapeWaitMs() - 1;
    EXPECT_FALSE(keyboard.keyWaiting());
    now += 1;
    EXPECT_EQ(waitingKeys(), std::vector<KeyCode>{0x011B});
}

TEST_F(TerminalInputTest, SequenceFinishedWithinTheWaitIsOneKey) {
    type("\x1b");
    EXPECT_FALSE(keyboard.keyWaiting());
    now += decoder.escapeWaitMs() - 1;
    type("[");
    EXPECT_FALSE(keyboard.keyWaiting());
    // Each new byte starts the wait again.
    now += decoder.escapeWaitMs() - 1;
    type("B");
    // Almost two waits have passed since the escape, so this would fail if "[" had not started the
    // wait again.
    EXPECT_EQ(waitingKeys(), std::vector<KeyCode>{0x5000});
}

TEST_F(TerminalInputTest, WaitRunsTheHookFirstAndReturnsWithTheKey) {
    std::vector<std::string> events;
    input.setBeforeWait([&] {
        events.push_back("before wait");
        type("q");
    });
    EXPECT_EQ(keyboard.read(), 0x1071);
    EXPECT_EQ(events, std::vector<std::string>{"before wait"});
}

TEST_F(TerminalInputTest, WaitWithoutInputEndsAfterATick) {
    int hooks = 0;
    input.setBeforeWait([&] { ++hooks; });
    input.waitForKeys();
    input.waitForKeys();
    EXPECT_EQ(hooks, 2);
    EXPECT_EQ(keyboard.waiting(), 0u);
}

TEST_F(TerminalInputTest, KeysBeyondTheBufferWaitTheirTurn) {
    type(std::string(20, 'z'));
    std::vector<KeyCode> keys;
    EXPECT_TRUE(keyboard.keyWaiting());
    // One poll fills the buffer and no more; the remaining keys have to follow as read() makes
    // room.
    EXPECT_EQ(keyboard.waiting(), platform::Keyboard::BUFFER_KEYS);
    for (int i = 0; i < 20; ++i) keys.push_back(keyboard.read());
    EXPECT_EQ(keys, std::vector<KeyCode>(20, 0x2C7A));
}

TEST_F(TerminalInputTest, KeysTypedWhileRefusingAreRefusedOneByOne) {
    bool refusing = true;
    int refused = 0;
    input.setRefusal([&] { return refusing; }, [&] { ++refused; });
    type("q\x1b[A");
    input.pollKeys();
    EXPECT_EQ(waitingKeys(), std::vector<KeyCode>{});
    // Four bytes but two keys: refusals are counted after decoding.
    EXPECT_EQ(refused, 2);
    refusing = false;
    type("q");
    EXPECT_EQ(waitingKeys(), std::vector<KeyCode>{0x1071});
    EXPECT_EQ(refused, 2);
}

TEST_F(TerminalInputTest, WatchedDescriptorWakesTheWait) {
    Pipe other;
    std::string seen;
    input.watch(other.fds[0], [&] {
        // The callback has to take the byte, or the descriptor would stay readable and end the
        // next wait too.
        char byte = 0;
        if (::read(other.fds[0], &byte, 1) == 1) seen += byte;
    });
    ASSERT_EQ(::write(other.fds[1], "w", 1), 1);
    input.waitForKeys();
    EXPECT_EQ(seen, "w");
    input.unwatch(other.fds[0]);
    ASSERT_EQ(::write(other.fds[1], "x", 1), 1);
    input.pollKeys();
    EXPECT_EQ(seen, "w") << "no longer watched";
}

TEST_F(TerminalInputTest, ClosedTerminalEndsAHeldEscape) {
    type("\x1b");
    terminal.closeWriteEnd();
    // One poll takes the byte, the next finds the end; the clock has not moved.
    input.pollKeys();
    input.pollKeys();
    // After the end of input nothing can complete the sequence, so the escape becomes a key
    // without its wait.
    EXPECT_TRUE(input.closed());
    EXPECT_EQ(waitingKeys(), std::vector<KeyCode>{0x011B});
    input.waitForKeys(); // returns after a tick, with nothing
    EXPECT_EQ(keyboard.waiting(), 0u);
}

} // namespace
} // namespace retka::terminal
