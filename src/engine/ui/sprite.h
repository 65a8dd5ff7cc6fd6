#pragma once
// Images and how they are drawn: a texture (a named image of a size in pixels), a sprite (a
// rectangle of a texture with its pivot, pixels per world unit and the border that a sliced
// image keeps unscaled) and a material (a named shader setting with colour and float
// properties). They are shared values: graphics hold them through shared pointers, the asset
// side creates them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui/color.h"

namespace qm::engine {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    // What it shows, width * height RGBA bytes, top row first, for a renderer to upload; null
    // for a texture known only by its size (drawn white).
    std::shared_ptr<const std::vector<std::uint8_t>> rgba = nullptr;
};

struct Border {
    float left = 0.f, bottom = 0.f, right = 0.f, top = 0.f;
    constexpr bool operator==(const Border&) const = default;
    constexpr bool empty() const {
        return left == 0.f && bottom == 0.f && right == 0.f && top == 0.f;
    }
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                  // in the texture's pixels
    Vector2 pivot{0.5f, 0.5f};  // as a fraction of the rect
    float pixelsPerUnit = 100.f;
    Border border;  // in pixels

    // A sprite covering a whole new texture of that size.
    static std::shared_ptr<Sprite> create(std::string name, int width, int height,
                                          Border border = {}, float pixelsPerUnit = 100.f);
    // Texture coordinates of the rect (0..1 of the texture).
    Rect uv() const;
};

class Material {
  public:
    explicit Material(std::string name = "Default UI Material") : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void setColor(const std::string& property, Color value) { colors_[property] = value; }
    // White when never set.
    Color getColor(const std::string& property) const;
    bool hasColor(const std::string& property) const { return colors_.count(property) > 0; }
    void setFloat(const std::string& property, float value) { floats_[property] = value; }
    // 0 when never set.
    float getFloat(const std::string& property) const;
    bool hasFloat(const std::string& property) const { return floats_.count(property) > 0; }
    // The "_MainTex" texture; null when never set.
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void setMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

  private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::shared_ptr<Texture> mainTexture_;
};

}  // namespace qm::engine
