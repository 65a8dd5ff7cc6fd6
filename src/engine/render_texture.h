#pragma once
// An off-screen render target: a size and a depth-buffer depth. The main camera draws into one
// while it is the main camera's target (setMainCameraTarget; null: the screen);
// readPixels asks the installed reader for what the tree looks like at the target's size. The
// engine itself draws nothing: without a reader (unit tests, no renderer linked) the read-back
// is the clear colour, the main camera object's background or black. Programs that link the
// renderer install its reader once (render/render_target_reader.h). Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math.h"

namespace qm::engine {

class Engine;

struct PixelRows {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
};

class RenderTexture {
  public:
    // Sizes are raised to 1.
    RenderTexture(int width, int height, int depthBits);

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }

    // What the engine's tree shows at this target's size; the reader's answer or the clear
    // colour.
    PixelRows readPixels(Engine& engine) const;

    // The main camera's target, null while it draws to the screen.
    static RenderTexture* mainCameraTarget() { return mainCameraTarget_; }
    static void setMainCameraTarget(RenderTexture* target) { mainCameraTarget_ = target; }

    using Reader = std::function<PixelRows(Engine&, int width, int height)>;
    // The process-wide reader; an empty one puts the clear colour back.
    static void setReader(Reader reader);
    static bool hasReader();
    // A target of the size filled with one colour.
    static PixelRows filled(int width, int height, Color colour);

  private:
    int width_, height_, depth_;
    static inline RenderTexture* mainCameraTarget_ = nullptr;
};

}  // namespace qm::engine
