/*
 * Turns decoded images into the textures and sprites that the screen draws, and finishes the asset
 * types that need more than a getter. Both ways to a sprite end in the rect form of makeSprite,
 * which checks the bounds, flips the rect and asks makeTexture for a texture when the caller
 * brought none. Pixels are shared along the way, not copied.
 */
#include "engine/assets/asset.h"

#include "engine/engine.h"
#include "engine/ui/text_sprite_sheet.h"

namespace qm::engine {

SpritePtr makeSprite(std::string address, ImagePtr image, float pixelsPerUnit) {
    if (!image)
        return nullptr;
    SpriteRect rect;
    rect.name = address;
    rect.rect = {0.f, 0.f, static_cast<float>(image->width), static_cast<float>(image->height)};
    rect.pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
    return makeSprite(std::move(address), std::move(image), rect);
}

std::shared_ptr<Texture> makeTexture(std::string name, const ImagePtr& image) {
    auto texture = std::make_shared<Texture>(Texture{std::move(name), image->width, image->height});
    // The pointer shares ownership of the whole image but points at its pixel buffer, so the
    // pixels live as long as the texture does.
    texture->rgba = std::shared_ptr<const std::vector<std::uint8_t>>(image, &image->rgba);
    return texture;
}

SpritePtr makeSprite(std::string address, ImagePtr image, const SpriteRect& rect,
                     std::shared_ptr<Texture> texture) {
    if (!image || rect.rect.x < 0.f || rect.rect.y < 0.f || rect.rect.width <= 0.f ||
        rect.rect.height <= 0.f || rect.rect.x + rect.rect.width > static_cast<float>(image->width) ||
        rect.rect.y + rect.rect.height > static_cast<float>(image->height))
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = rect.name;
    sprite->texture = texture ? std::move(texture) : makeTexture(address, image);
    // Index rects count y from the top, the engine from the bottom: in an image 100 high, a rect
    // at y 10 with height 30 ends up at y 60.
    sprite->rect = {rect.rect.x, static_cast<float>(image->height) - rect.rect.y - rect.rect.height,
                    rect.rect.width, rect.rect.height};
    sprite->pivot = rect.pivot;
    sprite->pixelsPerUnit = rect.pixelsPerUnit;
    sprite->border = rect.border;
    return std::make_shared<SpriteAsset>(std::move(address), std::move(image), std::move(sprite));
}

SpritePtr SpriteSheetAsset::sprite(std::string_view name) const {
    for (const auto& s : sprites_)
        if (s->name() == name)
            return s;
    return nullptr;
}

std::shared_ptr<TextSpriteSheet> makeTextSpriteSheet(const SpriteSheetAsset& sheet) {
    auto out = std::make_shared<TextSpriteSheet>(sheet.address());
    for (const auto& s : sheet.sprites())
        if (s)
            out->add(s->sprite());
    return out;
}

GameObject* TemplateAsset::instantiate(GameObject* parent) const {
    return Engine::current().instantiate(templateName_, parent);
}

}  // namespace qm::engine
