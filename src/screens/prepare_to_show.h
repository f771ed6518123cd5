#pragma once
// Work a screen's first showing would do, done ahead in a quiet frame: its texts rasterized
// at the size its canvas draws them and the textures of its images made (kept while those
// images live), so the frame that shows it makes neither.
namespace tamrix {

class Canvas;
class SceneObject;

void prepareToShow(SceneObject& root, const Canvas& canvas);
// The texts alone: for a screen whose images cost more memory kept than they save.
void prepareTextsToShow(SceneObject& root, const Canvas& canvas);

}  // namespace tamrix
