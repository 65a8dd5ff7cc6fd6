#pragma once
// Currency images: ResourceImageUI loads the sprite "<resource in lower case>_<size>" through
// the asset manager; IconResourceUI picks the sprite of that name from its own list, and an
// unknown name disables the image for good (a later match does not enable it again). Both
// take a currency type by its resource name.
#include <memory>
#include <string>
#include <vector>

#include "core/content/monetization.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// CosmeticManager.SizeImage.
enum class SizeImage { icon = 0, small = 1, big = 2, medium = 3 };
const char* sizeImageName(SizeImage size);

class ResourceImageUI : public engine::Component {
  public:
    SizeImage _size = SizeImage::small;
    engine::Ref<engine::Image> image;  // its object's when not set

    void init(const std::string& resource);
    void setMonetizationType(MonetizationType type) { init(Monetization::mTypeToResource(type)); }
    // "gold_small" for "Gold" at size small.
    static std::string spriteName(const std::string& resource, SizeImage size);
};

class IconResourceUI : public engine::Component {
  public:
    std::vector<std::shared_ptr<engine::Sprite>> _icons;
    engine::Ref<engine::Image> image;  // its object's when not set

    void setResource(const std::string& icon);
    void setMonetizationType(MonetizationType type) {
        setResource(Monetization::mTypeToResource(type));
    }

  private:
    bool disabled_ = false;
};

}  // namespace qm
