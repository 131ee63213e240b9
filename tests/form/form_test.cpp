/*
 * Tests Form's event dispatch on SmallForm. Raise reports whether a handler for that control and
 * event kind ran. On replaces a handler, or removes it when given nullptr, and this holds even
 * while that same handler is running.
 */
#include <gtest/gtest.h>

#include "small_form.h"

namespace {

using K = tevano::ControlEventKind;

TEST(Form, EventsReachTheirHandlersOnly) {
    SmallForm f;
    // The second value is the button, which the MouseDown handler logs as "down 2".
    EXPECT_TRUE(f.Raise("ok", {K::MouseDown, 2, 1, 1}));
    EXPECT_TRUE(f.Raise("ok", {K::Click}));
    // No handler for DblClick, so Raise returns false and logs nothing.
    EXPECT_FALSE(f.Raise("ok", {K::DblClick}));
    EXPECT_FALSE(f.Raise("note", {K::Click}));
    EXPECT_EQ(f.log, (std::vector<std::string>{"down 2", "ok"}));
    EXPECT_EQ(f.Find("note"), &f.note);
    EXPECT_EQ(f.Find("nothing"), nullptr);
}

TEST(Form, APartReplacesAndRemovesHandlersEvenFromInsideOne) {
    SmallForm f;
    f.On("ok", K::Click, [&](const tevano::ControlEvent&) {
        f.log.push_back("once");
        // Removing the running handler from inside itself must not break the call in progress.
        f.On("ok", K::Click, nullptr);
    });
    EXPECT_TRUE(f.Raise("ok", {K::Click}));
    EXPECT_FALSE(f.Handles("ok", K::Click));
    EXPECT_FALSE(f.Raise("ok", {K::Click}));
    // Removing Click leaves the same control's MouseDown handler in place.
    EXPECT_TRUE(f.Handles("ok", K::MouseDown));
    EXPECT_EQ(f.log, std::vector<std::string>{"once"});
}

}  // namespace
