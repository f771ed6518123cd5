#pragma once
// The release of a picked piece: placed on the board (fill, score, clear, save, refill) or
// sent back to its spawn point. Tasks it starts belong to the input handler.
namespace tamrix {
class InputHandler;
class Tetrimo;
void releaseTetrimo(InputHandler& owner, Tetrimo& tetrimo);
}  // namespace tamrix
