/*
 * Loads a rank's icon by name into a holder and, once the copy exists, switches its roll-over on
 * or off; the hover swap and the popup's close are small separate components.
 */
#include "progression/view/ranks/rank_icon_ui.h"

#include "core/content/mode_records.h"
#include "core/services/logger.h"
#include "core/services/utf8.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "progression/view/dialog_exit.h"
#include "progression/view/ranks/rank_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

void RankIconUI::setRank(int order, bool rollover) {
    setRank(ArenaRank::getRank(order), rollover);
}

void RankIconUI::setRank(const std::shared_ptr<ArenaRank>& rank, bool rollover) {
    if (!rank) {
        Logger::error(*this, "rank is null");
        return;
    }
    const std::string address = RankUI::ICON_PREFIX + utf8::toLower(rank->name);
    engine::GameObject* holder = icon.get();
    if (!holder) {
        Logger::error(*this, "_icon on rank " + rank->name + " is null");
        return;
    }
    // The load may finish after this icon is gone, so the callback holds a Ref and its own copy of
    // the address.
    UiHooks::current().instantiateAsync(
        address, holder,
        [self = engine::Ref<RankIconUI>(this), address, rollover](engine::GameObject* made) {
            RankIconUI* me = self.get();
            if (!made) {
                Logger::error("RankIconUI", "problem loading rank asset " + address);
                return;
            }
            // The copy already exists by now, so it must be destroyed here or it would stay in the
            // scene.
            if (!me || me->onDestroy_) {
                engine::Object::destroy(made);
                return;
            }
            if (auto* roll = made->getComponent<RankUIRollOver>())
                roll->setEnabled(rollover);
        });
}

// Requiring both sprites on enter means the image is never switched to a sprite that leaving could
// not undo.
void RankUIRollOver::onPointerEnter(engine::PointerEventData&) {
    if (engine::Image* target = image.get(); target && normalSp && rollOverSp)
        target->setSprite(rollOverSp);
}

void RankUIRollOver::onPointerExit(engine::PointerEventData&) {
    if (engine::Image* target = image.get(); target && normalSp && rollOverSp)
        target->setSprite(normalSp);
}

void RankInfoController::onClickClose() {
    exitDialog(*this);
}

}  // namespace qm
