/*
 * Borrows the shared ability tooltip panel to show an equipment being used, then gives it back.
 * show() remembers where the panel lives and puts it over the icon; zoom() and fly() move it with
 * the glide() coroutine, fadeOut() lets it fade, and hide() returns it. `inUse_` guards the
 * sequence: outside a use, the middle steps just call their callback, so a chain of steps does not
 * stall. One task slot is shared, so a new movement replaces the running one.
 */
#include "battle/view/board/battle_equipment_use.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "battle/flow/battle_settings.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/view/info/ability_tooltip_core.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/tooltip_core.h"
#include "ui/value_lerp.h"

namespace qm {

namespace {

engine::Vector3 vec(const ViewPoint& p) {
    return {p.x, p.y, p.z};
}

}  // namespace

bool BattleEquipmentUse::show(const GameUser& user, std::shared_ptr<EquipmentInstance> equipment,
                              bool onTheRight, engine::GameObject& icon) {
    AbilityTooltipCoreUI* p = panel.get();
    engine::GameObject* layer = aboveDragPanel.get();
    // Nothing has been touched yet when this returns false, so no hide() is needed.
    if (!p || !layer || !equipment)
        return false;
    // A glide left from an earlier show() would keep moving the panel away from the new icon.
    task_.stop();
    // A hover tooltip showing the panel lets it go first.
    if (!inUse_)
        TooltipCore::hideCurrentTooltip();
    engine::GameObject& object = p->gameObject();
    // The home is recorded only at the start of a use. A second show() without a hide() finds the
    // panel on the layer above the drag panel, and saving that would make hide() return it to the
    // wrong place.
    if (!inUse_) {
        homeParent_ = object.parent();
        homePosition_ = object.transform().localPosition();
        homeScale_ = object.transform().localScale();
        const auto* canvas = object.getComponent<engine::Canvas>();
        homeSorting_ = canvas && canvas->overrideSorting;
        homeOrder_ = canvas ? canvas->sortingOrder : 0;
    }
    inUse_ = true;
    // Read before the pointer is moved into init() below.
    equipmentId_ = equipment->id;
    // A fade still running would go on changing the alpha that is set to 1 here.
    if (auto* fader = object.getComponent<CanvasGroupFader>())
        fader->stop();
    if (auto* group = object.getComponent<engine::CanvasGroup>())
        group->alpha = 1.f;
    p->init(&user, std::move(equipment), onTheRight, false);
    // Shown with its own text: an equipment without one leaves the panel inactive.
    p->show(p->_text ? p->_text->text() : std::string(), {});
    // With its own sorting switched off, the panel draws in the order of the layer it joins, where
    // it becomes the last sibling.
    p->setCanvasOverrideSortingEnabled(false);
    object.setParent(layer, true);
    object.setAsLastSibling();
    // A world position, since the icon and the panel have different parents.
    object.transform().setPosition(icon.transform().position());
    object.transform().setLocalScale({START_SCALE, START_SCALE, START_SCALE});
    return true;
}

void BattleEquipmentUse::start(engine::Task task) {
    task_.stop();
    task_ = startTask(std::move(task));
}

void BattleEquipmentUse::zoom(const ZoomOption& options, std::function<void()> onComplete) {
    AbilityTooltipCoreUI* p = panel.get();
    if (!p || !inUse_) {
        // The callback still runs when there is nothing to move, so that a caller waiting for it
        // can go on.
        if (onComplete)
            onComplete();
        return;
    }
    const engine::Transform& t = p->transform();
    // Position leaves the scale alone, Scale leaves the position alone, and any other type changes
    // both. The value left alone is passed as its own target, so gliding to it has no visible
    // effect.
    const bool moves = options.zoomType != ZoomOption::ZoomType::Scale;
    const bool scales = options.zoomType != ZoomOption::ZoomType::Position;
    start(glide(moves ? vec(options.ZoomPos) : t.localPosition(),
                scales ? vec(options.ZoomScale) : t.localScale(), options.ZoomTime,
                options.waitTime, options.fadeIn, std::move(onComplete)));
}

void BattleEquipmentUse::fly(const engine::GameObject& target, float time,
                             std::function<void()> onComplete) {
    AbilityTooltipCoreUI* p = panel.get();
    engine::GameObject* parent = p ? p->gameObject().parent() : nullptr;
    if (!p || !inUse_ || !parent) {
        if (onComplete)
            onComplete();
        return;
    }
    // glide() works in local coordinates, so the target's world position is converted into the
    // space of the panel's parent. It is read once: a target that moves later is not followed.
    const engine::Vector3 to = parent->transform().inverseTransformPoint(target.transform().position());
    start(glide(to, {FLIGHT_SCALE, FLIGHT_SCALE, FLIGHT_SCALE}, time, 0.0, false,
                std::move(onComplete)));
}

// The arguments are taken by value because the coroutine outlives the call that made it;
// references to the caller's locals would dangle after the first wait. The panel must exist at the
// start, which both callers check.
engine::Task BattleEquipmentUse::glide(engine::Vector3 to, engine::Vector3 scale, double time,
                                       double wait, bool fadeIn, std::function<void()> onComplete) {
    const engine::Vector3 fromPosition = panel->transform().localPosition();
    const engine::Vector3 fromScale = panel->transform().localScale();
    engine::Ref<engine::CanvasGroup> group;
    if (fadeIn) {
        group = panel->gameObject().getOrAddComponent<engine::CanvasGroup>();
        group->alpha = 0.f;
    }
    // A time that is not a positive number never enters the loop. A panel gone meanwhile still
    // calls back, so the use goes on.
    for (double elapsed = 0.0; elapsed < time && panel;) {
        co_await engine::nextFrame();
        elapsed += engine::Time::deltaTime();
        // Capped at 1, so a long frame cannot carry the panel past its target.
        const double share = std::min(elapsed / time, 1.0);
        // A quarter sine wave: fast at first, slowing towards the end. Halfway through the time, e
        // is sin(45°), about 0.71, so 71 % of the way is done.
        const auto e = static_cast<float>(std::sin(share * std::numbers::pi / 2.0));
        if (AbilityTooltipCoreUI* p = panel.get()) {
            p->transform().setLocalPosition(fromPosition + (to - fromPosition) * e);
            p->transform().setLocalScale(fromScale + (scale - fromScale) * e);
        }
        // Opacity runs at twice the pace of the movement and is full at e = 0.5, which is a third
        // of the time: 0.1 s of a 0.3 s glide.
        if (engine::CanvasGroup* g = group.get())
            g->alpha = std::min(2.f * e, 1.f);
    }
    if (AbilityTooltipCoreUI* p = panel.get()) {
        // Sets the exact end values, which also makes a glide with zero time jump straight to its
        // target.
        p->transform().setLocalPosition(to);
        p->transform().setLocalScale(scale);
    }
    if (engine::CanvasGroup* g = group.get())
        g->alpha = 1.f;
    // The wait comes after the movement and delays only the callback.
    if (wait > 0.0)
        co_await engine::seconds(wait);
    if (onComplete)
        onComplete();
}

void BattleEquipmentUse::fadeOut(float time, std::function<void()> onComplete) {
    AbilityTooltipCoreUI* p = panel.get();
    if (!p || !inUse_) {
        if (onComplete)
            onComplete();
        return;
    }
    // Stops the movement first, since a glide with fade-in would write the same alpha as the
    // fader.
    task_.stop();
    engine::GameObject& object = p->gameObject();
    // Keeps the place on screen while changing layers.
    if (engine::GameObject* layer = dragPanel.get())
        object.setParent(layer, true);
    // The drag panel's layer, still over the field's card views.
    if (auto* canvas = object.getComponent<engine::Canvas>()) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = BattleViewLayer::DRAG_PANEL;
    }
    p->visible = false;
    auto* group = object.getOrAddComponent<engine::CanvasGroup>();
    auto* fader = object.getOrAddComponent<CanvasGroupFader>();
    fader->overrideCanvasGroup(group);
    // The use is not over after the fade: `inUse_` stays true and the panel stays on this layer
    // until hide() is called.
    fader->fadeOut(time, std::move(onComplete));
}

void BattleEquipmentUse::hide() {
    task_.stop();
    AbilityTooltipCoreUI* p = panel.get();
    // Makes a repeated hide() harmless: the home values are applied once per use.
    if (!p || !inUse_)
        return;
    inUse_ = false;
    equipmentId_.clear();
    engine::GameObject& object = p->gameObject();
    // The fader is stopped before the alpha is reset, so that it cannot fade the panel again after
    // its return.
    if (auto* fader = object.getComponent<CanvasGroupFader>())
        fader->stop();
    if (auto* group = object.getComponent<engine::CanvasGroup>())
        group->alpha = 1.f;
    p->visible = false;
    // The hover tooltip draws on the panel's own sorting again.
    p->setCanvasOverrideSortingEnabled(homeSorting_);
    if (auto* canvas = object.getComponent<engine::Canvas>())
        canvas->sortingOrder = homeOrder_;
    // Parent, position and scale are restored before the final hide, so the panel is already home
    // when next shown.
    restoreHome();
    p->hide();
}

void BattleEquipmentUse::restoreHome() {
    engine::GameObject& object = panel->gameObject();
    engine::GameObject* home = homeParent_.get();
    // If the former parent has been destroyed, the panel stays where it is, because the saved
    // local values mean nothing under another parent.
    if (!home)
        return;
    // The world position is not kept here, since the saved local position and scale are written
    // right after.
    object.setParent(home, false);
    object.transform().setLocalPosition(homePosition_);
    object.transform().setLocalScale(homeScale_);
}

}  // namespace qm
