/*
 * Fills an image from a resource name, either by building a sprite name for UiHooks to load or by
 * searching the component's own list. Both ways find their target through imageOf.
 */
#include "ui/helpers/resource_image_ui.h"

#include "core/services/format.h"
#include "core/services/utf8.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "ui/ui_hooks.h"

namespace qm {

const char* sizeImageName(SizeImage size) {
    switch (size) {
        case SizeImage::icon:
            return "icon";
        case SizeImage::big:
            return "big";
        case SizeImage::medium:
            return "medium";
        // Takes in small and values outside the enum.
        default:
            return "small";
    }
}

namespace {

// Stores the image it finds in the component's slot, so later calls reuse it; while none is found,
// each call searches again.
engine::Image* imageOf(engine::Ref<engine::Image>& slot, engine::GameObject& own) {
    if (!slot)
        slot = own.getComponent<engine::Image>();
    return slot.get();
}

}  // namespace

std::string ResourceImageUI::spriteName(const std::string& resource, SizeImage size) {
    return formatText("{0}_{1}", utf8::toLower(resource), std::string(sizeImageName(size)));
}

void ResourceImageUI::init(const std::string& resource) {
    UiHooks::current().setSprite(spriteName(resource, _size), imageOf(image, gameObject()), {}, true);
}

void IconResourceUI::setResource(const std::string& icon) {
    engine::Image* target = imageOf(image, gameObject());
    if (!target || disabled_)
        return;
    // Empty entries are skipped, the name must match exactly, case included, and the first match
    // wins.
    for (const auto& sprite : _icons)
        if (sprite && sprite->name == icon) {
            target->setSprite(sprite);
            return;
        }
    target->setEnabled(false);
    disabled_ = true;
}

}  // namespace qm
