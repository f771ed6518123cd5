// Util: the "Ok" dialog goes through the native popup service and its callbacks log on the
// frame loop, never inside the call; FloatToTime forwards and reports an absent format.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_popup.h"
#include "platform/services/headless_popup.h"
#include "screens/util.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

TEST(UtilPopUp, AnsweredOkLogsTheActionOnALaterFrame) {
  test::HeadlessEngine h;
  HeadlessPopup& popup = installHeadlessPopup();
  popup.setAnswer(0);
  const int before = test::HeadlessEngine::loggedCount("Ok action callback");
  Util::ShowPopUp("Title", "Something to say");
  EXPECT_EQ(test::HeadlessEngine::loggedCount("Ok action callback"), before);  // returned at once
  ASSERT_FALSE(popup.shown().empty());
  const ShownPopup& shown = popup.shown().back();
  EXPECT_EQ(shown.title, "Title");
  EXPECT_EQ(shown.message, "Something to say");
  EXPECT_EQ(shown.labels, std::vector<std::string>{"Ok"});
  h.step(3);
  EXPECT_EQ(test::HeadlessEngine::loggedCount("Ok action callback"), before + 1);
}

TEST(UtilPopUp, DismissedLogsTheDismissListener) {
  test::HeadlessEngine h;
  HeadlessPopup& popup = installHeadlessPopup();
  popup.setAnswer(NativePopup::kDismiss);
  const int ok = test::HeadlessEngine::loggedCount("Ok action callback");
  const int dismissed = test::HeadlessEngine::loggedCount("dismiss listener");
  Util::ShowPopUp("a", "b");
  Util::ShowPopUp("c", "d");  // the cached callbacks serve every dialog
  EXPECT_EQ(test::HeadlessEngine::loggedCount("dismiss listener"), dismissed);
  h.step(3);
  EXPECT_EQ(test::HeadlessEngine::loggedCount("dismiss listener"), dismissed + 2);
  EXPECT_EQ(test::HeadlessEngine::loggedCount("Ok action callback"), ok);
}

TEST(UtilPopUp, WithTheWindowedBackendOnADummyDisplayItDoesNotBlock) {
  test::HarnessOptions o;
  o.video = true;
  test::HeadlessEngine h(o);
  installSdlPopup();  // the provider the game runs with
  const int before = test::HeadlessEngine::loggedCount("Ok action callback");
  Util::ShowPopUp("Title", "Message");
  EXPECT_EQ(test::HeadlessEngine::loggedCount("Ok action callback"), before);
  h.step(3);
  EXPECT_EQ(test::HeadlessEngine::loggedCount("Ok action callback"), before + 1);
  installHeadlessPopup();
}

TEST(UtilFloatToTime, ForwardsAndAnAbsentFormatIsAnError) {
  EXPECT_EQ(Util::FloatToTime(75.678f, "#0:00"), "1:15");
  EXPECT_EQ(Util::FloatToTime(75.678f, std::nullopt), "error");
  EXPECT_EQ(Util::FloatToTime(75.678f, "#0:0"), "error");
}

}  // namespace
}  // namespace tamrix
