/*
 * Answers a read-back with the installed reader's pixels, or with a flat fill when there is no
 * reader or its answer does not fit the target.
 */
#include "engine/render_texture.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/camera_component.h"

namespace qm::engine {
namespace {

// A function-local static is built on first use, so setReader works even when called during
// another file's static initialisation.
RenderTexture::Reader& reader() {
    static RenderTexture::Reader instance;
    return instance;
}

// Clamping comes first, as a value outside 0 to 255 would wrap in the cast; 0.5 gives 127.5,
// rounded to 128.
std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f));
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depth_(depthBits) {}

PixelRows RenderTexture::readPixels(Engine& engine) const {
    if (const Reader& read = reader()) {
        PixelRows rows = read(engine, width_, height_);
        // An answer of the wrong size is dropped, so callers can index by width and height.
        if (rows.width == width_ && rows.height == height_ &&
            rows.rgba.size() == static_cast<std::size_t>(width_) * height_ * 4)
            return rows;
    }
    const anim::CameraComponent* camera = anim::CameraComponent::main();
    return filled(width_, height_, camera ? camera->backgroundColor : Color{0.f, 0.f, 0.f, 1.f});
}

void RenderTexture::setReader(Reader next) {
    reader() = std::move(next);
}

bool RenderTexture::hasReader() {
    return static_cast<bool>(reader());
}

PixelRows RenderTexture::filled(int width, int height, Color colour) {
    PixelRows rows{.width = std::max(width, 1), .height = std::max(height, 1), .rgba = {}};
    const std::uint8_t pixel[4] = {channel(colour.r), channel(colour.g), channel(colour.b),
                                   channel(colour.a)};
    rows.rgba.resize(static_cast<std::size_t>(rows.width) * rows.height * 4);
    for (std::size_t i = 0; i < rows.rgba.size(); i += 4)
        std::copy(pixel, pixel + 4, rows.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    return rows;
}

}  // namespace qm::engine
