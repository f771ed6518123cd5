// The text field: a tap starts editing and turns text input on (keys stop reaching the
// game's key list), typing appends whole letters up to the bound, Backspace removes a whole
// multi-byte letter, Enter confirms, Esc or a tap elsewhere cancels and brings the old text
// back; bad UTF-8 from a backend never reaches the text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "support/headless_engine.h"
#include "support/ui_driver.h"

namespace tamrix {
namespace {

class UiTextField : public ::testing::Test {
 protected:
  void SetUp() override {
    h.buildScene("field", [this](Scene& s) {
      SceneObject& canvas = s.createObject("Canvas");
      canvas.addComponent<Canvas>();
      for (const char* name : {"Field", "Elsewhere"}) {
        auto& rt = canvas.createChild(name).addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = name == std::string("Field") ? Vec2{360, 640} : Vec2{360, 200};
        rt.sizeDelta = {400, 80};
        rt.sceneObject().addComponent<Image>();
      }
      SceneObject& o = *s.findObject("Field");
      field = &o.addComponent<TextField>();
      field->textComponent = &o.createChild("Label").addComponent<Text>();
      field->placeholder = "Your name";
      field->maxLetters = 5;
      field->onSubmit = [this](const std::string& t) { submitted = t; };
      field->onCancel = [this] { ++cancels; };
      Ref<TextField> ref = field;
      o.addComponent<Button>().onClick.addListener([ref] {
        if (ref) ref->begin();
      });
    });
    h.step();
  }
  void type(const std::string& text) {
    h.engine().input().push({InputEvent::Kind::Text, 0, {}, text});
    h.step();
  }
  std::string shown() { return field->textComponent->text; }

  test::HeadlessEngine h;
  TextField* field = nullptr;
  std::optional<std::string> submitted;
  int cancels = 0;
};

TEST_F(UiTextField, TypingWholeLettersUpToTheBoundThenEnterConfirms) {
  EXPECT_EQ(shown(), "Your name");
  type("x");  // not editing: nothing is taken
  EXPECT_EQ(field->text(), "");
  ASSERT_TRUE(test::click(h, "Field"));
  ASSERT_TRUE(field->editing());
  EXPECT_TRUE(Input::textInputActive());
  EXPECT_EQ(shown(), TextField::kCaret);

  type("Jos\u00E9");
  EXPECT_EQ(shown(), std::string("Jos\u00E9") + TextField::kCaret);
  // Keys go to the field, not to the game's key commands.
  test::pressKey(h, 'p');
  EXPECT_TRUE(Input::keysDown().empty());
  type("\xC3");                 // half a letter from a broken backend: dropped
  type("\U0001F600\u00FCber");  // the bound cuts at five whole letters
  EXPECT_EQ(field->text(), "Jos\u00E9\U0001F600");

  test::pressKey(h, KeyReturn);
  EXPECT_FALSE(field->editing());
  EXPECT_FALSE(Input::textInputActive());
  EXPECT_EQ(submitted, "Jos\u00E9\U0001F600");
  EXPECT_EQ(shown(), "Jos\u00E9\U0001F600");
  test::pressKey(h, 'p');
  EXPECT_EQ(Input::keysDown(), std::vector<int>{'p'}) << "keys play again";
}

TEST_F(UiTextField, BackspaceRemovesWholeMultiByteLetters) {
  ASSERT_TRUE(test::click(h, "Field"));
  type("a\u00E9\u20AC\U0001F600");
  const char* expected[] = {"a\u00E9\u20AC", "a\u00E9", "a", "", ""};
  for (const char* e : expected) {
    test::pressKey(h, KeyBackspace);
    EXPECT_EQ(field->text(), e);
  }
}

TEST_F(UiTextField, EscOrATapElsewhereCancelsAndTheOldTextComesBack) {
  field->setText("Ann");
  for (const bool byTap : {false, true}) {
    SCOPED_TRACE(byTap ? "tap elsewhere" : "Esc");
    ASSERT_TRUE(test::click(h, "Field"));
    type("ie");
    EXPECT_EQ(field->text(), "Annie");
    if (byTap)
      ASSERT_TRUE(test::click(h, "Elsewhere"));
    else
      test::pressKey(h, KeyEscape);
    EXPECT_FALSE(field->editing());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(field->text(), "Ann");
    EXPECT_EQ(shown(), "Ann");
  }
  EXPECT_EQ(cancels, 2);
  EXPECT_FALSE(submitted);
  // The field going away while edited ends the text input too.
  ASSERT_TRUE(test::click(h, "Field"));
  field->sceneObject().setActive(false);
  EXPECT_FALSE(Input::textInputActive());
  EXPECT_EQ(cancels, 3);
}

}  // namespace
}  // namespace tamrix
