/*
 * Builds sprites that cover a whole new texture, turns a sprite's pixel rectangle into texture
 * fractions, and reads material properties with a default.
 */
#include "engine/ui/sprite.h"

namespace qm::engine {

std::shared_ptr<Sprite> Sprite::create(std::string name, int width, int height, Border border,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(Texture{name, width, height});
    // Moved only after the texture has taken its copy of the name.
    sprite->name = std::move(name);
    sprite->rect = {0.f, 0.f, static_cast<float>(width), static_cast<float>(height)};
    sprite->border = border;
    // A zero, negative or NaN value falls back to 100.
    sprite->pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
    return sprite;
}

Rect Sprite::uv() const {
    if (!texture || texture->width <= 0 || texture->height <= 0)
        return {0.f, 0.f, 1.f, 1.f};
    const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    // For a texture 128 pixels wide, x = 32 and width = 64 give 0.25 and 0.5.
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

Color Material::getColor(const std::string& property) const {
    const auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}

float Material::getFloat(const std::string& property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? 0.f : it->second;
}

}  // namespace qm::engine
