// Board snapshot: cell tokens, the stored board string, restoring and the cell appearance.
#include <gtest/gtest.h>

#include "board/board_string.h"
#include "board_test_scene.h"
#include "platform/render/sprite_renderer.h"

namespace tamrix {
namespace {

// Follows a board from text to cells and back. A token becomes a GridPieceConfiguration,
// parseBoardString turns a whole string into a list of them, and SetGridByConfiguration applies
// that list or refuses it as a whole. The state helper copies the cells into plain values, so a
// test can compare the grid before and after a call. Later tests take snapshots from a live grid,
// then check the tutorial lights and the shadow's image.
struct TokenCase {
  const char* token;
  bool wellFormed;
  bool filled;
  const char* name;
};

// The first comma alone makes a token well formed. Only the exact flag "1" means filled, so "01",
// " 1" and "true" read as empty cells that still carry their name. A token without a comma gives
// an empty cell with an empty name.
TEST(CellToken, ParsesFlagAndNameAndIgnoresTheRest) {
  const TokenCase cases[] = {
      {"1,Bar2", true, true, "Bar2"},
      {"1,Bar2,ignored,too", true, true, "Bar2"},
      {"0,null", true, false, "null"},
      {",", true, false, ""},
      {"1,", true, true, ""},
      {"01,Bar2", true, false, "Bar2"},
      {"true,Bar2", true, false, "Bar2"},
      {" 1,Bar2", true, false, "Bar2"},
      {"0", false, false, ""},
      {"", false, false, ""},
      {"1;Bar2", false, false, ""},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.token);
    GridPieceConfiguration c(tc.token);
    EXPECT_EQ(c.IsWellFormed(), tc.wellFormed);
    EXPECT_EQ(c.ActivationState(), tc.filled);
    EXPECT_EQ(c.TetrimoThatFillsName(), tc.name);
  }
}

// Everything a restore may touch, to check that a refused one touched nothing.
struct CellState {
  bool filled, fillable, lit, shadow;
  std::string name;
  // Compares every member, so a field added here joins all the before-and-after checks by itself.
  friend bool operator==(const CellState&, const CellState&) = default;
};
std::vector<CellState> state(const Grid& g) {
  std::vector<CellState> out;
  // The values must follow the member order of CellState: four are bools, and swapping two would
  // still compile.
  for (const auto& p : g.gridPieces)
    out.push_back({p->isFilled, p->isTutorialFillable, p->graphicWhenIlluminated->enabled(), p->blockShader->enabled(),
                   p->tetrimoPieceThatFillsMeName});
  return out;
}

// Puts separators between tokens only, because a trailing one makes the text invalid.
std::string joined(const std::vector<std::string>& tokens) {
  std::string s;
  for (std::size_t i = 0; i < tokens.size(); ++i) s += (i ? ";" : "") + tokens[i];
  return s;
}

struct BoardStringCase {
  const char* name;
  // A std::string rather than a plain pointer, since one case holds a NUL that would cut the text
  // short.
  std::string text;
  bool restores;
};

TEST(BoardString, RestoresOnlyWhatIsWholeAndKnownAndOtherwiseChangesNothing) {
  std::vector<std::string> full(100, "0,null");
  full[0] = "1,Corner3";
  full[99] = "1,Dot1";
  std::vector<std::string> tooMany(101, "0,null");
  std::vector<std::string> unknownLast = full;
  // The bad name sits in the last of 100 cells, so a restore that wrote cells while checking names
  // would already have changed the earlier ones.
  unknownLast[99] = "1,Nope";
  const BoardStringCase cases[] = {
      {"written by the saver", joined(full), true},
      {"fewer tokens than cells", "1,Bar2;0,null;1,Square4", true},
      {"empty name on an empty cell", ",;0,", true},
      {"stored default", "0", false},
      {"empty", "", false},
      {"trailing separator", "1,Bar2;0,null;", false},
      {"separator only", ";", false},
      {"more tokens than cells", joined(tooMany), false},
      {"unknown template", "1,Nope", false},
      {"unknown template at the last cell", joined(unknownLast), false},
      {"empty name on a filled cell", "1,", false},
      {"path out of the folder", "1,../x", false},
      {"path into the folder", "1,Tetrimos/Bar2", false},
      {"name with its extension", "1,Bar2.json", false},
      {"name with a NUL", std::string("1,Bar2\0x", 8), false},
      {"huge name", "1," + std::string(1 << 20, 'A'), false},
      {"huge token count", std::string(1 << 20, ';'), false},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    test::BoardScene s;
    // The board starts with filled, shadowed and lit cells, so that a wrongly cleared or rewritten
    // cell shows up in the comparison.
    s.setBoard({".#.#", "", "", "", "", "", "", "", "", "##########"});
    s.cell(0, 0).SetShader(true);
    s.cell(0, 2).SetIlluminated(true);
    const auto before = state(*s.grid);
    const ParsedBoardString parsed = parseBoardString(tc.text, s.grid->gridPieces.size());
    // The grid is called only when parsing succeeded; a refusal at either stage counts as not
    // restored.
    const bool restored = parsed.status == BoardStringStatus::ok &&
                          s.grid->SetGridByConfiguration(parsed.configs) == GridRestoreResult::restored;
    EXPECT_EQ(restored, tc.restores);
    if (!restored) {
      EXPECT_EQ(state(*s.grid), before);
      continue;
    }
    const auto after = state(*s.grid);
    for (std::size_t i = 0; i < 100; ++i) {
      // Three tokens cover cells 0 to 2 only; cell 3, filled in the picture above, must still be
      // filled by "Bar2".
      if (i >= parsed.configs.size()) {
        EXPECT_EQ(after[i], before[i]) << "cells past the last token are left alone: " << i;
        continue;
      }
      const auto& rec = parsed.configs[i];
      EXPECT_EQ(after[i].filled, rec.ActivationState()) << i;
      // An empty cell ends up named "none" whatever its record says, so "0,null" does not leave
      // "null" behind.
      EXPECT_EQ(after[i].name, rec.ActivationState() ? rec.TetrimoThatFillsName() : "none") << i;
      EXPECT_TRUE(after[i].fillable) << i;
      // The light set on cell 2 must go out when a record covers that cell.
      EXPECT_FALSE(after[i].lit) << i;
      EXPECT_EQ(after[i].shadow, before[i].shadow) << "shadows are not touched: " << i;
    }
  }
}

// Hands records straight to the grid, without parseBoardString, so the grid's own checks must
// catch each fault. In the first and third lists a good record comes before the bad one, and even
// that must not be applied.
TEST(BoardString, RecordsFromTheConstructorAreCheckedToo) {
  test::BoardScene s;
  s.setBoard({"#"});
  const auto before = state(*s.grid);
  EXPECT_EQ(s.grid->SetGridByConfiguration({GridPieceConfiguration("0,null"), GridPieceConfiguration("0")}),
            GridRestoreResult::malformedRecord);
  // Each "," record is well formed, which leaves the count, 101 for 100 cells, as the only reason
  // to refuse.
  EXPECT_EQ(s.grid->SetGridByConfiguration(std::vector<GridPieceConfiguration>(101, GridPieceConfiguration(","))),
            GridRestoreResult::tooManyRecords);
  EXPECT_EQ(s.grid->SetGridByConfiguration({GridPieceConfiguration("1,Dot1"), GridPieceConfiguration("1,../Dot1")}),
            GridRestoreResult::unknownTemplate);
  EXPECT_EQ(state(*s.grid), before);
}

TEST(BoardSnapshot, RoundTripKeepsFilledCellsAndNames) {
  test::BoardScene s;
  s.setBoard({"##..", ".#", "", "", "", "", "", "", "", "#........#"});
  s.cell(1, 1).SetTetrimoThatFillsMe("Square4");
  s.cell(5, 5).SetIlluminated(true);
  s.cell(6, 6).SetShader(true);
  const auto snapshot = s.grid->GetCurrentGridConfiguration();
  ASSERT_EQ(snapshot.size(), 100u);
  const auto before = state(*s.grid);

  s.grid->ClearGrid();
  s.cell(4, 4).SetFilled(true);  // later changes do not reach the snapshot
  ASSERT_EQ(s.grid->SetGridByConfiguration(snapshot), GridRestoreResult::restored);
  const auto after = state(*s.grid);
  for (std::size_t i = 0; i < 100; ++i) {
    EXPECT_EQ(after[i].filled, before[i].filled) << i;
    // Names are compared for filled cells only, as a restored empty cell is always named "none".
    if (before[i].filled) {
      EXPECT_EQ(after[i].name, before[i].name) << i;
    }
    EXPECT_TRUE(after[i].fillable);
    EXPECT_FALSE(after[i].lit);
    // Cell (6, 6) was shadowed before ClearGrid, so its shadow has to come through both the
    // clearing and the restore.
    EXPECT_EQ(after[i].shadow, before[i].shadow);
  }
  EXPECT_EQ(s.cell(1, 1).tetrimoPieceThatFillsMeName, "Square4");
  EXPECT_EQ(s.cell(1, 1).graphicWhenFilled->sprite->name, "fangkuai1");
}

TEST(BoardSnapshot, EmptyCellsCarryTheirCurrentName) {
  test::BoardScene s;
  auto snapshot = s.grid->GetCurrentGridConfiguration();
  EXPECT_FALSE(snapshot[0].ActivationState());
  EXPECT_EQ(snapshot[0].TetrimoThatFillsName(), "none");  // the authored cell's name
  s.cell(0, 0).SetFilled(true);
  // Filling a cell and naming its piece are separate calls; a snapshot needs both to describe the
  // cell.
  s.cell(0, 0).SetTetrimoThatFillsMe("Bar2");
  // Taken again because the earlier snapshot does not follow later changes to the cells.
  snapshot = s.grid->GetCurrentGridConfiguration();
  EXPECT_TRUE(snapshot[0].ActivationState());
  EXPECT_EQ(snapshot[0].TetrimoThatFillsName(), "Bar2");
}

TEST(BoardSnapshot, TutorialLightsGoOffTogether) {
  test::BoardScene s;
  for (const auto& p : s.grid->gridPieces) {
    p->SetIlluminated(true);
    p->SetTutorialFillable(true);
  }
  s.grid->TurnOffAllTutorialFillablePieces();
  for (const auto& p : s.grid->gridPieces) {
    EXPECT_FALSE(p->graphicWhenIlluminated->enabled());
    EXPECT_FALSE(p->isTutorialFillable);
  }
}

TEST(BoardSnapshot, FillShaderGivesTheShadowTheNormalBlock) {
  test::BoardScene s;
  GridPiece& c = s.cell(3, 3);
  // Emptied first, so the check below can pass only if fillShader sets the image.
  c.blockShader->sprite = nullptr;
  Tetrimo& piece = s.spawn("Corner3");
  c.fillShader(&piece);
  EXPECT_EQ(c.blockShader->sprite->name, "fangkuai1");
  // A spawned piece's object bears the plain template name, which is what the cell stores.
  c.SetTetrimoThatFillsMe(piece.sceneObject().name());
  EXPECT_EQ(c.tetrimoPieceThatFillsMeName, "Corner3");
}

}  // namespace
}  // namespace tamrix
