#include "platform/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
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

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < width; ++i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
}

struct HeaderSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A PNG's first chunk is its header: the signature (8 bytes), the chunk's length and type
// (8 bytes), then width and height.
std::optional<HeaderSize> pngHeaderSize(std::string_view bytes) {
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    return HeaderSize{bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
}

// A JPEG's size is in its start-of-frame segment, after any number of other segments.
std::optional<HeaderSize> jpegHeaderSize(std::string_view bytes) {
    std::size_t at = 2;  // past the start-of-image marker
    while (at + 4 <= bytes.size()) {
        if (static_cast<std::uint8_t>(bytes[at]) != 0xFF)
            return std::nullopt;
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;  // markers without a segment
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt;  // the image data begins before any frame: not a JPEG we read
        const std::size_t length = bigEndian(bytes, at + 2, 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > bytes.size())
                return std::nullopt;
            return HeaderSize{bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
        }
        if (length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

std::string sizeOutOfRange(std::uint64_t width, std::uint64_t height) {
    return "image size " + std::to_string(width) + " x " + std::to_string(height) +
           " is out of range";
}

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
    // The decoder allocates the pixels the header claims before it reads them, so a small file
    // can ask for gigabytes: the size is checked first.
    const auto claimed = png ? pngHeaderSize(bytes) : jpegHeaderSize(bytes);
    if (!claimed) {
        SDL_RWclose(rw);
        setError(error, std::string("image does not decode: no size in its ") +
                            (png ? "PNG" : "JPEG") + " header");
        return std::nullopt;
    }
    if (claimed->width == 0 || claimed->height == 0 ||
        claimed->width > static_cast<std::uint32_t>(limits.maxSide) ||
        claimed->height > static_cast<std::uint32_t>(limits.maxSide)) {
        SDL_RWclose(rw);
        setError(error, sizeOutOfRange(claimed->width, claimed->height));
        return std::nullopt;
    }
    SurfacePtr loaded(IMG_LoadTyped_RW(rw, 1, png ? "PNG" : "JPG"));
    if (!loaded) {
        setError(error, std::string("image does not decode: ") + IMG_GetError());
        return std::nullopt;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > limits.maxSide ||
        loaded->h > limits.maxSide) {
        setError(error, sizeOutOfRange(static_cast<std::uint64_t>(std::max(loaded->w, 0)),
                                       static_cast<std::uint64_t>(std::max(loaded->h, 0))));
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
        image.rgba.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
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
    return encodeWith(image, "PNG", error, [](SDL_Surface* surface, SDL_RWops* rw) {
        return IMG_SavePNG_RW(surface, rw, 0);
    });
}

std::string encodeJpg(const DecodedImage& image, int quality, std::string* error) {
    const int q = quality < 1 ? 1 : quality > 100 ? 100 : quality;
    return encodeWith(image, "JPEG", error, [q](SDL_Surface* surface, SDL_RWops* rw) {
        return IMG_SaveJPG_RW(surface, rw, 0, q);
    });
}

}  // namespace qm::platform
