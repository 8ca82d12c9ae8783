/*
 * Checks that mouse and finger input in window pixels comes out as a single stream of pointer
 * events in logical canvas pixels. A press inside the canvas makes its source the owner of the
 * pointer, and input from other sources is dropped until the owner releases or cancel ends the
 * press. The tests feed a whole sequence to one merger and then compare everything that
 * take_events returns, which also empties the queue.
 */
#include "engine/sdl/pointer_merger.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A wide phone: canvas 1920x1080 at x 240..2160, 1.5 window pixels per logical pixel.
class PointerMergerTest : public testing::Test {
protected:
    // The scale is the smaller of 2400 / 1280 and 1080 / 720, so 1.5, and the spare width leaves a
    // band of 240 on each side. Logical x is (x - 240) / 1.5 and logical y is y / 1.5.
    void SetUp() override { merger.set_view({2400, 1080}, {1280, 720}); }
    PointerMerger merger;
    // These build expected events, so they take logical pixels, while the merger is fed window
    // pixels.
    static PointerEvent press(float x, float y) { return {PointerPhase::press, {x, y}}; }
    static PointerEvent move(float x, float y) { return {PointerPhase::move, {x, y}}; }
    static PointerEvent release(float x, float y) { return {PointerPhase::release, {x, y}}; }
};

// Window (390, 300) becomes (100, 200), and (540, 600) becomes (200, 400). Both rounds share one
// merger, so the mouse must have let go before the finger can press.
TEST_F(PointerMergerTest, MouseAndFingerGiveTheSameLogicalEvents) {
    for (PointerMerger::Source source : {PointerMerger::mouse, PointerMerger::finger(7)}) {
        merger.press(source, {240 + 150, 300});
        merger.move(source, {240 + 300, 600});
        merger.release(source, {240 + 300, 600});
        EXPECT_EQ(merger.take_events(), (std::vector{press(100, 200), move(200, 400), release(200, 400)}));
        EXPECT_FALSE(merger.is_down());
    }
}

// The left band ends at x 240 and the right one starts at 2160. Moving or releasing over the
// canvas later does not start a gesture whose press was ignored.
TEST_F(PointerMergerTest, PressesInTheBandsAreIgnoredWithTheirWholeGesture) {
    merger.press(PointerMerger::mouse, {100, 500});
    merger.move(PointerMerger::mouse, {600, 500});
    merger.release(PointerMerger::mouse, {600, 500});
    merger.press(PointerMerger::finger(1), {2300, 500});
    merger.release(PointerMerger::finger(1), {1000, 500});
    EXPECT_TRUE(merger.take_events().empty());
    EXPECT_FALSE(merger.is_down());
}

// Points outside the canvas are clamped to it: x 50 gives 0, and (2399, 2000) gives the far corner
// (1280, 720).
TEST_F(PointerMergerTest, APressThatSlidesIntoABandStillMovesAndReleasesOnTheEdge) {
    merger.press(PointerMerger::finger(3), {1200, 540});
    merger.move(PointerMerger::finger(3), {50, 540});
    merger.release(PointerMerger::finger(3), {2399, 2000});
    EXPECT_EQ(merger.take_events(), (std::vector{press(640, 360), move(0, 360), release(1280, 720)}));
}

TEST_F(PointerMergerTest, TheFirstSourceOwnsThePointerUntilItReleases) {
    merger.press(PointerMerger::finger(1), {240, 0});
    merger.press(PointerMerger::finger(2), {1200, 540});    // second finger: ignored
    merger.move(PointerMerger::finger(2), {1300, 540});     // not the owner
    merger.press(PointerMerger::mouse, {1200, 540});        // mouse during a touch
    merger.release(PointerMerger::mouse, {1200, 540});      // not the owner
    merger.release(PointerMerger::finger(2), {1200, 540});  // not the owner
    merger.release(PointerMerger::finger(1), {240 + 15, 15});
    merger.press(PointerMerger::finger(2), {240 + 30, 30});  // free again
    EXPECT_EQ(merger.take_events(), (std::vector{press(0, 0), release(10, 10), press(20, 20)}));
}

// The release gets the last position seen, window (540, 150), which is logical (200, 100). The
// real release that follows finds no owner and adds nothing.
TEST_F(PointerMergerTest, CancelEndsAnOwnedPressWhereItWasLastSeen) {
    merger.cancel();  // nothing down: nothing happens
    merger.press(PointerMerger::mouse, {240 + 150, 150});
    merger.move(PointerMerger::mouse, {240 + 300, 150});
    merger.cancel();
    merger.release(PointerMerger::mouse, {240 + 600, 600});  // already ended
    EXPECT_EQ(merger.take_events(), (std::vector{press(100, 100), move(200, 100), release(200, 100)}));
    EXPECT_TRUE(merger.take_events().empty());
}

}  // namespace
}  // namespace engine
