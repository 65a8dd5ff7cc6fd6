#include "ui/status_icon_view.h"

#include "core/services/utf8.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "ui/ui_hooks.h"

namespace qm {

void StatusIconView::setup(CardBattleView*, const StatusIcon& record, CardSize size,
                           int viewLayer) {
    status = record;
    ++setups_;
    gameObject().setName(record.basedOnExecutionTime()
                             ? std::string(enumName(record.executionTime))
                             : std::string(enumName(record.templateName)));
    setupForBattleViewLayer(viewLayer);
    if (engine::Image* img = image.get())
        UiHooks::current().setSprite(
            imageName(record.templateName, normalizedCardSize(size) == CardSize::LARGE), img, {},
            true);
}

std::string StatusIconView::imageName(AbilityTemplateName templateName, bool isLargeCard) {
    std::string name = utf8::toLower(enumName(templateName));
    return isLargeCard ? name + "_large" : name;
}

}  // namespace qm
