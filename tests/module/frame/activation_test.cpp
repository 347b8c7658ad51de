// An activation's body keeps its whole stack across a park: it goes on where it stopped, is
// unwound when its activation is thrown away, and may itself start and park another.
#include "module/frame/activation.h"
#include "module/frame/module_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace retka::module {
namespace {

// Fills this much of the stack, so that a body uses its own stack deeply.
int deepSum(int depth) {
    // Each level takes at least this kilobyte, so a depth of 2000 needs about 2 MB of the body's
    // own stack.
    char frame[1024];
    // The mask keeps the fill from 0 to 127, never negative even where char is signed. Reading one
    // byte back adds it to the sum: deepSum(2) is 2 + 1 + 0 = 3.
    std::memset(frame, depth & 0x7F, sizeof frame);
    return depth == 0 ? 0 : frame[depth % sizeof frame] + deepSum(depth - 1);
}

TEST(Activation, AParkedBodyGoesOnWhereItStoppedWithItsStackIntact) {
    std::vector<std::string> seen;
    Activation activation;
    EXPECT_EQ(Activation::current(), nullptr);
    // The body runs at once, and start returns at its first park. It captures by reference, so
    // seen and the activation must outlive it.
    activation.start([&] {
        // Lives on the body's stack across the park; 42 after the resume shows that it was kept.
        int local = 41;
        seen.push_back("started, current is itself: " +
                       std::to_string(Activation::current() == &activation));
        activation.park();
        seen.push_back("resumed with " + std::to_string(local + 1));
        seen.push_back("deep stack " + std::to_string(deepSum(2000) > 0));
        activation.park();
        seen.push_back("last");
    });
    EXPECT_TRUE(activation.parked());
    EXPECT_EQ(Activation::current(), nullptr) << "back on the caller's side";
    activation.resume();
    EXPECT_TRUE(activation.parked());
    activation.resume();
    EXPECT_TRUE(activation.finished());
    activation.resume(); // nothing is left to run
    EXPECT_EQ(seen, (std::vector<std::string>{"started, current is itself: 1", "resumed with 42",
                                              "deep stack 1", "last"}));
}

TEST(Activation, ThrowingAParkedActivationAwayUnwindsItsBody) {
    bool unwound = false, after = false;
    struct Guard {
        // A reference to a flag outside the body, because the body's stack is gone by the time the
        // test looks.
        bool& flag;
        ~Guard() { flag = true; }
    };
    {
        // The inner block ends the activation's life while it is still parked; its destructor has
        // to unwind the body before the flags are checked.
        Activation activation;
        activation.start([&] {
            Guard guard{unwound};
            activation.park();
            after = true;
        });
        EXPECT_TRUE(activation.parked());
    }
    EXPECT_TRUE(unwound);
    EXPECT_FALSE(after) << "the body does not go on past the park";
}

TEST(Activation, AnAbandonedBodyEndsAndSaysSo) {
    bool after = false;
    Activation activation;
    activation.start([&] {
        // Takes no argument and is called from within the body it ends. Control comes back to the
        // caller of start as after a normal end, so abandoned() is what tells the two apart.
        abandonActivation();
        after = true;
    });
    EXPECT_TRUE(activation.finished());
    EXPECT_TRUE(activation.abandoned());
    EXPECT_FALSE(after);
}

TEST(Activation, ABodyMayRunAnotherThatParksAndIsResumedLater) {
    // Both are declared outside the bodies, so inner can stay parked after the outer body that
    // started it has parked too.
    Activation outer, inner;
    std::vector<std::string> seen;
    outer.start([&] {
        inner.start([&] {
            seen.push_back("inner runs");
            // Goes back to the outer body, which started it, and current must then be outer again,
            // not null.
            inner.park();
            seen.push_back("inner again, current is inner: " +
                           std::to_string(Activation::current() == &inner));
        });
        seen.push_back("outer after inner parked, current is outer: " +
                       std::to_string(Activation::current() == &outer));
        outer.park();
        seen.push_back("outer ends");
    });
    EXPECT_TRUE(inner.parked());
    EXPECT_TRUE(outer.parked());
    // Inner was started by outer but is resumed by the test while outer is parked. Its end must
    // therefore return here, to whoever resumed it last, and leave outer waiting at its own park.
    inner.resume(); // from the caller's side this time
    EXPECT_TRUE(inner.finished());
    outer.resume();
    EXPECT_TRUE(outer.finished());
    EXPECT_EQ(seen, (std::vector<std::string>{"inner runs",
                                              "outer after inner parked, current is outer: 1",
                                              "inner again, current is inner: 1", "outer ends"}));
}

} // namespace
} // namespace retka::module
