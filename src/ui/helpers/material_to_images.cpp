/*
 * Restyles images by walking an object tree and recursing through the children; no list of images
 * is kept, so a call works on the tree as it stands at that moment. The apply overloads of
 * MaterialToImages all end in the one that takes an object and a material. SetImageMaterial
 * handles one image and has to capture its start material before the first switch.
 */
#include "ui/helpers/material_to_images.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace qm {

void MaterialToImages::apply(bool set) {
    apply(set ? _material : nullptr);
}

void MaterialToImages::apply() {
    apply(_material);
}

void MaterialToImages::apply(const std::shared_ptr<engine::Material>& material) {
    apply(gameObject(), material);
}

void MaterialToImages::apply(engine::GameObject& object,
                             const std::shared_ptr<engine::Material>& material) {
    // An excluded image keeps its material, but the walk still goes on into its children.
    if (auto* image = object.getComponent<engine::Image>(); image && !isExcluded(image))
        image->setMaterial(material);
    for (engine::GameObject* child : object.children())
        apply(*child, material);
}

bool MaterialToImages::isExcluded(const engine::Image* image) const {
    // Compares addresses, not names or contents.
    return std::any_of(_excludeList.begin(), _excludeList.end(),
                       [image](const auto& e) { return e.get() == image; });
}

void SetImageMaterial::init() {
    // A second capture could read back the _material that enableMaterial has set and take it for
    // the start look.
    if (initialised_)
        return;
    initialised_ = true;
    if (!_image)
        _image = gameObject().getComponent<engine::Image>();
    if (engine::Image* image = _image.get())
        _startMaterial = image->material();
}

void SetImageMaterial::enableMaterial(bool enable) {
    // Covers a call that comes before awake, when _startMaterial is not captured yet.
    init();
    if (engine::Image* image = _image.get())
        image->setMaterial(enable ? _material : _startMaterial);
}

void ColorToImages::apply() {
    apply(gameObject(), _color);
}

void ColorToImages::unApply() {
    apply(gameObject(), engine::Color::white());
}

void ColorToImages::apply(engine::GameObject& object, engine::Color color) {
    if (auto* image = object.getComponent<engine::Image>())
        image->setColor(color);
    for (engine::GameObject* child : object.children())
        apply(*child, color);
}

}  // namespace qm
