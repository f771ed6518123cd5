// Piece templates: the file format, the listing, loading by exact name and the built shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../board/board_test_scene.h"
#include "board/template_listing.h"
#include "pieces/tetrimo_piece.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {
namespace {

constexpr float kPitch = TetrimoTemplates::kPitch;

// Each row pairs a file's text with a fragment of the expected message, so the parser's full
// wording can change as long as the fragment stays in it.
struct ParseCase {
  const char* json;
  const char* error;  // empty: valid
};

TEST(TetrimoTemplateFormat, AcceptsWellFormedFilesAndSaysWhatIsWrongOtherwise) {
  const ParseCase cases[] = {
      {R"({"weight": 5, "color": "blue", "squares": [[0, 0], [0, 1]]})", ""},
      {R"({"weight": 0, "color": "grey", "sprite": "other", "squares": [[-10, 10]]})", ""},
      {R"({"color": "blue", "squares": [[0, 0]]})", "\"weight\" must be an integer"},
      {R"({"weight": 1.5, "color": "blue", "squares": [[0, 0]]})", "\"weight\" must be an integer"},
      {R"({"weight": -1, "color": "blue", "squares": [[0, 0]]})", "between 0 and"},
      {R"({"weight": 1, "color": "magenta", "squares": [[0, 0]]})", "not in the palette"},
      {R"({"weight": 1, "color": "blue", "sprite": "", "squares": [[0, 0]]})", "\"sprite\" must be"},
      {R"({"weight": 1, "color": "blue", "squares": []})", "non-empty array"},
      {R"({"weight": 1, "color": "blue", "squares": [[0, 0], [0, 0]]})", "listed twice"},
      {R"({"weight": 1, "color": "blue", "squares": [[0.5, 0]]})", "integer x and y"},
      {R"({"weight": 1, "color": "blue", "squares": [[0, 0, 0]]})", "integer x and y"},
      {R"({"weight": 1, "color": "blue", "squares": [[11, 0]]})", "within +-10"},
      {R"({"weight": 1, "color": "blue", "squares": [[0, 0]])", "not a JSON object"},
      {R"([1, 2])", "not a JSON object"},
      {"", "not a JSON object"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.json);
    const auto parsed = parseTetrimoTemplate(tc.json);
    // A row is expected to parse exactly when its fragment is empty.
    EXPECT_EQ(parsed.ok, std::string(tc.error).empty());
    // Searching for an empty fragment succeeds at position 0, so for valid rows this line passes
    // whatever the error holds, and the check on ok is the one that counts.
    EXPECT_NE(parsed.error.find(tc.error), std::string::npos) << parsed.error;
  }
  // The 26 squares are distinct and in range, from [0,0] to [5,2] for i = 25, so their number is
  // the only thing wrong with the file.
  std::string many = R"({"weight": 1, "color": "blue", "squares": [)";
  for (int i = 0; i < 26; ++i)
    many += (i ? "," : "") + std::string("[") + std::to_string(i % 10) + "," + std::to_string(i / 10) + "]";
  EXPECT_NE(parseTetrimoTemplate(many + "]}").error.find("more than 25"), std::string::npos);
}

TEST(TetrimoTemplates, ListInByteOrderAndLoadOnlyListedNames) {
  test::BoardScene s;
  EXPECT_EQ(TemplateListing::list(), (std::vector<std::string>{"Bar2", "Corner3", "Dot1", "Square4"}));
  // Names must match the listing exactly. Joined to the folder as a path, "../Tetrimos/Bar2" would
  // lead back to a real template, so a null result here shows that the name is not simply used as
  // a path.
  for (const char* bad : {"", "bar2", "Bar2.json", "../Tetrimos/Bar2", "Tetrimos/Bar2", "/Bar2", "Bar2 ", "null"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(TetrimoTemplates::load(bad), nullptr);
  }
  const auto all = TetrimoTemplates::loadAll();
  // Fatal on a mismatch, because the lines below index up to all[3].
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2]->name(), "Dot1");
  EXPECT_EQ(all[3]->getComponent<Tetrimo>()->weight, 40);
}

TEST(TetrimoTemplates, BuildsSquaresOnThePitchCentredOnTheOrigin) {
  test::BoardScene s;
  auto t = TetrimoTemplates::load("Corner3");  // [0,0], [1,0], [0,1]
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isTemplate());
  EXPECT_EQ(t->name(), "Corner3");
  const Tetrimo* piece = t->getComponent<Tetrimo>();
  EXPECT_EQ(piece->weight, 20);
  Color orange;
  ASSERT_TRUE(paletteColor("orange", orange));
  EXPECT_EQ(piece->color, orange);
  // The collider covers the bounding box, two cells by two, including the corner that has no
  // square.
  EXPECT_EQ(t->getComponent<BoxCollider2D>()->size, (Vec2{2 * kPitch, 2 * kPitch}));
  ASSERT_EQ(t->childCount(), 3u);
  // In file order. The cells span 0 to 1 on both axes, so their centre is 0.5 and [1,0] lands at
  // (+0.5, -0.5) pitches.
  const Vec3 expected[] = {{-kPitch / 2, -kPitch / 2, 0}, {kPitch / 2, -kPitch / 2, 0}, {-kPitch / 2, kPitch / 2, 0}};
  for (std::size_t k = 0; k < 3; ++k) {
    const SceneObject& sq = t->child(k);
    EXPECT_EQ(sq.name(), "square_" + std::to_string(k));
    EXPECT_EQ(sq.transform().localPosition(), expected[k]);
    EXPECT_NE(sq.getComponent<TetrimoPiece>(), nullptr);
    EXPECT_EQ(sq.getComponent<SpriteRenderer>()->sortingOrder, TetrimoTemplates::kSquareSortingOrder);
    EXPECT_EQ(sq.getComponent<BoxCollider2D>()->size, (Vec2{kPitch, kPitch}));
  }
}

TEST(TetrimoTemplates, ShapeIsCellOffsetsFromTheReferenceSquareAndClonesKeepIt) {
  test::BoardScene s;
  // Each offset is row first, then column: [1,0] is one column right, {0, 1}, and [0,1] is one row
  // up, {-1, 0}.
  const std::vector<CellOffset> corner = {{0, 0}, {0, 1}, {-1, 0}};  // [0,0], [1,0], [0,1]: y up is a row up
  auto t = TetrimoTemplates::load("Corner3");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getComponent<Tetrimo>()->shape.offsets(), corner);
  EXPECT_EQ(s.spawn("Corner3").shape.offsets(), corner);

  // A piece built by hand, squares on the pitch at full size, reads its shape at creation.
  auto hand = SceneObject::createTemplate("Hand");
  // Added while the object still has no squares, so the shape can only come from a later reading,
  // when the instance is made.
  hand->addComponent<Tetrimo>();
  // These squares are not centred. Offsets count from the first one: a pitch down gives {1, 0},
  // two pitches right give {0, 2}.
  for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{0, -kPitch, 0}, Vec3{2 * kPitch, 0, 0}})
    hand->createChild("sq").addComponent<TetrimoPiece>().transform().setLocalPosition(p);
  Tetrimo& built = *instantiate(*hand, s.engine.scene()).getComponent<Tetrimo>();
  EXPECT_EQ(built.shape.offsets(), (std::vector<CellOffset>{{0, 0}, {1, 0}, {0, 2}}));
}

TEST(TetrimoTemplates, AFileFarLargerThanATemplateIsSkippedUnreadWithOneLine) {
  test::TempDir dir;
  const std::string folder = dir.path() + "/Tetrimos";
  std::filesystem::create_directories(folder);
  // The one valid file, which must still load beside the two oversized ones.
  std::ofstream(folder + "/Dot1.json") << R"({"weight": 1, "color": "grey", "squares": [[0, 0]]})";
  std::ofstream(folder + "/Huge.json") << "{";
  std::filesystem::resize_file(folder + "/Huge.json", 50u << 20);  // sparse: costs no disk
  // Filled to exactly the limit, then grown by one byte, so this file is the smallest that must be
  // refused.
  std::ofstream(folder + "/Edge.json") << std::string(TetrimoTemplates::kMaxFileBytes, ' ');
  std::filesystem::resize_file(folder + "/Edge.json", TetrimoTemplates::kMaxFileBytes + 1);
  // The root is shared by the whole process. It is put back before the first ASSERT, since a
  // failing one returns at once and would leave later tests pointing at the temporary folder.
  const std::string previous = Resources::root();
  Resources::setRoot(dir.path());
  // Drops earlier lines, so the counts below cover this load alone.
  clearLog();
  const auto all = TetrimoTemplates::loadAll();
  Resources::setRoot(previous);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->name(), "Dot1");
  EXPECT_EQ(test::HeadlessEngine::loggedCount("resource " + folder +
                                              "/Huge.json is too large (52428800 bytes, at most 65536)"),
            1);
  EXPECT_EQ(test::HeadlessEngine::loggedCount("resource " + folder +
                                              "/Edge.json is too large (65537 bytes, at most 65536)"),
            1);
}

TEST(TetrimoTemplatesDeathTest, AListedFileThatDoesNotParseStopsWithItsPathAndReason) {
  // In this style the child process runs the test again from its start, so it writes its own
  // Broken.json before reaching the load.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() + "/Tetrimos");
  std::ofstream(dir.path() + "/Tetrimos/Broken.json") << R"({"weight": 1, "color": "pink", "squares": [[0, 0]]})";
  const std::string previous = Resources::root();
  Resources::setRoot(dir.path());
  // Unlike an unlisted name, which gives null, or an oversized file, which is skipped, a listed
  // file with bad content ends the process. The pattern may match anywhere in the error output, so
  // it leaves out the temporary folder.
  EXPECT_DEATH(TetrimoTemplates::load("Broken"), "Tetrimos/Broken.json: \"color\" \"pink\" is not in the palette");
  // Only the child dies; this process still has the temporary root set and must restore it.
  Resources::setRoot(previous);
}

}  // namespace
}  // namespace tamrix
