// The piece authoring tool: clicks on the "TetrimoGenerator" scene's board mark cells, the
// generate button builds the piece in board order, and the template writer checks names,
// shapes and folders before it writes a file the game reads back to the same shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "board/template_listing.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_authoring.h"
#include "pieces/tetrimo_generator.h"
#include "pieces/tetrimo_piece.h"
#include "pieces/tetrimo_spawner.h"
#include "pieces/tetrimo_templates.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/button.h"
#include "scene_builders/tetrimo_generator_scene.h"
#include "support/headless_engine.h"

namespace tamrix::test {
namespace {

namespace fs = std::filesystem;

// Runs the authoring scene with simulated mouse input. Clicks go through the engine's input queue,
// so a test covers the route from screen position to collider to marked cell.
class GeneratorScene : public ::testing::Test {
 protected:
  void SetUp() override {
    h_.buildScene(kTetrimoGeneratorSceneName, buildTetrimoGeneratorScene);
    h_.step();  // the cells' start() keeps their colliders in this scene
    generator_ = h_.find<TetrimoGenerator>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use generator_
    // without checking it.
    ASSERT_NE(generator_, nullptr);
  }
  GridPiece& cell(BoardCell c) {
    Grid& g = *Grid::instance;
    // Cells are stored row by row: with ten columns, (2,1) is entry 21. The row and column are not
    // checked.
    return *g.gridPieces[static_cast<std::size_t>(c.row * g.columnsCount + c.column)];
  }
  // Press and release are each followed by a step, so they arrive in separate frames, as in a real
  // click.
  void clickAt(Vec2 world) {
    h_.engine().input().push({InputEvent::Kind::MouseDown, 0, h_.worldToScreen(world)});
    h_.step();
    h_.engine().input().push({InputEvent::Kind::MouseUp, 0, h_.worldToScreen(world)});
    h_.step();
  }
  void click(BoardCell c) { clickAt(cell(c).transform().position().xy()); }

  HeadlessEngine h_;
  TetrimoGenerator* generator_ = nullptr;
};

TEST_F(GeneratorScene, GeneratedSquaresFollowBoardOrderKeepTheSpacingAndAreCentred) {
  struct Case {
    const char* name;
    std::vector<BoardCell> clicked;
    std::vector<BoardCell> stored;  // board order
  };
  // The stored order goes by row, then by column, whatever the click order. The L is clicked from
  // the bottom up and has to come out reversed.
  const Case cases[] = {
      {"one cell", {{4, 4}}, {{4, 4}}},
      {"lower-left first", {{1, 2}, {0, 3}}, {{0, 3}, {1, 2}}},
      {"L clicked bottom-up", {{2, 1}, {2, 0}, {1, 0}, {0, 0}}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
  };
  const Vec3 spot = h_.findObject("GenerationSpot")->transform().position();
  // The three cases share one scene, so each has to unmark its cells before the next begins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (BoardCell b : c.clicked) click(b);
    ASSERT_EQ(generator_->clickedGridPieces.size(), c.clicked.size());
    std::vector<BoardCell> told;
    // The listener also holds a reference to told, which ends with each pass of the loop, so it
    // must not be called in a later one.
    generator_->onGenerated.disconnectAll();  // the last case's listener heard its own
    generator_->onGenerated.connect([&](const std::vector<BoardCell>& cells) { told = cells; });
    generator_->OnGenerateButtonClick();
    EXPECT_EQ(told, c.stored);
    Tetrimo* piece = generator_->lastGenerated.get();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->sceneObject().name(), TetrimoGenerator::kGeneratedName);
    // Guards the indexing of squares in the loop below.
    ASSERT_EQ(piece->tetrimoPieces.size(), c.stored.size());
    // The limits start beyond any position in the scene, so the first square replaces all four.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (std::size_t i = 0; i < c.stored.size(); ++i) {
      const TetrimoPiece& sq = *piece->tetrimoPieces[i];
      EXPECT_EQ(sq.sceneObject().name(), std::to_string(i));
      // Same offsets from square 0 as the cells have from the first stored cell.
      const Vec3 d = sq.transform().position() - piece->tetrimoPieces[0]->transform().position();
      const Vec3 want = cell(c.stored[i]).transform().position() - cell(c.stored[0]).transform().position();
      EXPECT_NEAR(d.x, want.x, 1e-4f);
      EXPECT_NEAR(d.y, want.y, 1e-4f);
      // Measured from the generation spot. A lowest and highest value that cancel out mean the
      // squares' bounding box is centred there, even for the L, whose squares are unevenly spread.
      const Vec3 p = sq.transform().position() - spot;
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX + maxX, 0, 1e-4f);
    EXPECT_NEAR(minY + maxY, 0, 1e-4f);
    EXPECT_NE(piece->sceneObject().getComponent<BoxCollider2D>(), nullptr);
    // The marks stay until clicked again.
    for (BoardCell b : c.stored) {
      EXPECT_TRUE(cell(b).isFilled);
      // A second click takes the mark away. This goes in board order, not click order, so
      // unmarking cannot depend on the order in which cells were marked.
      click(b);
    }
    EXPECT_TRUE(generator_->clickedGridPieces.empty());
  }
}

TEST_F(GeneratorScene, ClickingTwiceUnmarksAndMissesOnlyLog) {
  // The two clicks are complete press and release pairs on the same cell: the first marks it and
  // adds it to the list, the second has to undo both.
  click({3, 3});
  click({3, 3});
  EXPECT_FALSE(cell({3, 3}).isFilled);
  EXPECT_TRUE(generator_->clickedGridPieces.empty());
  clickAt({0, 5.8f});  // above the board: no collider there
  EXPECT_TRUE(HeadlessEngine::logged("nothing hitted"));
  EXPECT_TRUE(generator_->clickedGridPieces.empty());
  generator_->OnGenerateButtonClick();  // nothing marked: nothing built
  EXPECT_EQ(h_.findObject(TetrimoGenerator::kGeneratedName), nullptr);
}

TEST_F(GeneratorScene, TheGenerateButtonBuildsThePiece) {
  click({5, 5});
  // Invokes the handler directly, so this covers the link between button and generator, not the
  // hit test on the button.
  h_.findObject("GenerateButton")->getComponent<Button>()->onClick.invoke();
  EXPECT_NE(h_.findObject(TetrimoGenerator::kGeneratedName), nullptr);
  EXPECT_TRUE(HeadlessEngine::logged("generated cells 5,5 (tamrix-tetrimo --cells \"5,5\" writes them as a template)"));
}

// --- the template writer -------------------------------------------------------------------

std::vector<std::string> filesIn(const std::string& dir) {
  // Directory iteration has no defined order, so the names are sorted before they are compared.
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A request that is valid as it stands, with force left at its default. A test that changes one
// field knows that this field decides the outcome.
TemplateRequest request(const std::string& folder, std::string name, std::vector<BoardCell> cells) {
  TemplateRequest r;
  r.name = std::move(name);
  r.weight = 3;
  r.color = "green";
  r.cells = std::move(cells);
  r.folder = folder;
  return r;
}

TEST(TemplateWriter, WrittenTemplatesReadBackToTheMarkedShape) {
  HeadlessEngine h;
  TempDir out;
  const std::vector<BoardCell> cells{{3, 5}, {2, 6}, {2, 5}, {4, 5}};  // click order
  const TemplateWriteResult r = writeTetrimoTemplate(request(out.path(), "TNew", cells));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(filesIn(out.path()), std::vector<std::string>{"TNew.json"});
  // Reads the file with the game's own parser and builds the piece from it, so writer and reader
  // have to agree on the format.
  std::ifstream in(r.path);
  std::stringstream text;
  text << in.rdbuf();
  const TetrimoTemplateParse parsed = parseTetrimoTemplate(text.str());
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.data.weight, 3);
  EXPECT_EQ(parsed.data.color, "green");
  // The request names only a colour, and the sprite follows from it: "green" gives "block_green".
  EXPECT_EQ(parsed.data.sprite, "block_green");
  const auto piece = TetrimoTemplates::build("TNew", parsed.data);
  const Shape& shape = piece->getComponent<Tetrimo>()->shape;
  // Board order: (2,5) (2,6) (3,5) (4,5); offsets from the first, rows down.
  const std::vector<CellOffset> want{{0, 0}, {0, 1}, {1, 0}, {2, 0}};
  EXPECT_EQ(shape.offsets(), want);
}

TEST(TemplateWriter, RefusesBadRequestsAndWritesNothing) {
  HeadlessEngine h;
  TempDir out;
  // Supplies the file that the "existing without force" case collides with, and a known folder
  // content to compare with after each refusal.
  ASSERT_TRUE(writeTetrimoTemplate(request(out.path(), "Existing", {{0, 0}})).ok);
  std::vector<BoardCell> many;
  // Five full rows of five plus (5,0): connected and without repeats, so only the count of 26 can
  // be the reason to refuse.
  for (int i = 0; i < 26; ++i) many.push_back({i / 5, i % 5});
  struct Case {
    const char* why;
    TemplateRequest r;
  };
  // Takes a good request with two cells and applies a single change, so each case has one reason
  // to fail.
  auto with = [&](auto change) {
    TemplateRequest r = request(out.path(), "Fine", {{0, 0}, {0, 1}});
    change(r);
    return r;
  };
  const Case cases[] = {
      {"comma", with([](auto& r) { r.name = "a,b"; })},
      {"semicolon", with([](auto& r) { r.name = ";"; })},
      {"null", with([](auto& r) { r.name = "null"; })},
      {"parent folder", with([](auto& r) { r.name = "../x"; })},
      {"backslash", with([](auto& r) { r.name = "a\\b"; })},
      {"empty name", with([](auto& r) { r.name = ""; })},
      {"dot dot", with([](auto& r) { r.name = ".."; })},
      {"hidden", with([](auto& r) { r.name = ".x"; })},
      {"newline", with([](auto& r) { r.name = "a\nb"; })},
      {"delete", with([](auto& r) {
         // The literal is split because a hex escape takes in as many hex digits as follow, and
         // the b would become part of it.
         r.name =
             "a\x7f"
             "b";
       })},
      {"a byte that is not UTF-8", with([](auto& r) { r.name = "a\xff"; })},
      {"overlong UTF-8", with([](auto& r) { r.name = "\xc0\xaf"; })},
      {"cut-off UTF-8", with([](auto& r) { r.name = "a\xc3"; })},
      {"existing without force", with([](auto& r) { r.name = "Existing"; })},
      {"colour not in the palette", with([](auto& r) { r.color = "pink"; })},
      {"negative weight", with([](auto& r) { r.weight = -1; })},
      {"no cells", with([](auto& r) { r.cells.clear(); })},
      {"26 squares", with([&](auto& r) { r.cells = many; })},
      {"not connected", with([](auto& r) {
         // These cells touch only at a corner, which does not count as connected.
         r.cells = {{0, 0}, {1, 1}};
       })},
      {"a cell twice", with([](auto& r) {
         // The same cell again leaves no gap, so the repeat itself has to be noticed.
         r.cells = {{0, 0}, {0, 0}};
       })},
      {"no such folder", with([&](auto& r) { r.folder = out.path() + "/missing"; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const TemplateWriteResult r = writeTetrimoTemplate(c.r);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // Checked after each refusal, so neither a partly written template nor a temporary file may
    // stay behind.
    EXPECT_EQ(filesIn(out.path()), std::vector<std::string>{"Existing.json"});
  }
  TemplateRequest replace = request(out.path(), "Existing", {{0, 0}, {1, 0}});
  // With force the same name replaces the file, and the folder still holds just one.
  replace.force = true;
  ASSERT_TRUE(writeTetrimoTemplate(replace).ok);
  EXPECT_EQ(filesIn(out.path()), std::vector<std::string>{"Existing.json"});
}

TEST(TemplateWriter, ReportsTheOfferedWeightsAndWhatFallsOutOfTheOffer) {
  HeadlessEngine h;
  TempDir out;
  // The game's templates are copied to a temporary folder, so the writes below leave the assets
  // alone.
  const std::string shipped = Resources::resolve(TemplateListing::kFolder);
  for (const auto& e : fs::directory_iterator(shipped))
    fs::copy_file(e.path(), fs::path(out.path()) / e.path().filename());
  auto names = filesIn(out.path());
  // The arithmetic below needs a folder that exactly fills the offer, so that one more template
  // pushes one out.
  ASSERT_EQ(names.size(), static_cast<std::size_t>(TetrimoSpawner::kOfferedTemplates));

  // "AAA" sorts to the front and so takes a place in the offer. The new sum is 100 + 3 - 2 = 101.
  TemplateWriteResult first = writeTetrimoTemplate(request(out.path(), "AAA", {{0, 0}}));
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.offeredWeightSum, 100 + 3 - 2);  // the last one (weight 2) pushed out
  EXPECT_EQ(first.noLongerOffered, "Z4V");
  EXPECT_TRUE(first.newOneOffered);

  // Lower case sorts after upper case, so "zzz" lands behind the last offered place. It is written
  // all the same, but displaces nothing.
  const TemplateWriteResult last = writeTetrimoTemplate(request(out.path(), "zzz", {{0, 0}}));
  ASSERT_TRUE(last.ok);
  EXPECT_FALSE(last.newOneOffered);
  EXPECT_TRUE(last.noLongerOffered.empty());
  const auto lines = last.report();
  EXPECT_NE(lines.back().find("will not offer it"), std::string::npos);
}

TEST(BoardCells, ReadRowColumnPairs) {
  std::vector<BoardCell> cells;
  std::string error;
  ASSERT_TRUE(parseBoardCells("1,2;0,3", cells, error));
  // The pairs keep the order in which they were written. Sorting into board order is not the
  // parser's work.
  EXPECT_EQ(cells, (std::vector<BoardCell>{{1, 2}, {0, 3}}));
  // Spaces around numbers are accepted, and the result replaces the two cells of the call before
  // instead of adding to them.
  ASSERT_TRUE(parseBoardCells(" 4 , 5 ", cells, error));
  EXPECT_EQ(cells, (std::vector<BoardCell>{{4, 5}}));
  EXPECT_EQ(formatBoardCells({{1, 2}, {0, 3}}), "1,2;0,3");
  // Covers a missing column, a non-number, a negative value, an empty pair between semicolons, a
  // third number and a value too large for a 32-bit int.
  for (const char* bad : {"", "1", "1;2", "a,b", "-1,2", "1,2;;3,4", "1,2,3", "99999999999,1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseBoardCells(bad, cells, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace tamrix::test
