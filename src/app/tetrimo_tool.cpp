// tamrix-tetrimo: writes a new piece template where the game reads it. The cells come from
// --cells "row,column;..." or, without it, from clicks on the "TetrimoGenerator" scene in a
// window (Generate writes the file). Not part of the browser build.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pieces/tetrimo_authoring.h"
#include "pieces/tetrimo_generator.h"
#include "platform/engine/engine.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "scene_builders/tetrimo_generator_scene.h"

namespace {

int report(const tamrix::TemplateWriteResult& r) {
  if (!r.ok) {
    std::fprintf(stderr, "tamrix-tetrimo: nothing written: %s\n", r.error.c_str());
    return 1;
  }
  for (const std::string& line : r.report()) std::printf("tamrix-tetrimo: %s\n", line.c_str());
  return 0;
}

// Opens the authoring scene; every press of Generate tries to write the marked cells, and
// the first success ends the tool.
int interactive(tamrix::TemplateRequest request) {
  tamrix::SdlBackendOptions bo;
  bo.audio = false;  // the authoring scene is silent
  bo.title = "Tamrix: new piece \"" + request.name + "\"";
  std::string why;
  auto backend = tamrix::SdlBackend::create(bo, &why);
  if (!backend) {
    std::fprintf(stderr, "tamrix-tetrimo: %s; give the cells with --cells \"row,column;...\"\n", why.c_str());
    return 1;
  }
  tamrix::EngineOptions options;
  options.backend = std::move(backend);
  // The authoring scene keeps nothing; its settings stay apart from the player's.
  std::error_code ec;
  options.dataDir = (std::filesystem::temp_directory_path(ec) / "tamrix-tetrimo").string();
  tamrix::Engine engine(std::move(options));
  tamrix::registerTetrimoGeneratorScene(engine.scenes());
  engine.scenes().loadNow(engine.scene(), tamrix::kTetrimoGeneratorSceneName);
  int rc = 1;
  bool written = false;
  if (auto* generator = engine.scene().findComponent<tamrix::TetrimoGenerator>()) {
    generator->onGenerated.connect([&](const std::vector<tamrix::BoardCell>& cells) {
      request.cells = cells;
      rc = report(tamrix::writeTetrimoTemplate(request));
      written = rc == 0;
    });
  }
  std::printf("tamrix-tetrimo: click the cells of the piece, then Generate\n");
  while (!engine.quitRequested() && !written) engine.step();
  engine.shutdown();
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"tamrix-tetrimo: writes a new piece template"};
  tamrix::TemplateRequest request;
  request.folder = TAMRIX_SOURCE_TETRIMOS;
  std::string cells;
  app.add_option("--name", request.name, "Template name (also its file name)")->required();
  app.add_option("--weight", request.weight, "Draw weight of the spawner")->required()->check(CLI::NonNegativeNumber);
  app.add_option("--color", request.color,
                 "Palette colour: orange, skyblue, green, yellow, blue, vermillion, purple, grey")
      ->required();
  app.add_option("--cells", cells, "Board cells \"row,column;...\" (row 0 at the top); without it a window opens");
  app.add_option("--out", request.folder, "Templates folder (default: the source tree's assets/Tetrimos)");
  app.add_flag("--force", request.force, "Replace a template of the same name");
  CLI11_PARSE(app, argc, argv);

  if (app.count("--cells") && cells.empty()) {
    // Given but empty is a mistake in a script, not a wish for the window.
    std::fprintf(stderr, "tamrix-tetrimo: nothing written: --cells is empty; give \"row,column;...\"\n");
    return 1;
  }
  if (cells.empty()) {
    // Refuse what no click can mend before opening a window.
    if (const std::string why = tamrix::templateRequestProblem(request); !why.empty()) {
      std::fprintf(stderr, "tamrix-tetrimo: nothing written: %s\n", why.c_str());
      return 1;
    }
    return interactive(request);
  }
  std::string error;
  if (!tamrix::parseBoardCells(cells, request.cells, error)) {
    std::fprintf(stderr, "tamrix-tetrimo: nothing written: %s\n", error.c_str());
    return 1;
  }
  return report(tamrix::writeTetrimoTemplate(request));
}
