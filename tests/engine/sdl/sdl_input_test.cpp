// SDL events as the game sees them: pushed into SDL's queue on the offscreen driver, read back
// through SdlInput. The window is a wide phone (2400x1080): the 1280x720 canvas sits at x 240..2160,
// 1.5 window pixels per logical pixel.
#include "engine/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/sdl/sdl_render_device.h"

namespace engine {
namespace {

// Each test gets its own offscreen device and an SdlInput built on it. The static helpers push
// hand-made SDL events, the test polls, and the InputFrame that comes back is checked in logical
// canvas pixels.
class SdlInputTest : public testing::Test {
protected:
    void SetUp() override {
        log::set_echo(false);
        SdlRenderOptions options;
        options.offscreen = true;
        options.vsync = false;
        options.window = {2400, 1080};
        std::string error;
        device = SdlRenderDevice::create(options, &error);
        ASSERT_TRUE(device) << error;
        ASSERT_EQ(device->window_size(), (PixelSize{2400, 1080}));
        input = std::make_unique<SdlInput>(*device);
        input->poll();  // whatever the driver queued at start
    }
    // The input goes first because it was built on the device and works on it while polling. A
    // test may have reset the input already; resetting an empty pointer again does nothing.
    void TearDown() override {
        input.reset();
        device.reset();
    }

    // SDL_PushEvent answers 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on failure. The assertion ends only this helper, not the test that called it.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Positions are window pixels, cut to whole numbers because SDL's mouse events carry integers.
    static void mouse_button(Uint32 type, float x, float y, Uint32 which = 0,
                             Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = int(x);
        e.button.y = int(y);
        push(e);
    }
    static void mouse_motion(float x, float y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = int(x);
        e.motion.y = int(y);
        push(e);
    }
    // Fingers arrive as fractions of the window.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // The divisors must match the window size chosen in SetUp: window x 1200 becomes 0.5.
        e.tfinger.x = x / 2400.0f;
        e.tfinger.y = y / 1080.0f;
        push(e);
    }
    static void key(SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        push(e);
    }
    static void window_event(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        push(e);
    }
    static void plain(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        push(e);
    }

    static PointerEvent press(float x, float y) { return {PointerPhase::press, {x, y}}; }
    static PointerEvent move(float x, float y) { return {PointerPhase::move, {x, y}}; }
    static PointerEvent release(float x, float y) { return {PointerPhase::release, {x, y}}; }

    // Declared before the input, so that default destruction also takes the input down first.
    std::unique_ptr<SdlRenderDevice> device;
    std::unique_ptr<SdlInput> input;
};

TEST_F(SdlInputTest, SyntheticEventsBetweenMouseAndTouchAreOffAndBackIsTrapped) {
    // Left on, every tap would arrive twice: once as a finger and once as the mouse SDL makes of it.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    // SDL_GetHint returns null for a hint that was not set, and EXPECT_STREQ counts null as
    // different from any text, so a forgotten hint fails here.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON), "1");
}

TEST_F(SdlInputTest, MouseAndFingerArriveAsOnePointerInCanvasPixels) {
    // Window (390, 300) becomes ((390 - 240) / 1.5, 300 / 1.5) = (100, 200). The finger at (1200,
    // 540) becomes (640, 360) by the same sum.
    mouse_button(SDL_MOUSEBUTTONDOWN, 240 + 150, 300);
    mouse_motion(240 + 300, 600);
    mouse_button(SDL_MOUSEBUTTONUP, 240 + 300, 600);
    finger(SDL_FINGERDOWN, 4, 1200, 540);
    finger(SDL_FINGERMOTION, 4, 1350, 540);
    finger(SDL_FINGERUP, 4, 1350, 540);
    const InputFrame frame = input->poll();
    // Stops the test on a wrong count, since the loop below indexes the frame's events by the
    // expected ones.
    ASSERT_EQ(frame.pointer.size(), 6u);
    const std::vector<PointerEvent> expected{press(100, 200), move(200, 400), release(200, 400),
                                             press(640, 360), move(740, 360), release(740, 360)};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame.pointer[i].phase, expected[i].phase);
        EXPECT_NEAR(frame.pointer[i].position.x, expected[i].position.x, 0.01f);
        EXPECT_NEAR(frame.pointer[i].position.y, expected[i].position.y, 0.01f);
    }
    EXPECT_FALSE(frame.back || frame.quit || frame.screenshot || frame.toggle_debug);
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchAndOtherButtonsAreIgnored) {
    // Should a platform make mouse events from touches anyway, they carry the touch id.
    mouse_button(SDL_MOUSEBUTTONDOWN, 1200, 540, SDL_TOUCH_MOUSEID);
    mouse_motion(1300, 540, SDL_TOUCH_MOUSEID);
    mouse_button(SDL_MOUSEBUTTONUP, 1300, 540, SDL_TOUCH_MOUSEID);
    mouse_button(SDL_MOUSEBUTTONDOWN, 1200, 540, 0, SDL_BUTTON_RIGHT);
    mouse_button(SDL_MOUSEBUTTONUP, 1200, 540, 0, SDL_BUTTON_RIGHT);
    // A press in a letterbox band is no press.
    finger(SDL_FINGERDOWN, 1, 100, 540);
    // This lift is inside the canvas, but its press at x 100 lay left of the canvas edge at 240
    // and was dropped, so there is nothing to release.
    finger(SDL_FINGERUP, 1, 1200, 540);
    const InputFrame frame = input->poll();
    EXPECT_TRUE(frame.pointer.empty());
    // The motion carrying the touch id must not move the hover either, or a tap would leave a
    // highlight behind.
    EXPECT_FALSE(frame.hover);
}

TEST_F(SdlInputTest, HoverFollowsTheMouseAndIsNoneOverABand) {
    // Window (255, 30) is canvas (15 / 1.5, 30 / 1.5) = (10, 20).
    mouse_motion(240 + 15, 30);
    InputFrame frame = input->poll();
    ASSERT_TRUE(frame.hover);
    EXPECT_NEAR(frame.hover->x, 10, 0.01f);
    EXPECT_NEAR(frame.hover->y, 20, 0.01f);
    EXPECT_TRUE(frame.pointer.empty());  // moving without a press is no pointer event
    EXPECT_TRUE(input->poll().hover);    // it stays where it was while the mouse rests
    // Past the canvas's right edge at 2160. The old position must be cleared here, not kept as it
    // is for a resting mouse.
    mouse_motion(2300, 30);
    EXPECT_FALSE(input->poll().hover);
}

TEST_F(SdlInputTest, KeysAndWindowEventsMapToTheGamesRequests) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*send)();
        bool back, debug, shot, quit;
    };
    const Case cases[] = {
        {"Escape", [] { key(SDLK_ESCAPE); }, true, false, false, false},
        {"phone back button", [] { key(SDLK_AC_BACK); }, true, false, false, false},
        {"F1", [] { key(SDLK_F1); }, false, true, false, false},
        {"F12", [] { key(SDLK_F12); }, false, false, true, false},
        {"held Escape repeating", [] { key(SDLK_ESCAPE, true); }, false, false, false, false},
        {"another key", [] { key(SDLK_a); }, false, false, false, false},
        {"quit", [] { plain(SDL_QUIT); }, false, false, false, true},
        {"window closed", [] { window_event(SDL_WINDOWEVENT_CLOSE); }, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.send();
        // One input serves all cases, so this also shows that a request lasts for a single poll:
        // the back of the Escape case must be gone when F1 is checked.
        const InputFrame frame = input->poll();
        EXPECT_EQ(frame.back, c.back);
        EXPECT_EQ(frame.toggle_debug, c.debug);
        EXPECT_EQ(frame.screenshot, c.shot);
        EXPECT_EQ(frame.quit, c.quit);
    }
}

TEST_F(SdlInputTest, LosingFocusOrGoingToTheBackgroundEndsAPress) {
    // Every lambda has a type of its own. The unary plus turns both into the same function pointer
    // type, which the braced list needs.
    for (auto send :
         {+[] { window_event(SDL_WINDOWEVENT_FOCUS_LOST); }, +[] { plain(SDL_APP_WILLENTERBACKGROUND); }}) {
        // The press lands on canvas (100, 100). The second round reuses finger id 2, so the first
        // round must leave no press behind.
        finger(SDL_FINGERDOWN, 2, 240 + 150, 150);
        send();
        finger(SDL_FINGERUP, 2, 2000, 900);  // already ended: does not arrive again
        const InputFrame frame = input->poll();
        // Two events, not three: the release is made up at the last known position (100, 100), and
        // the later real lift at (2000, 900) adds nothing.
        ASSERT_EQ(frame.pointer.size(), 2u);
        EXPECT_EQ(frame.pointer[0].phase, PointerPhase::press);
        EXPECT_EQ(frame.pointer[1].phase, PointerPhase::release);
        EXPECT_NEAR(frame.pointer[1].position.x, 100, 0.01f);
        EXPECT_NEAR(frame.pointer[1].position.y, 100, 0.01f);
    }
}

TEST_F(SdlInputTest, BackgroundAndTerminationCallTheSaveHookAtOnceFromAnyThread) {
    // Atomic because the hook runs on whichever thread sends the event, and one send below comes
    // from another thread.
    std::atomic<int> calls = 0;
    input->set_background_callback([&] { ++calls; });
    // The hook runs when the event is sent, before anyone polls: the app may be killed right after.
    plain(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(calls, 1);
    plain(SDL_APP_TERMINATING);
    EXPECT_EQ(calls, 2);
    // Only the two events above save. Coming back, low memory and even a quit request leave the
    // count at 2.
    for (Uint32 other : {Uint32(SDL_APP_DIDENTERBACKGROUND), Uint32(SDL_APP_WILLENTERFOREGROUND),
                         Uint32(SDL_APP_LOWMEMORY), Uint32(SDL_QUIT)})
        plain(other);
    EXPECT_EQ(calls, 2);
    // Phones send these from their own thread, not the game loop's.
    std::thread([] { plain(SDL_APP_WILLENTERBACKGROUND); }).join();
    // The join above makes sure the other thread has finished sending before the count is read.
    EXPECT_EQ(calls, 3);
    input->poll();
    EXPECT_EQ(calls, 3) << "polling the queued events does not call it again";

    // Once the input is gone, nothing calls into it.
    input.reset();
    // The hook refers to the local counter, so a hook still registered at this point would show up
    // as a fourth call.
    plain(SDL_APP_TERMINATING);
    EXPECT_EQ(calls, 3);
}

TEST_F(SdlInputTest, ALostGpuHasTheDeviceRecoverBeforeTheNextFrame) {
    DrawList list;
    TextDraw label;
    label.utf8 = "Вера";
    list.texts = {label};
    device->draw(list);
    ASSERT_EQ(device->cached_text_count(), 1);
    // SDL sends this when only render target contents are gone; ordinary textures such as the
    // cached label survive.
    plain(SDL_RENDER_TARGETS_RESET);
    input->poll();
    EXPECT_EQ(device->cached_text_count(), 1) << "only the render targets were lost";
    // Here all textures are gone. Keeping the cached label would mean drawing from a dead texture,
    // so the cache has to be emptied during the poll.
    plain(SDL_RENDER_DEVICE_RESET);
    input->poll();
    EXPECT_EQ(device->cached_text_count(), 0) << "texts are rendered again after the textures were lost";
    device->draw(list);
    EXPECT_EQ(device->cached_text_count(), 1);
}

}  // namespace
}  // namespace engine
