#pragma once
// The authored board of the game scene: a 10 x 10 grid whose cells tile the fixed
// 5.7 x 5.7 placement area of the pieces, with its cell template and the encouragement
// graphic. Call while the scene is being built (its components wake when the build ends).
namespace tamrix {

class Grid;
class Scene;

Grid& buildBoard(Scene& scene);

}  // namespace tamrix
