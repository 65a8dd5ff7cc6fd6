#pragma once
// A video clip as the timed player knows it: no frames, only what a clip description file says
// (length, size, frame rate). A description is outside input: it is checked when it is read.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qm::engine {

class VideoClip {
  public:
    VideoClip(std::string name, double length, int width, int height, double frameRate)
        : name_(std::move(name)),
          length_(length),
          width_(width),
          height_(height),
          frameRate_(frameRate) {}

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    int width() const { return width_; }
    int height() const { return height_; }
    double frameRate() const { return frameRate_; }
    std::uint64_t frameCount() const;

    // {"length": seconds, "width": px, "height": px, "frameRate": fps}; none, with `error` set,
    // when it does not parse or a value is out of range.
    static std::optional<VideoClip> parse(std::string name, std::string_view json,
                                          std::string* error = nullptr);
    // The description text of a clip, as the asset tool writes it.
    std::string describe() const;

  private:
    std::string name_;
    double length_;
    int width_;
    int height_;
    double frameRate_;
};

using VideoClipPtr = std::shared_ptr<const VideoClip>;

}  // namespace qm::engine
