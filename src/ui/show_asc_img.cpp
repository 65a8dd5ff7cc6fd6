#include "ui/show_asc_img.h"

#include <algorithm>

#include "core/services/logger.h"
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
    if (engine::Image* img = image.get(); img && index < count)
        img->setSprite(levelImages[index]);
}

}  // namespace qm
