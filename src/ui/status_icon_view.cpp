/*
 * Applies one status record to an icon: setup() hands it to the tooltip, label, effect, layer and
 * sprite in turn. The label is created on first need and destroyed when the text is empty.
 * showEffect() and hideEffect() write attachedEffect and effectPath_ together, and comparing that
 * path with the new one decides whether a playing effect stays.
 */
#include "ui/status_icon_view.h"

#include "core/services/utf8.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "ui/ability_icon_subtext.h"
#include "ui/battle_effect.h"
#include "ui/battle_icon_tooltip.h"
#include "ui/card_battle_view.h"
#include "ui/ui_hooks.h"

namespace qm {

void StatusIconView::setup(CardBattleView* battleView, const StatusIcon& record, CardSize size,
                           int viewLayer) {
    status = record;
    ++setups_;
    gameObject().setName(record.toString());
    if (BattleIconTooltip* t = tooltip.get())
        t->setup(record);
    if (record.subtext.empty())
        hideSubtext();
    else
        showSubtext(record.subtext);
    if (record.attachedVfx.empty())
        hideEffect();
    else
        showEffect(battleView, record.attachedVfx, viewLayer);
    // Comes after showEffect(), which returns early for an effect it keeps; without this call a
    // kept effect would stay on its old layer.
    setupForBattleViewLayer(viewLayer);
    if (engine::Image* img = image.get())
        UiHooks::current().setSprite(getImageName(size), img, {}, true);
}

std::string StatusIconView::getImageName(CardSize size) const {
    std::string name = status.getImageName();
    // A name "poison" becomes "poison_large" when the size normalises to LARGE and stays "poison"
    // otherwise.
    return normalizedCardSize(size) == CardSize::LARGE ? name + "_large" : name;
}

void StatusIconView::showSubtext(const std::string& text) {
    if (!subtext) {
        engine::GameObject* object =
            UiHooks::current().instantiateTemplate(AbilityIconSubtext::TEMPLATE, &gameObject());
        subtext = object ? object->getComponent<AbilityIconSubtext>() : nullptr;
        // A template without the label component leaves nothing behind: the new object is
        // destroyed, subtext stays null and the next non-empty record tries again.
        if (!subtext) {
            if (object)
                engine::Object::destroy(object);
            return;
        }
    }
    subtext->gameObject().setActive(true);
    subtext->setup(text);
}

void StatusIconView::hideSubtext() {
    if (AbilityIconSubtext* label = subtext.get())
        engine::Object::destroy(&label->gameObject());
    subtext = nullptr;
}

void StatusIconView::showEffect(CardBattleView* battleView, const std::string& path,
                                int viewLayer) {
    if (attachedEffect && effectPath_ != path)
        hideEffect();
    // Reached with a live effect only if its path is the same. An empty reference goes on to play
    // the effect anew, even for an unchanged path.
    if (attachedEffect)
        return;
    BattleEffect* effect =
        battleView ? battleView->playIconEffect(path, gameObject(), viewLayer) : nullptr;
    attachedEffect = effect;
    // If no effect came back, the path is cleared too, so attachedEffectPath() does not report one
    // that never started.
    effectPath_ = effect ? path : std::string();
}

void StatusIconView::hideEffect() {
    if (BattleEffect* effect = attachedEffect.get())
        effect->removeFromCard();
    attachedEffect = nullptr;
    effectPath_.clear();
}

void StatusIconView::setupForBattleViewLayer(int viewLayer) {
    layer_ = viewLayer;
    if (BattleEffect* effect = attachedEffect.get())
        effect->setupForBattleViewLayer(viewLayer);
}

void StatusIconView::hideObjects() {
    ++hidden_;
    hideEffect();
}

void StatusIconView::onDestroy() { hideEffect(); }

std::string StatusIconView::imageName(AbilityTemplateName templateName, bool isLargeCard) {
    std::string name = utf8::toLower(enumName(templateName));
    return isLargeCard ? name + "_large" : name;
}

}  // namespace qm
