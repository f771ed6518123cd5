#pragma once
// The authored clear feedback: a camera canvas over the board with the label that every
// clear clones (its points, and the combo under them). Build after the camera.
namespace tamrix {

class ClearFeedback;
class Scene;

ClearFeedback& buildClearFeedback(Scene& scene);

}  // namespace tamrix
