/*
 * Draws an engine's screen into an SDL surface in memory and gives it back as packed RGBA pixels
 * or as a PNG file. The constructor leaves either a working renderer or a message in error_, and
 * render, renderCamera and writePng return that message instead of going on. The two render calls
 * share renderWith, which fits the screen's size and updates the canvases before it draws, while
 * draw does neither.
 */
#include "render/offscreen_renderer.h"

#include "platform/data_folder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/engine.h"
#include "engine/ui/canvas_system.h"

namespace qm::render {

OffscreenRenderer::OffscreenRenderer(int width, int height, const FreeTypeFonts& fonts)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        error_ = std::string("can't make an off-screen surface: ") + SDL_GetError();
        return;
    }
    renderer_ = std::make_unique<Renderer>(surface_, fonts);
    // A Renderer that failed to set up still exists; its message in error_ is what keeps
    // renderWith from using it.
    error_ = renderer_->error();
}

OffscreenRenderer::~OffscreenRenderer() {
    // The renderer was made on this surface, so it goes first; left to the member destructors it
    // would outlive the surface.
    renderer_.reset();
    if (surface_)
        SDL_FreeSurface(surface_);
}

void OffscreenRenderer::draw(engine::Engine& engine) {
    if (renderer_)
        renderer_->draw(engine);
}

const std::uint8_t* OffscreenRenderer::data() const {
    return surface_ ? static_cast<const std::uint8_t*>(surface_->pixels) : nullptr;
}

int OffscreenRenderer::stride() const {
    return surface_ ? surface_->pitch : 0;
}

std::string OffscreenRenderer::render(engine::Engine& engine) {
    return renderWith(engine, nullptr);
}

std::string OffscreenRenderer::renderCamera(engine::Engine& engine,
                                            const engine::anim::CameraComponent& camera) {
    return renderWith(engine, &camera);
}

std::string OffscreenRenderer::renderWith(engine::Engine& engine,
                                          const engine::anim::CameraComponent* camera) {
    if (!error_.empty())
        return error_;
    engine::ScreenState& screen = engine.screen();
    // The engine keeps this size after the call. It is set before the canvas update so that the
    // layout drawn below is the one for the new size.
    if (screen.width() != width_ || screen.height() != height_)
        screen.setSize(width_, height_);
    engine.canvases().update();
    if (camera)
        renderer_->drawCamera(engine, *camera);
    else
        renderer_->draw(engine);
    return {};
}

platform::DecodedImage OffscreenRenderer::pixels() const {
    platform::DecodedImage image;
    if (!surface_)
        return image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    SDL_LockSurface(surface_);
    // Row by row, since SDL may pad a row: pitch can be more than width x 4 bytes, while the image
    // returned has no gaps.
    for (int y = 0; y < height_; ++y)
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * width_ * 4,
                    static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch,
                    static_cast<std::size_t>(width_) * 4);
    SDL_UnlockSurface(surface_);
    return image;
}

std::string writePngFile(const platform::DecodedImage& image, const std::filesystem::path& file) {
    std::string why;
    const std::string bytes = platform::encodePng(image, &why);
    if (bytes.empty())
        return "can't encode the PNG for '" + file.string() + "': " + why;
    // Never a half-written picture: a check that reads it sees the old one or the new one.
    if (!platform::writeFileAtomically(file, bytes, &why, 0644))
        return "can't write the PNG file '" + file.string() + "': " + why;
    return {};
}

std::string OffscreenRenderer::writePng(const std::filesystem::path& file) const {
    if (!error_.empty())
        return error_;
    return writePngFile(pixels(), file);
}

std::string renderToPng(engine::Engine& engine, int width, int height,
                        const std::filesystem::path& file) {
    // Refused here because the constructor would clamp: a width of 0 would otherwise give a
    // picture 1 pixel wide and no error.
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
        return "the size " + std::to_string(width) + "x" + std::to_string(height) +
               " is outside 1-8192";
    OffscreenRenderer target(width, height);
    if (std::string e = target.render(engine); !e.empty())
        return e;
    return target.writePng(file);
}

}  // namespace qm::render
