#pragma once
// What the catalogue hands out: one object per loaded asset, shared between the handles that
// loaded it and kept until the last of them is released.
//
// Images arrive as decoded RGBA pixels; the screen's Texture and Sprite are made from them and
// the index's rects in one place, makeTexture and makeSprite in asset.cpp.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/catalog_index.h"
#include "engine/audio/audio_clip.h"
#include "engine/video/video_clip.h"
#include "platform/image_codec.h"

namespace qm::engine {

class GameObject;
class TextSpriteSheet;

class Asset {
  public:
    Asset(std::string address, AssetKind kind) : address_(std::move(address)), kind_(kind) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& address() const { return address_; }
    // The sprite's own name for a sprite of a sheet, else the address.
    virtual const std::string& name() const { return address_; }
    AssetKind kind() const { return kind_; }

  private:
    std::string address_;
    AssetKind kind_;
};

using AssetPtr = std::shared_ptr<Asset>;
using ImagePtr = std::shared_ptr<const platform::DecodedImage>;

// The screen's texture of an image, named `name`; it shares the image's pixels.
std::shared_ptr<Texture> makeTexture(std::string name, const ImagePtr& image);

class TextureAsset final : public Asset {
  public:
    TextureAsset(std::string address, ImagePtr image)
        : Asset(address, AssetKind::Texture),
          image_(std::move(image)),
          texture_(makeTexture(std::move(address), image_)) {}
    int width() const { return texture_->width; }
    int height() const { return texture_->height; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const platform::DecodedImage& image() const { return *image_; }

  private:
    ImagePtr image_;
    std::shared_ptr<Texture> texture_;
};

class SpriteAsset final : public Asset {
  public:
    SpriteAsset(std::string address, ImagePtr image, std::shared_ptr<Sprite> sprite)
        : Asset(std::move(address), AssetKind::Sprite),
          image_(std::move(image)),
          sprite_(std::move(sprite)) {}
    const std::string& name() const override { return sprite_->name; }
    // What an image shows.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    const platform::DecodedImage& image() const { return *image_; }
    // The rect's size in world units.
    Vector2 sizeInUnits() const {
        return {sprite_->rect.width / sprite_->pixelsPerUnit,
                sprite_->rect.height / sprite_->pixelsPerUnit};
    }

  private:
    ImagePtr image_;
    std::shared_ptr<Sprite> sprite_;
};

using SpritePtr = std::shared_ptr<SpriteAsset>;

// A sprite over a whole image (centre pivot): a sprite entry without rects, a web texture.
SpritePtr makeSprite(std::string address, ImagePtr image, float pixelsPerUnit = 100.f);
// A sprite over a rect of an image, on `texture` (the image's, shared by a sheet's sprites; a
// new one when null). The index's top-left rect becomes the engine's bottom-left one. A rect
// that leaves the image is refused (null).
SpritePtr makeSprite(std::string address, ImagePtr image, const SpriteRect& rect,
                     std::shared_ptr<Texture> texture = nullptr);

class SpriteSheetAsset final : public Asset {
  public:
    SpriteSheetAsset(std::string address, ImagePtr image, std::vector<SpritePtr> sprites)
        : Asset(std::move(address), AssetKind::SpriteSheet),
          image_(std::move(image)),
          sprites_(std::move(sprites)) {}
    const std::vector<SpritePtr>& sprites() const { return sprites_; }
    // Null for a name the sheet lacks.
    SpritePtr sprite(std::string_view name) const;
    const platform::DecodedImage& image() const { return *image_; }

  private:
    ImagePtr image_;
    std::vector<SpritePtr> sprites_;
};

// The sheet's sprites under their own names, for labels' inline sprites; named after the sheet.
std::shared_ptr<TextSpriteSheet> makeTextSpriteSheet(const SpriteSheetAsset& sheet);

class AudioClipAsset final : public Asset {
  public:
    AudioClipAsset(std::string address, AudioClipPtr clip)
        : Asset(std::move(address), AssetKind::AudioClip), clip_(std::move(clip)) {}
    const AudioClipPtr& clip() const { return clip_; }

  private:
    AudioClipPtr clip_;
};

class VideoClipAsset final : public Asset {
  public:
    VideoClipAsset(std::string address, VideoClipPtr clip)
        : Asset(std::move(address), AssetKind::Video), clip_(std::move(clip)) {}
    const VideoClipPtr& clip() const { return clip_; }

  private:
    VideoClipPtr clip_;
};

class TextAsset final : public Asset {
  public:
    TextAsset(std::string address, std::string text)
        : Asset(std::move(address), AssetKind::Text), text_(std::move(text)) {}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// An object template: a builder registered with the engine under `templateName`.
class TemplateAsset final : public Asset {
  public:
    TemplateAsset(std::string address, std::string templateName)
        : Asset(std::move(address), AssetKind::Template), templateName_(std::move(templateName)) {}
    const std::string& templateName() const { return templateName_; }
    // A new copy under `parent` in the current engine; null (logged) when the builder is gone.
    GameObject* instantiate(GameObject* parent = nullptr) const;

  private:
    std::string templateName_;
};

}  // namespace qm::engine
