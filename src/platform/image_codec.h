#pragma once
// Images through SDL2_image: PNG and JPEG bytes decoded to 8-bit RGBA rows (top row first), and
// RGBA pixels encoded as PNG or JPEG. Image bytes come from bundles and web addresses, so a decode is
// bounded by ImageLimits and a bad image is an error text, never a crash.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

struct ImageLimits {
    int maxSide = 8192;
};

// None, with `error` set, when the bytes are no PNG or JPEG or the image is over the limits.
std::optional<DecodedImage> decodeImage(std::string_view bytes, std::string* error = nullptr,
                                        const ImageLimits& limits = {});

// PNG bytes of the image; empty, with `error` set, when the pixels do not match the size. The
// same pixels always give the same bytes.
std::string encodePng(const DecodedImage& image, std::string* error = nullptr);

// JPEG bytes of the image at `quality` (clamped to 1..100); empty, with `error` set, as for PNG.
std::string encodeJpg(const DecodedImage& image, int quality, std::string* error = nullptr);

}  // namespace qm::platform
