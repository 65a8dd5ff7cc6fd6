#pragma once
// Drawing without a display: a software SDL renderer on an RGBA surface, read back as pixels
// or written as a PNG (through SDL2_image). The same tree at one size always gives the same
// bytes.
//
//   std::string error = qm::render::renderToPng(engine, 1280, 720, "shot.png");
//
// renderToPng is the one call tools need: it sets the engine's screen to W x H when it has
// another size, brings the canvases up to date (a canvas update, as between frames) and draws
// the current tree; it returns an empty text on success, else what went wrong (naming the
// file when it cannot be written). An OffscreenRenderer kept between calls keeps its uploads
// and glyphs, so an unchanged second frame rasterises nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/image_codec.h"
#include "render/renderer.h"

struct SDL_Surface;

namespace qm::engine {
class Engine;
}

namespace qm::render {

class OffscreenRenderer {
  public:
    // Sizes are raised to 1 and cut at 8192.
    OffscreenRenderer(int width, int height, const FreeTypeFonts& fonts = FreeTypeFonts::system());
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Empty when the surface and its renderer were made, else SDL's reason.
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Fits the engine's screen to the surface, updates the canvases and draws; the error text
    // or empty.
    std::string render(engine::Engine& engine);
    // The surface's pixels, top row first.
    platform::DecodedImage pixels() const;
    // Empty on success, else the reason naming the file.
    std::string writePng(const std::filesystem::path& file) const;

    Renderer* renderer() { return renderer_.get(); }

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    struct SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::string error_;
};

std::string renderToPng(engine::Engine& engine, int width, int height,
                        const std::filesystem::path& file);

// Writes PNG bytes of the pixels to the file; empty on success, else the reason naming it.
std::string writePngFile(const platform::DecodedImage& image, const std::filesystem::path& file);

}  // namespace qm::render
