#pragma once
// Gives the engine's render targets the off-screen renderer's pictures: after
// installRenderTargetReader(), RenderTexture::readPixels draws the current tree at the target's
// size (one renderer kept per size, so unchanged frames rasterise nothing). Programs call it once
// at start; a second call changes nothing. Main thread only.
namespace qm::render {

void installRenderTargetReader();

}  // namespace qm::render
