// The static tutorial screen: it stops game time while open and stores that it was shown;
// its sound control switches the one mute flag, which the sound manager then keeps.
#include <gtest/gtest.h>

#include "audio/sounds_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "screens/gui_manager.h"
#include "support/ui_driver.h"
#include "tutorial/tutorial_gui.h"
#include "tutorial_scene.h"

namespace tamrix {
namespace {

using test::TutorialTest;

const Sprite* soundIcon(const TutorialGUI& gui) {
  return dynamic_cast<const Image*>(gui.soundButton->targetGraphic.get())->sprite.get();
}

TEST_F(TutorialTest, TheTutorialScreenPausesAndTogglesTheMuteFlag) {
  TutorialGUI* gui = h.find<TutorialGUI>(true);
  ASSERT_TRUE(gui);
  EXPECT_FALSE(gui->tutorialShown());
  GUIManager::instance->ShowTutorialGUI();
  EXPECT_TRUE(gui->tutorialShown());
  EXPECT_EQ(h.settings().get("TUTORIALSHOWN", 0), 1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(soundIcon(*gui), gui->soundEnabledImage.get());

  ASSERT_TRUE(test::click(h, "SoundButton"));
  h.step(5);  // the sound manager applies the flag every frame: it stays off
  EXPECT_FALSE(SoundsManager::audioEnabled);
  EXPECT_EQ(soundIcon(*gui), gui->soundDisabledImage.get());
  ASSERT_TRUE(test::click(h, "SoundButton"));
  h.step(5);
  EXPECT_TRUE(SoundsManager::audioEnabled);
  EXPECT_EQ(soundIcon(*gui), gui->soundEnabledImage.get());

  ASSERT_TRUE(test::click(h, "CloseButton"));
  EXPECT_FALSE(gui->sceneObject().activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  gui->ShowIfNeverAppeared();
  EXPECT_FALSE(gui->sceneObject().activeSelf()) << "it appeared before";
}

TEST_F(TutorialTest, TheManagerNeverStartsTheTutorialByItself) {
  tutorial->ShowIfNeverAppeared();
  EXPECT_FALSE(showing());
  EXPECT_TRUE(tutorial->TutorialCompleted());
  tutorial->SetTutorialAsCompleted();
  EXPECT_EQ(h.settings().get("TUTORIALCOMPLETED", 0), 1);
  EXPECT_FALSE(showing());
}

}  // namespace
}  // namespace tamrix
