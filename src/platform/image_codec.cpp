#include "platform/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace qm::platform {
namespace {

void setError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::optional<DecodedImage> decodeImage(std::string_view bytes, std::string* error,
                                        const ImageLimits& limits) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        setError(error, "empty or oversized image");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        setError(error, SDL_GetError());
        return std::nullopt;
    }
    // Only the two formats we serve; guessing others would let any file type through.
    const bool png = IMG_isPNG(rw) != 0;
    const bool jpg = !png && IMG_isJPG(rw) != 0;
    if (!png && !jpg) {
        SDL_RWclose(rw);
        setError(error, "not a PNG or JPEG image");
        return std::nullopt;
    }
    SurfacePtr loaded(IMG_LoadTyped_RW(rw, 1, png ? "PNG" : "JPG"));
    if (!loaded) {
        setError(error, std::string("image does not decode: ") + IMG_GetError());
        return std::nullopt;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > limits.maxSide ||
        loaded->h > limits.maxSide) {
        setError(error, "image size " + std::to_string(loaded->w) + " x " +
                            std::to_string(loaded->h) + " is out of range");
        return std::nullopt;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    if (!rgba) {
        setError(error, SDL_GetError());
        return std::nullopt;
    }
    DecodedImage out;
    out.width = rgba->w;
    out.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(row * static_cast<std::size_t>(out.height));
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y),
                    row);
    SDL_UnlockSurface(rgba.get());
    return out;
}

namespace {

// The surface over the image's own pixels; null, with `error` set, when they do not match.
SurfacePtr surfaceOf(const DecodedImage& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) *
                                 static_cast<std::size_t>(image.height) * 4) {
        setError(error, "pixels do not match the image size");
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_ABGR8888));
    if (!surface)
        setError(error, SDL_GetError());
    return surface;
}

// SDL's memory stream can't grow, so the encoding goes into a buffer sized for the worst case
// (stored blocks of the raw rows) and is cut to what was written.
template <class Save>
std::string encodeWith(const DecodedImage& image, std::string_view format, std::string* error,
                       Save save) {
    SurfacePtr surface = surfaceOf(image, error);
    if (!surface)
        return {};
    std::string buffer(static_cast<std::size_t>(image.width) * image.height * 4 + 65536, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (!rw || save(surface.get(), rw) != 0) {
        if (rw)
            SDL_RWclose(rw);
        std::string message(format);
        message.append(" encode failed: ").append(IMG_GetError());
        setError(error, message);
        return {};
    }
    const Sint64 written = SDL_RWtell(rw);
    SDL_RWclose(rw);
    buffer.resize(static_cast<std::size_t>(written));
    return buffer;
}

}  // namespace

std::string encodePng(const DecodedImage& image, std::string* error) {
    return encodeWith(image, "PNG", error,
                      [](SDL_Surface* surface, SDL_RWops* rw) { return IMG_SavePNG_RW(surface, rw, 0); });
}

std::string encodeJpg(const DecodedImage& image, int quality, std::string* error) {
    const int q = quality < 1 ? 1 : quality > 100 ? 100 : quality;
    return encodeWith(image, "JPEG", error, [q](SDL_Surface* surface, SDL_RWops* rw) {
        return IMG_SaveJPG_RW(surface, rw, 0, q);
    });
}

}  // namespace qm::platform
