#pragma once
// The release of a picked piece: placed on the board (fill, score, clear, save, refill) or
// sent back to its spawn point. Tasks it starts belong to the input handler.
namespace tamrix {
class InputHandler;
class Tetrimo;
void releaseTetrimo(InputHandler& owner, Tetrimo& tetrimo);
// Puts a dragged piece where its drag is heading: full size at the finger's follow
// position. The preview tests the drop there, so it does not lag the finger.
void holdAtFollowPosition(Tetrimo& tetrimo);
}  // namespace tamrix
