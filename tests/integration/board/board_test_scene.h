/*
 * Gives board tests a ready scene and short ways to fill, read and add to it. Construction
 * switches the resource root to the fixtures, builds the scene and then picks up the grid and
 * tutorial manager from their static instances; destruction puts the old root back. Tests draw a
 * board as text rows, reach cells by row and column, and spawn pieces from templates.
 */
#pragma once
// A headless game scene holding the authored board, a tutorial manager and the test
// piece templates (tests/fixtures/assets/Tetrimos: Bar2, Corner3, Dot1, Square4).
#include <string>
#include <vector>

#include "board/grid.h"
#include "board/grid_piece.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_templates.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"
#include "scene_builders/board_setup.h"
#include "support/headless_engine.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix::test {

inline std::string fixtureAssets() { return std::string(TAMRIX_TEST_FIXTURES) + "/assets"; }

class BoardScene {
 public:
  explicit BoardScene(const std::string& sceneName = "Game") {
    previousRoot_ = Resources::root();
    // Set before the scene is built, so that anything loaded during the build comes from the
    // fixtures.
    Resources::setRoot(fixtureAssets());
    engine.buildScene(sceneName, [](Scene& s) {
      buildBoard(s);
      s.createObject("TutorialManager").addComponent<TutorialManager>();
    });
    grid = Grid::instance.get();
    tutorial = TutorialManager::instance.get();
  }
  ~BoardScene() { Resources::setRoot(previousRoot_); }
  BoardScene(const BoardScene&) = delete;
  BoardScene& operator=(const BoardScene&) = delete;

  // Cells are stored row by row: with ten columns, (1, 1) is index 11. Both indices must lie on
  // the board, as nothing checks them here.
  GridPiece& cell(int r, int c) const {
    return *grid->gridPieces[static_cast<std::size_t>(r * grid->columnsCount + c)];
  }
  // Rows top to bottom, '#' filled (by "Bar2"), anything else empty.
  void setBoard(const std::vector<std::string>& picture) const {
    // Clearing first lets a short picture stand for a whole board: rows and columns it leaves out
    // are empty.
    grid->ClearGrid();
    for (int r = 0; r < static_cast<int>(picture.size()); ++r)
      for (int c = 0; c < static_cast<int>(picture[static_cast<std::size_t>(r)].size()); ++c)
        if (picture[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#') {
          cell(r, c).SetFilled(true);
          cell(r, c).SetTetrimoThatFillsMe("Bar2");
        }
  }
  std::vector<std::string> picture() const {
    std::vector<std::string> out(static_cast<std::size_t>(grid->rowsCount));
    for (int r = 0; r < grid->rowsCount; ++r)
      for (int c = 0; c < grid->columnsCount; ++c) out[static_cast<std::size_t>(r)] += cell(r, c).isFilled ? '#' : '.';
    return out;
  }
  // A piece cloned from a fixture template into the scene, at a world position.
  Tetrimo& spawn(const std::string& name, Vec3 position = {0, -5, 0}) {
    auto tmpl = TetrimoTemplates::load(name);
    // A missing template ends the whole test program, because there is no piece to return a
    // reference to.
    if (!tmpl) std::abort();
    SceneObject& o = instantiate(*tmpl, engine.scene());
    o.transform().setPosition(position);
    return *o.getComponent<Tetrimo>();
  }

  HeadlessEngine engine;
  Grid* grid = nullptr;
  TutorialManager* tutorial = nullptr;

 private:
  std::string previousRoot_;
};

}  // namespace tamrix::test
