/*
 * Tests the keyboard buffer together with the source that fills it. A scripted source stands in
 * for the terminal: read() calls its wait until a key is there, while keyWaiting() and flush()
 * only poll it. Counters in the source show which of the two paths a call took.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace retka::platform {
namespace {

constexpr KeyCode ENTER = 0x1C0D;
constexpr KeyCode ESCAPE = 0x011B;
// The high byte is the scan code and the low byte the character; F1 has no character, so its low
// byte is 0.
constexpr KeyCode F1 = 0x3B00;

// Plays the terminal: each wait delivers the next batch of keys (an empty batch is a tick
// that passed with no key); a poll delivers whatever was set aside for polls.
class ScriptedKeySource : public KeySource {
public:
    explicit ScriptedKeySource(Keyboard& keyboard) : keyboard_(keyboard) {
        keyboard_.setSource(this);
    }
    void pollKeys() override {
        ++polls;
        for (KeyCode key : onPoll) keyboard_.push(key);
        onPoll.clear();
    }
    void waitForKeys() override {
        ++waits;
        // A finished script delivers nothing, and read() goes on waiting after an empty batch, so
        // a test must script a key before it reads from an empty buffer.
        if (batches.empty()) return;
        for (KeyCode key : batches.front()) keyboard_.push(key);
        batches.pop_front();
    }

    std::deque<std::vector<KeyCode>> batches;
    std::vector<KeyCode> onPoll;
    int polls = 0;
    int waits = 0;

private:
    Keyboard& keyboard_;
};

class KeyboardTest : public ::testing::Test {
protected:
    Keyboard keyboard;
    // Declared after the keyboard because its constructor registers with it.
    ScriptedKeySource source{keyboard};
};

TEST_F(KeyboardTest, BufferHoldsFifteenKeysAndDropsTheSixteenth) {
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(keyboard.push(static_cast<KeyCode>(0x1E61 + i)));
    }
    EXPECT_FALSE(keyboard.push(F1));
    EXPECT_EQ(keyboard.waiting(), 15u);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(keyboard.read(), 0x1E61 + i) << "key " << i;
    EXPECT_EQ(source.waits, 0);
    // Room again once a key has been taken.
    EXPECT_TRUE(keyboard.push(F1));
}

TEST_F(KeyboardTest, ReadWaitsOnTheSourceUntilAKeyArrives) {
    source.batches = {{}, {}, {ENTER, ESCAPE}};
    EXPECT_EQ(keyboard.read(), ENTER);
    // Two empty ticks and the batch with keys make three waits; ESCAPE came with that batch, so
    // the second read needs no further one.
    EXPECT_EQ(source.waits, 3);
    EXPECT_EQ(keyboard.read(), ESCAPE);
    EXPECT_EQ(source.waits, 3);
}

TEST_F(KeyboardTest, ReadWithoutASourceGivesNoKeyInsteadOfHanging) {
    Keyboard alone;
    EXPECT_EQ(alone.read(), 0);
}

TEST_F(KeyboardTest, KeyWaitingPollsButNeverWaits) {
    EXPECT_FALSE(keyboard.keyWaiting());
    EXPECT_EQ(source.polls, 1);

    source.onPoll = {F1};
    EXPECT_TRUE(keyboard.keyWaiting());
    EXPECT_EQ(keyboard.peek(), F1);
    // Looking does not take the key.
    EXPECT_TRUE(keyboard.keyWaiting());
    EXPECT_EQ(keyboard.read(), F1);
    EXPECT_EQ(source.waits, 0);
}

TEST_F(KeyboardTest, FlushDiscardsWaitingKeysAndThoseJustTyped) {
    keyboard.push(ENTER);
    keyboard.push(ESCAPE);
    // This key arrives only when polled, so flush() has to poll before it empties the buffer, or
    // F1 would turn up afterwards.
    source.onPoll = {F1};
    keyboard.flush();
    EXPECT_EQ(keyboard.waiting(), 0u);
    EXPECT_FALSE(keyboard.keyWaiting());

    source.batches = {{ENTER}};
    EXPECT_EQ(keyboard.read(), ENTER);
}

} // namespace
} // namespace retka::platform
