// Input: event sequences folded into touch phases per frame, through the harness queue and
// through the SDL backend's event path (mouse as finger 0, pause).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "render_test_util.h"

namespace tamrix::test {
namespace {

using K = InputEvent::Kind;

// Touches as text, e.g. "0:B 1:M" (finger:phase), for compact tables.
std::string phases(const std::vector<Touch>& ts) {
  // An empty list gives an empty string, which is how the tables below spell "no touches".
  std::string out;
  for (const Touch& t : ts) {
    if (!out.empty()) out += ' ';
    // The phase's enum value indexes the letters, so they must stay in the enum's order: finger 0
    // in the phase with value 0 prints "0:B". Reordering the enum would still compile but print
    // wrong letters.
    out += std::to_string(t.fingerId) + ':' + "BMSEC"[static_cast<int>(t.phase)];
  }
  return out;
}

// One engine step: the events are all queued before it, and the touches are compared after it. A
// frame without events still counts, as a held finger turns stationary in it.
struct Frame {
  std::vector<InputEvent> events;
  std::string expect;
};
// The name labels failures and also becomes the test's name, so two rows must not differ in
// punctuation alone.
struct SequenceCase {
  const char* name;
  bool multiTouch;
  std::vector<Frame> frames;
};

class InputSequence : public ::testing::TestWithParam<SequenceCase> {};

// Each row gets its own engine, so no finger is carried from one row to the next; within a row the
// frames build on each other.
TEST_P(InputSequence, FoldsIntoPhasesPerFrame) {
  const SequenceCase& c = GetParam();
  HeadlessEngine h;
  h.buildScene("s", [](Scene&) {});
  // Set before the first push, so that the row's first frame already obeys it.
  h.engine().input().setMultiTouchEnabled(c.multiTouch);
  int n = 0;
  for (const Frame& f : c.frames) {
    for (const InputEvent& e : f.events) h.engine().input().push(e);
    h.step();
    // A mismatch does not stop the row, so the later frames are reported too. Frames count from 0.
    EXPECT_EQ(phases(h.engine().input().touches()), f.expect) << c.name << " frame " << n;
    ++n;
  }
}

// A frame yields one phase per finger. In "drag" a move and an up arrive together and only "0:E"
// is seen. An ended or cancelled finger is listed for one frame and then gone. With multi-touch
// off, finger 1 stays ignored while finger 0 is held, its release included; its next press, after
// finger 0 has ended, begins a touch.
INSTANTIATE_TEST_SUITE_P(
    Table, InputSequence,
    ::testing::Values(
        SequenceCase{
            "tap",
            true,
            {{{{K::FingerDown, 0, {1, 1}}}, "0:B"}, {{}, "0:S"}, {{{K::FingerUp, 0, {1, 1}}}, "0:E"}, {{}, ""}}},
        SequenceCase{"drag",
                     true,
                     {{{{K::FingerDown, 0, {1, 1}}}, "0:B"},
                      {{{K::FingerMove, 0, {2, 1}}}, "0:M"},
                      {{}, "0:S"},
                      {{{K::FingerMove, 0, {3, 1}}, {K::FingerUp, 0, {3, 1}}}, "0:E"}}},
        // A quick tap is seen whole: it comes down in its frame and ends in the next.
        SequenceCase{"down and up in one frame",
                     true,
                     {{{{K::FingerDown, 0, {1, 1}}, {K::FingerUp, 0, {1, 1}}}, "0:B"}, {{}, "0:E"}, {{}, ""}}},
        SequenceCase{"down, up and down again in one frame is held",
                     true,
                     {{{{K::FingerDown, 0, {1, 1}}, {K::FingerUp, 0, {1, 1}}, {K::FingerDown, 0, {2, 2}}}, "0:B"},
                      {{}, "0:S"}}},
        SequenceCase{"two fingers",
                     true,
                     {{{{K::FingerDown, 0, {1, 1}}, {K::FingerDown, 1, {5, 5}}}, "0:B 1:B"},
                      {{{K::FingerMove, 1, {6, 5}}}, "0:S 1:M"},
                      {{{K::FingerCancel, 0, {1, 1}}}, "0:C 1:S"},
                      {{}, "1:S"}}},
        SequenceCase{"multi-touch off ignores a second finger",
                     false,
                     {{{{K::FingerDown, 0, {1, 1}}}, "0:B"},
                      {{{K::FingerDown, 1, {5, 5}}, {K::FingerMove, 1, {6, 6}}}, "0:S"},
                      {{{K::FingerUp, 1, {6, 6}}, {K::FingerUp, 0, {1, 1}}}, "0:E"},
                      {{{K::FingerDown, 1, {5, 5}}}, "1:B"}}},
        SequenceCase{"events for unknown fingers are dropped",
                     true,
                     {{{{K::FingerMove, 3, {1, 1}}, {K::FingerUp, 4, {1, 1}}}, ""}}}),
    [](const auto& p) {
      // GoogleTest accepts only letters, digits and underscores here, so "multi-touch off" becomes
      // "multi_touch_off".
      std::string s = p.param.name;
      // The cast is needed because isalnum is undefined for negative values other than EOF, and
      // char may be signed.
      for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

// The steps share one engine and build on each other, so their order matters.
TEST(InputPointer, IsTheFirstHeldTouchElseTheLeftMouseButton) {
  struct Step {
    std::vector<InputEvent> events;
    bool held;
    bool pressed;
    float x;
  };
  // When finger 3 lifts, the pointer jumps from 55 to finger 4 at 90 while still held, and that
  // handover does not count as a new press. With no finger left, the position comes from the mouse
  // again, here 7.
  const std::vector<Step> steps = {
      {{{K::MouseDown, 0, {10, 0}}}, true, true, 10},
      {{{K::MouseMove, 0, {14, 0}}}, true, false, 14},
      {{{K::MouseUp, 0, {14, 0}}}, false, false, 14},
      {{{K::FingerDown, 3, {50, 0}}}, true, true, 50},
      {{{K::FingerDown, 4, {90, 0}}, {K::FingerMove, 3, {55, 0}}}, true, false, 55},  // the first finger leads
      {{{K::FingerUp, 3, {55, 0}}}, true, false, 90},                                 // then the next one
      {{{K::FingerCancel, 4, {90, 0}}, {K::MouseMove, 0, {7, 0}}}, false, false, 7},
      {{{K::MouseDown, 1, {8, 0}}}, false, false, 8},  // only the left button
  };
  HeadlessEngine h;
  h.buildScene("s", [](Scene&) {});
  int n = 0;
  for (const Step& s : steps) {
    for (const InputEvent& e : s.events) h.engine().input().push(e);
    h.step();
    const Pointer p = Input::pointer();
    EXPECT_EQ(p.held, s.held) << "step " << n;
    EXPECT_EQ(p.pressedThisFrame, s.pressed) << "step " << n;
    EXPECT_EQ(p.position.x, s.x) << "step " << n;
    ++n;
  }
}

// World points land at 100 pixels per unit around (360, 640), with y turned over: (1, 2) gives 360
// + 100 and 640 - 200, and (-1, 0) gives (260, 640).
TEST(InputTouch, HarnessInjectsAtWorldPoints) {
  HeadlessEngine h;
  h.buildScene("s", [](Scene& s) { addCamera(s); });
  h.touch(2).began({1, 2});
  h.step();
  // Asserted, not just expected, because the next line would index an empty list.
  ASSERT_EQ(h.engine().input().touches().size(), 1u);
  const Touch t = h.engine().input().touches()[0];
  EXPECT_EQ(t.fingerId, 2);
  EXPECT_EQ(t.position, (Vec2{460, 440}));
  h.touch(2).moved({-1, 0});
  h.step();
  EXPECT_EQ(h.engine().input().touches()[0].position, (Vec2{260, 640}));
  // No point is passed, so the touch must keep its last position.
  h.touch(2).canceled();
  h.step();
  EXPECT_EQ(phases(h.engine().input().touches()), "2:C");
  EXPECT_EQ(h.engine().input().touches()[0].position, (Vec2{260, 640}));
}

// The SDL path: a window backend on the dummy video driver, fed synthetic SDL events.
class SdlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlBackendOptions o;
    o.width = 720;
    o.height = 1280;
    std::string why;
    auto b = SdlBackend::create(o, &why);
    // Without a usable video driver the test is skipped with the reason, and its body does not
    // run.
    if (!b) GTEST_SKIP() << why;
    // The pointer is taken before ownership moves into the engine options; it is only for use
    // while the engine lives.
    backend_ = b.get();
    EngineOptions eo;
    eo.dataDir = temp_.path();
    eo.backend = std::move(b);
    engine_ = std::make_unique<Engine>(std::move(eo));
    engine_->scenes().registerScene("s", [](Scene&) {});
    engine_->scenes().loadNow(engine_->scene(), "s");
  }
  // Hands the event straight to the backend, not through SDL's queue. Pause, focus and full screen
  // can be checked at once, while touches and keys need a step.
  void send(const SDL_Event& e) { backend_->handleEvent(*engine_, e); }
  SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    // Zeroing the event leaves the fields not set here at 0 instead of random values.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  // A reference to the engine's own list, so its contents change with the next step.
  const std::vector<Touch>& touches() { return engine_->input().touches(); }

  TempDir temp_;
  SdlBackend* backend_ = nullptr;
  // Declared last, so it is destroyed first and the data directory outlives the engine.
  std::unique_ptr<Engine> engine_;
};

TEST_F(SdlInput, LeftMouseButtonIsFingerZero) {
  send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200));
  engine_->step();
  EXPECT_EQ(phases(touches()), "0:B");
  EXPECT_TRUE(engine_->input().mouseButtonDown(0));
  send(mouseMove(110, 210));
  engine_->step();
  EXPECT_EQ(phases(touches()), "0:M");
  EXPECT_EQ(engine_->input().mousePosition(), (Vec2{110, 210}));
  send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 110, 210));  // other buttons are no touch
  send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 220));
  engine_->step();
  EXPECT_EQ(phases(touches()), "0:E");
  // The right button was never released, so it is still held here; it is button 1 to the engine,
  // while SDL numbers it 3.
  EXPECT_TRUE(engine_->input().mouseButton(1));
  send(mouseMove(130, 230));  // moving without the button is no touch
  engine_->step();
  EXPECT_EQ(phases(touches()), "");
}

TEST_F(SdlInput, MouseEventsSynthesisedFromTouchAreIgnored) {
  // SDL marks mouse events it makes from touches with this id. Taking them as well would report
  // one finger twice.
  send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200, SDL_TOUCH_MOUSEID));
  send(mouseMove(100, 200, SDL_TOUCH_MOUSEID));
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 77;
  // SDL gives finger positions as fractions of the window from 0 to 1, hence the scaling by the
  // output size below.
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  send(f);
  engine_->step();
  // SDL's finger 77 becomes finger 1, which keeps it apart from the mouse's finger 0.
  ASSERT_EQ(phases(touches()), "1:B");
  const Vec2 out = backend_->outputSize();  // the window may have been shrunk to fit the display
  EXPECT_EQ(touches()[0].position, (Vec2{out.x * 0.5f, out.y * 0.25f}));
  EXPECT_FALSE(engine_->input().mouseButton(0));
}

class PauseProbe final : public ComponentOf<PauseProbe> {
 public:
  // Both callbacks write to one list, so their order relative to each other is checked too.
  std::vector<std::string> calls;
  void onApplicationPause(bool paused) override { calls.push_back(paused ? "background" : "foreground"); }
  void onApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "no focus"); }
};

// Minimised is the background; a window that lost the focus is still in front, but a held
// button ends there too (its release may go to another window).
TEST_F(SdlInput, MinimisingGoesToTheBackgroundLosingTheFocusOnlySaysSo) {
  auto& probe = engine_->scene().createObject("probe").addComponent<PauseProbe>();
  send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200));
  engine_->step();
  send(window(SDL_WINDOWEVENT_FOCUS_LOST));
  send(window(SDL_WINDOWEVENT_FOCUS_LOST));  // told once
  engine_->step();
  // Cancelled, not ended: no release was seen, so the game must not take it for a completed tap.
  EXPECT_EQ(phases(touches()), "0:C");
  EXPECT_FALSE(backend_->paused());
  EXPECT_FALSE(backend_->focused());
  send(window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(backend_->paused());
  send(window(SDL_WINDOWEVENT_RESTORED));
  send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  send(bg);
  bg.type = SDL_APP_DIDENTERFOREGROUND;
  send(bg);
  // Seven events give six calls, since the second focus loss adds nothing. The app's own
  // background and foreground events lead to the same pause callback as minimising and restoring.
  EXPECT_EQ(probe.calls,
            (std::vector<std::string>{"no focus", "background", "foreground", "focus", "background", "foreground"}));
  // A press after coming back is a fresh touch.
  engine_->step();
  send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200));
  engine_->step();
  EXPECT_EQ(phases(touches()), "0:B");
  SDL_Event q{};
  q.type = SDL_QUIT;
  send(q);
  EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(SdlInput, F11TogglesFullScreenAndNeverReachesTheGame) {
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_F11;
  // Compared with the starting state, so the test does not depend on which mode the window opens
  // in.
  const bool before = backend_->fullscreen();
  send(k);
  engine_->step();
  EXPECT_FALSE(engine_->input().keyDown(static_cast<int>(SDLK_F11)));
  EXPECT_NE(backend_->fullscreen(), before);
  k.key.repeat = 1;  // a held key does not flicker the window
  send(k);
  EXPECT_NE(backend_->fullscreen(), before);
  k.key.repeat = 0;
  send(k);
  EXPECT_EQ(backend_->fullscreen(), before);
}

// Keys the game plays with, as the game sees them: arrows, Tab and Shift+Tab, both Enters.
// Held arrows repeat; every other held key acts once.
struct KeyCase {
  // The first two fields go into the SDL event; the third is the code the game must get for them.
  SDL_Keycode sym;
  Uint16 mod;
  int key;
  bool repeats;
};

TEST_F(SdlInput, KeysReachTheGameUnderTheirOwnCodesAndOnlyArrowsRepeat) {
  const KeyCase cases[] = {
      {SDLK_LEFT, KMOD_NONE, KeyArrowLeft, true},
      {SDLK_RIGHT, KMOD_NONE, KeyArrowRight, true},
      {SDLK_UP, KMOD_NONE, KeyArrowUp, true},
      {SDLK_DOWN, KMOD_NONE, KeyArrowDown, true},
      {SDLK_TAB, KMOD_NONE, KeyTab, false},
      {SDLK_TAB, KMOD_LSHIFT, KeyBackTab, false},
      {SDLK_RETURN, KMOD_NONE, KeyReturn, false},
      {SDLK_KP_ENTER, KMOD_NONE, KeyReturn, false},
      {SDLK_SPACE, KMOD_NONE, KeySpace, false},
      {SDLK_ESCAPE, KMOD_NONE, KeyEscape, false},
      {SDLK_1, KMOD_NONE, '1', false},
      {SDLK_p, KMOD_NONE, 'p', false},
  };
  // No key is ever released between cases. Tab, and then Enter on the keypad, must still count as
  // new presses, because their events do not carry the repeat flag.
  for (const KeyCase& c : cases) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = c.sym;
    k.key.keysym.mod = c.mod;
    send(k);
    // One real press and two repeats fall in the same frame: an arrow is listed three times, other
    // keys once.
    k.key.repeat = 1;
    send(k);
    send(k);
    engine_->step();
    // Parentheses matter: this is a count and a value, while braces would make a list of those two
    // numbers.
    const std::vector<int> expected(c.repeats ? 3 : 1, c.key);
    EXPECT_EQ(engine_->input().keysDown(), expected) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
  }
}

}  // namespace
}  // namespace tamrix::test
