// URL allow-list and native popups answered headless on the frame loop.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_popup.h"
#include "platform/sdl/sdl_url_opener.h"
#include "platform/services/headless_popup.h"
#include "platform/services/service_loop.h"
#include "platform/services/services.h"
#include "platform/services/url_opener.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

TEST(ServicesUrl, OnlyWebAndMailAddressesAreOpened) {
  test::HeadlessEngine h;
  RecordingUrlOpener& rec = installRecordingUrlOpener();
  struct Case {
    std::string url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.tamrix", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"MailTo:player@example.com", true},
      {"mailto:a", true},
      {"mailto:", false},  // nothing after the colon (an empty e-mail setting)
      {"https:", false},
      {"", false},
      {"example.com", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan#Intent;end", false},
      {"ftp://example.com", false},
      {"httpx://example.com", false},
      {" https://example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com\nrefused to open", false},
      {std::string("https://a\0b", 11), false},
  };
  std::vector<std::string> expectOpened;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Counted afresh for each address, so a refused one must add exactly one line, even the one
    // with a line break in it, and an allowed one none.
    const std::size_t linesBefore = h.log().size();
    EXPECT_EQ(isAllowedUrl(c.url), c.allowed);
    EXPECT_EQ(Services::openUrl(c.url), c.allowed);
    EXPECT_EQ(h.log().size(), linesBefore + (c.allowed ? 0 : 1));
    if (c.allowed) expectOpened.push_back(c.url);
  }
  // Comparing the whole list shows that allowed addresses reached the opener once each, in order
  // and unchanged, and that refused ones did not reach it.
  EXPECT_EQ(rec.opened(), expectOpened);
  // A hostile address cannot add log lines of its own.
  EXPECT_TRUE(
      h.logged(R"(refused to open "https://example.com\x0arefused to open": only http, https and mailto addresses)"));
}

// An environment variable set for one test and put back after it.
class ScopedEnv {
 public:
  // The old value is copied before the change, since setenv may invalidate the pointer getenv
  // returned. A null value removes the variable; name is kept as a bare pointer and must outlive
  // this object.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty means the variable was not set, which the destructor must tell apart from set to an
  // empty string.
  std::optional<std::string> old_;
};

// The desktop opener with a display, over a stand-in xdg-open that ends as told: an address
// nothing took is reported once xdg-open has ended with an error, or could not start.
TEST(ServicesUrl, TheDesktopOpenerReportsAnAddressNoProgramTook) {
  struct Case {
    const char* name;
    std::optional<int> exitStatus;  // none: no xdg-open on the path
    bool failed;
  };
  const Case cases[] = {{"opened", 0, false}, {"no program for it", 3, true}, {"no xdg-open", std::nullopt, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir bin;
    if (c.exitStatus) {
      const std::filesystem::path tool = std::filesystem::path(bin.path()) / "xdg-open";
      // The unnamed stream closes at the end of this statement, so the script is complete on disk
      // before it is made executable and run.
      std::ofstream(tool) << "#!/bin/sh\nexit " << *c.exitStatus << "\n";
      std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    }
    // PATH holds only the temporary folder, so a real xdg-open cannot be found. These are declared
    // before the engine, so the engine is destroyed before the old values return.
    ScopedEnv path("PATH", bin.path().c_str()), driver("SDL_VIDEODRIVER", nullptr), display("DISPLAY", ":0");
    test::HeadlessEngine h;
    installSdlUrlOpener();
    int failures = 0;
    // True even when xdg-open is missing, as that failure too is told through the callback later
    // on.
    ASSERT_TRUE(Services::openUrl("mailto:player@example.com", [&] { ++failures; }));
    EXPECT_EQ(failures, 0);  // never inside the call
    // xdg-open runs beside the frames, in real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ServiceLoop::pending() > 0 && std::chrono::steady_clock::now() < deadline) {
      h.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(ServiceLoop::pending(), 0u) << "xdg-open was waited for";
    EXPECT_EQ(failures, c.failed ? 1 : 0);
    bool logged = false;
    for (const std::string& line : h.log()) logged = logged || line.rfind("cannot open the address: ", 0) == 0;
    EXPECT_EQ(logged, c.failed);
  }
}

// Collects the label of the button pressed, or "dismiss", in the order the callbacks run. The
// callbacks hold this object's address, so it must outlive the requests it makes.
struct Answers {
  std::vector<std::string> got;
  // buttons may be 0 to 4, the size of labels; 0 and 4 serve to build requests the popup must
  // refuse.
  PopupRequest request(int buttons) {
    PopupRequest r{"Title", "Message", {}, [this] { got.push_back("dismiss"); }};
    const char* labels[] = {"Ok", "Later", "Never", "Extra"};
    for (int i = 0; i < buttons; ++i) {
      const std::string label = labels[i];
      r.buttons.push_back({label, [this, label] { got.push_back(label); }});
    }
    return r;
  }
};

TEST(ServicesPopup, HeadlessAnswersOnTheNextFrameWithTheChosenButton) {
  test::HeadlessEngine h;
  HeadlessPopup& popup = installHeadlessPopup();
  Answers a;
  Services::popup().show(a.request(2));
  EXPECT_TRUE(a.got.empty());  // never inside show()
  h.step();
  EXPECT_EQ(a.got, std::vector<std::string>{"Ok"});
  ASSERT_EQ(popup.shown().size(), 1u);
  EXPECT_EQ(popup.shown()[0].title, "Title");
  EXPECT_EQ(popup.shown()[0].labels, (std::vector<std::string>{"Ok", "Later"}));

  // answer is a button index: 1 of 3 buttons gives "Later", while 5 of 2 buttons is out of range
  // and must act as a dismissal.
  struct Case {
    int answer;
    int buttons;
    const char* expected;
  };
  for (const Case c :
       {Case{1, 3, "Later"}, Case{2, 3, "Never"}, Case{NativePopup::kDismiss, 1, "dismiss"}, Case{5, 2, "dismiss"}}) {
    a.got.clear();
    popup.setAnswer(c.answer);
    Services::popup().show(a.request(c.buttons));
    h.step();
    EXPECT_EQ(a.got, std::vector<std::string>{c.expected}) << c.answer;
  }
}

TEST(ServicesPopup, AnswerWaitsForAFrameEvenWhenShownInsideOne) {
  test::HeadlessEngine h;
  installHeadlessPopup();
  Answers a;
  int shownInFrame = -1, answeredInFrame = -1;
  struct Shower : ComponentOf<Shower> {
    std::function<void()> act;
    void update() override {
      // act is emptied before it runs, so the popup is shown once although three frames are
      // stepped.
      if (act) std::exchange(act, nullptr)();
    }
  };
  h.buildScene("s", [](Scene& s) { s.createObject("Shower").addComponent<Shower>(); });
  ServiceLoop::post([] {});  // the loop now exists and updates after the shower
  h.step();
  h.find<Shower>()->act = [&] {
    shownInFrame = static_cast<int>(Time::frameCount());
    PopupRequest r = a.request(1);
    r.buttons[0].onPress = [&] { answeredInFrame = static_cast<int>(Time::frameCount()); };
    Services::popup().show(std::move(r));
  };
  h.step(3);
  // The loop still updates after the shower in the same frame, so answering at its first chance
  // would give shownInFrame itself and fail here.
  EXPECT_EQ(answeredInFrame, shownInFrame + 1);
}

TEST(ServicesPopup, WrongButtonCountIsRefusedWithOneLine) {
  test::HeadlessEngine h;
  HeadlessPopup& popup = installHeadlessPopup();
  Answers a;
  Services::popup().show(a.request(0));
  Services::popup().show(a.request(4));
  h.step(2);
  EXPECT_TRUE(a.got.empty());
  EXPECT_TRUE(popup.shown().empty());
  EXPECT_EQ(h.loggedCount("popup \"Title\" refused: it needs 1 to 3 buttons, has 0"), 1);
  EXPECT_EQ(h.loggedCount("popup \"Title\" refused: it needs 1 to 3 buttons, has 4"), 1);
}

TEST(ServicesPopup, SdlPopupWithoutADisplayAnswersLikeHeadless) {
  test::HeadlessEngine h;
  installSdlPopup();  // SDL video is not started here: no display
  Answers a;
  Services::popup().show(a.request(2));
  EXPECT_TRUE(a.got.empty());
  h.step();
  EXPECT_EQ(a.got, std::vector<std::string>{"Ok"});
  installHeadlessPopup();
}

// Posts from onDestroy, as a manager going away with the engine might.
struct PostsWhenDestroyed : ComponentOf<PostsWhenDestroyed> {
  int* ran = nullptr;
  void onDestroy() override {
    // Copies the pointer rather than this, because the component is gone by the time the job could
    // run.
    ServiceLoop::post([r = ran] { ++*r; });
  }
};

TEST(ServicesLoop, PendingAnswersDieWithTheEngineAndSurviveASceneLoad) {
  int ran = 0;
  {
    test::HeadlessEngine h;
    h.buildScene("s", [](Scene&) {});
    // Of the two delays only 0.1 s fits into the 0.2 s stepped below, so ran becomes 1 there and
    // the 10 s job is still waiting when the engine goes.
    ServiceLoop::post([&] { ++ran; }, 10);
    ServiceLoop::post([&] { ++ran; }, 0.1);
    EXPECT_EQ(ServiceLoop::pending(), 2u);
    h.loadScene("s");
    h.stepSeconds(0.2);
    EXPECT_EQ(ran, 1);
    // Destroyed after the loop's own object at teardown.
    auto& late = h.scene().createObject("Late");
    dontDestroyOnLoad(late);
    late.addComponent<PostsWhenDestroyed>().ran = &ran;
  }
  test::HeadlessEngine next;
  // A job left over from the first engine, the long one or the one posted from onDestroy, would
  // get its chance to run here and raise ran above 1.
  next.step(2);
  EXPECT_EQ(ServiceLoop::pending(), 0u);
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace tamrix
