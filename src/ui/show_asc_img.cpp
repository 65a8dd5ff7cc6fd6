/*
 * Chooses the image for a level, corrects a level out of range and puts the sprite on the assigned
 * image component, or on the object's own when none is assigned.
 */
#include "ui/show_asc_img.h"

#include <algorithm>
#include <string>

#include "core/services/logger.h"
#include "core/user/user_champion.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text_sprite_sheet.h"

namespace qm {

void ShowAscImg::showAscensionLevel(int level) {
    const int count = static_cast<int>(levelImages.size());
    int index = level - 1;
    if (index < 0 || index >= count) {
        Logger::error(*this, "Ascension icon level incorrect {0}", level);
        // With five images, level 7 gives index 6, clamped to 4, and shows level 5. The inner max
        // keeps the upper bound at 0 for an empty list, which the check below then catches.
        index = std::clamp(index, 0, std::max(0, count - 1));
    }
    shown_ = index + 1;
    engine::Image* img = image.get();
    if (!img)
        img = getComponent<engine::Image>();
    if (!img || index >= count)
        return;
    std::shared_ptr<engine::Sprite> sprite = levelImages[index];
    // A badge without pixels of its own takes the level's icon from the texts' icon sheet.
    const bool placeholder = !sprite || !sprite->texture || !sprite->texture->rgba;
    if (const auto& sheet = engine::TextSpriteSheet::standard(); placeholder && sheet)
        if (const engine::Sprite* icon = sheet->get("Asc_" + std::to_string(shown_)))
            sprite = std::make_shared<engine::Sprite>(*icon);
    img->setSprite(std::move(sprite));
}

void ShowAscImg::init(const UserChampion* champion) {
    showAscensionLevel(champion ? champion->level : 1);
}

}  // namespace qm
