#pragma once
// The authored board of the game scene: a 10 x 10 grid whose cells tile the fixed
// 5.7 x 5.7 placement area of the pieces, with its cell template and the encouragement
// graphic. Call while the scene is being built (its components wake when the build ends).
namespace tamrix {

class Grid;
class Scene;
struct Vec3;

Grid& buildBoard(Scene& scene);

// World position of the cell at (row, column) of that board once it has laid itself out,
// for content authored against it before the scene runs.
Vec3 boardCellPosition(int row, int column);

}  // namespace tamrix
