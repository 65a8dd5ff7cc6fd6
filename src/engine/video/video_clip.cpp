/*
 * Turns a clip description in JSON into a VideoClip and back. parse() is where the values are
 * checked, since the constructor takes whatever it is given. describe() writes the same four keys
 * that parse() reads.
 */
#include "engine/video/video_clip.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace qm::engine {

namespace {
// Both limits are inclusive: a clip of exactly 24 hours passes.
constexpr double kMaxLengthSeconds = 24.0 * 3600.0;
constexpr int kMaxSide = 16384;
}  // namespace

std::uint64_t VideoClip::frameCount() const {
    // The small addition saves a frame lost to rounding: 0.29 s at 100 fps multiplies to just
    // under 29 and would otherwise give 28.
    return static_cast<std::uint64_t>(std::floor(length_ * frameRate_ + 1e-9));
}

std::optional<VideoClip> VideoClip::parse(std::string name, std::string_view json,
                                          std::string* error) {
    auto fail = [&](std::string text) -> std::optional<VideoClip> {
        if (error)
            *error = std::move(text);
        return std::nullopt;
    };
    // With exceptions turned off, a syntax error comes back as a discarded value.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return fail("video description does not parse");
    // A missing key gives the fallback, a value that is not a number gives none.
    auto number = [&](const char* key, double fallback) -> std::optional<double> {
        auto it = doc.find(key);
        if (it == doc.end())
            return fallback;
        if (!it->is_number())
            return std::nullopt;
        return it->get<double>();
    };
    // The fallback of -1 fails the range check, which makes length the one required key.
    const auto length = number("length", -1.0);
    const auto width = number("width", 0.0);
    const auto height = number("height", 0.0);
    const auto rate = number("frameRate", 30.0);
    if (!length || !(*length > 0.0) || *length > kMaxLengthSeconds)
        return fail("video length is missing or out of range");
    if (!width || !height || *width < 0 || *height < 0 || *width > kMaxSide || *height > kMaxSide)
        return fail("video size is out of range");
    if (!rate || !(*rate > 0.0) || *rate > 1000.0)
        return fail("video frame rate is out of range");
    // Fractions of a pixel are cut off: 640.9 becomes 640.
    return VideoClip(std::move(name), *length, static_cast<int>(*width),
                     static_cast<int>(*height), *rate);
}

std::string VideoClip::describe() const {
    nlohmann::ordered_json doc;
    doc["length"] = length_;
    doc["width"] = width_;
    doc["height"] = height_;
    doc["frameRate"] = frameRate_;
    return doc.dump(2) + "\n";
}

}  // namespace qm::engine
