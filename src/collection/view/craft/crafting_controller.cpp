/*
 * Passes the craft zoom's calls on to its two panels and remembers which one is animating. A panel
 * calls startCraft when its animation begins and finishCraft when it ends; between the two,
 * onClick can skip it. CraftPanelAdjust is independent of this and only follows a height.
 */
#include "collection/view/craft/crafting_controller.h"

#include <algorithm>
#include <cmath>

#include "collection/model/craft_manager.h"
#include "collection/view/craft/craft_ui.h"
#include "core/content/card.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

namespace qm {

void CraftingController::init(const std::shared_ptr<Card>& card) {
    if (!card)
        return;
    const auto blocking = CraftManager::getBlockingCraftingText(*card);
    if (auto* blocked = _blockedCraft.get())
        blocked->setActive(blocking.has_value());
    // The block must reach the panels before their init below, because init sets the buttons from
    // that flag.
    if (blocking) {
        if (auto* text = _blockedCraftText.get())
            text->setText(*blocking);
        if (auto* craft = _craftUI.get())
            craft->setDisableButtons();
        if (auto* breaking = _breakUI.get())
            breaking->setDisableButtons();
    }
    if (auto* craft = _craftUI.get())
        craft->init(card, this);
    if (auto* breaking = _breakUI.get())
        breaking->init(card, this);
}

void CraftingController::updateValues() {
    if (auto* craft = _craftUI.get())
        craft->updateValues();
    if (auto* breaking = _breakUI.get())
        breaking->updateValues();
}

void CraftingController::startCraft(CraftUI& panel) {
    if (auto* animator = _animator.get())
        animator->play("StartCraft", -1, 0.0);
    _currentCraftingPanel = &panel;
}

void CraftingController::finishCraft() {
    if (auto* animator = _animator.get())
        animator->play("FinishCraft", -1, 0.0);
    _currentCraftingPanel = nullptr;
}

// Returns true whenever an animation is running, even if the panel refuses the skip because it
// waits for the server.
bool CraftingController::onClick() {
    if (!_currentCraftingPanel || !_currentCraftingPanel->animating())
        return false;
    _currentCraftingPanel->skipAnimation();
    return true;
}

void CraftingController::onStartExit() {
    if (_currentCraftingPanel && _currentCraftingPanel->animating())
        _currentCraftingPanel->onStartExit();
}

void CraftPanelAdjust::update() {
    engine::GameObject* content = _content.get();
    engine::GameObject* panel = _craftPanel.get();
    const auto* rect = content ? content->rectTransform() : nullptr;
    if (!rect || !panel)
        return;
    const float h = rect->rect().height;
    // Small changes are not recorded, so they add up: two steps of 0.06 pass the limit together.
    // Written as a negation so that a NaN height also returns.
    if (!(std::fabs(h - _contentHeight) > 0.1f))
        return;
    // Growing from 0 to 100 lowers the block by 50; growing from 0 to 300 is capped at 190 and
    // lowers it by 95.
    const float d = std::min(h - _contentHeight, static_cast<float>(_maxHeight));
    const auto at = panel->transform().localPosition();
    panel->transform().setLocalPosition({at.x, at.y - d / 2.f, 0.f});
    _contentHeight = h;
}

}  // namespace qm
