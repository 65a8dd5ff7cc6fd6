#include "ui/show_asc_img.h"

#include <algorithm>

#include "core/services/logger.h"
#include "core/user/user_champion.h"
#include "engine/engine.h"
#include "engine/ui/image.h"

namespace qm {

void ShowAscImg::showAscensionLevel(int level) {
    const int count = static_cast<int>(levelImages.size());
    int index = level - 1;
    if (index < 0 || index >= count) {
        Logger::error(*this, "Ascension icon level incorrect {0}", level);
        index = std::clamp(index, 0, std::max(0, count - 1));
    }
    shown_ = index + 1;
    engine::Image* img = image.get();
    if (!img)
        img = getComponent<engine::Image>();
    if (img && index < count)
        img->setSprite(levelImages[index]);
}

void ShowAscImg::init(const UserChampion* champion) {
    showAscensionLevel(champion ? champion->level : 1);
}

}  // namespace qm
