#pragma once
// The system clipboard through SDL (on a video driver without one, SDL keeps the text itself).
namespace tamrix {

void installSdlClipboard();

}  // namespace tamrix
