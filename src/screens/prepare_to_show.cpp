/*
 * Walks the tree under a root object and hands the rasterized text lines and sprite images to the
 * active render backend.
 */
#include "screens/prepare_to_show.h"

#include "platform/render/render_backend.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamrix {

void prepareTextsToShow(SceneObject& root, const Canvas& canvas) {
  RenderBackend* drawing = activeRenderBackend();
  // Scale and minimum size come from the root canvas, so the one passed in may be nested.
  const Canvas& top = canvas.rootCanvas();
  for (Text* text : root.getComponentsInChildren<Text>(true)) {
    // Without a backend the lines are still requested; just the hand-over is skipped.
    for (const auto& line : text->lines(text->pixelSize(top.scaleFactor(), top.minFontSize)))
      if (drawing && line) drawing->prepareToDraw(*line);
  }
}

void prepareToShow(SceneObject& root, const Canvas& canvas) {
  prepareTextsToShow(root, canvas);
  RenderBackend* drawing = activeRenderBackend();
  if (!drawing) return;
  for (Image* image : root.getComponentsInChildren<Image>(true))
    if (image->sprite && image->sprite->image) drawing->prepareToDraw(*image->sprite->image);
}

}  // namespace tamrix
