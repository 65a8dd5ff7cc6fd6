/*
 * Installs a callback in engine::RenderTexture that renders the engine at the asked size through a
 * kept OffscreenRenderer and returns its RGBA rows.
 */
#include "render/render_target_reader.h"

#include <memory>

#include "engine/render_texture.h"
#include "render/offscreen_renderer.h"

namespace qm::render {

void installRenderTargetReader() {
    if (engine::RenderTexture::hasReader())
        return;
    // A lambda holding the unique_ptr itself couldn't be copied; through the shared_ptr, copies of
    // the reader share one renderer.
    auto kept = std::make_shared<std::unique_ptr<OffscreenRenderer>>();
    engine::RenderTexture::setReader([kept](engine::Engine& engine, int width, int height) {
        std::unique_ptr<OffscreenRenderer>& renderer = *kept;
        // Just the last size is kept: another size replaces the renderer.
        if (!renderer || renderer->width() != width || renderer->height() != height)
            renderer = std::make_unique<OffscreenRenderer>(width, height);
        engine::PixelRows rows;
        if (!renderer->error().empty() || !renderer->render(engine).empty())
            return rows;  // the engine falls back to the clear colour
        platform::DecodedImage image = renderer->pixels();
        rows.width = image.width;
        rows.height = image.height;
        rows.rgba = std::move(image.rgba);
        return rows;
    });
}

}  // namespace qm::render
