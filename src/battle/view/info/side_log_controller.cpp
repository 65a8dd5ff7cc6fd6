/*
 * Turns log entries into views and keeps track of the one whose details are open. New views are
 * appended to allEntries but put first among their siblings, so the vector runs from oldest to
 * newest and the strip the other way round. A position from the gesture goes through
 * findEntryAtPosition to showEntryTooltip, which changes activeEntry and lets showDetails fill the
 * panel from it.
 */
#include "battle/view/info/side_log_controller.h"

#include "battle/view/info/side_log_details_controller.h"
#include "battle/view/info/side_log_entry_refs.h"
#include "core/services/general_utility.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "ui/ui_hooks.h"

namespace qm {

void SideLogController::init(bool) {
    if (SideLogDetailsController* panel = details.get())
        panel->hide();
    engine::GameObject* area = scrollRectTransform ? scrollRectTransform.get() : &gameObject();
    // A group that is already assigned is kept; otherwise the one on the scroll area is used, or
    // added if there is none.
    if (!scrollRectCanvasGroup) {
        scrollRectCanvasGroup = area->getComponent<engine::CanvasGroup>();
        if (!scrollRectCanvasGroup)
            scrollRectCanvasGroup = area->addComponent<engine::CanvasGroup>();
    }
    scrollRectCanvasGroup->interactable = false;
    scrollRectCanvasGroup->blocksRaycasts = false;
}

void SideLogController::onEntryAdded(const GameLogEntry& entry) {
    engine::ScrollRect* scroll = scrollRect.get();
    // Read before the new view joins the content, so that it tells where the player was before the
    // list grew.
    const float position = scroll ? scroll->verticalNormalizedPosition() : 1.f;
    if (!createEntryView(entry))
        return;
    // allEntries already counts the new view here: the fifth entry still forces the top, the sixth
    // does so only if the list was at the top.
    if (scroll && (position >= 1.f || allEntries.size() <= ALWAYS_SCROLL_ENTRIES))
        scroll->setVerticalNormalizedPosition(1.f);
}

SideLogEntryRefs* SideLogController::createEntryView(const GameLogEntry& entry) {
    engine::GameObject* parent = scrollContent ? scrollContent.get() : &gameObject();
    engine::GameObject* object = UiHooks::current().instantiateTemplate(entryTemplate, parent);
    auto* view = object ? object->getComponent<SideLogEntryRefs>() : nullptr;
    if (!view) {
        if (object)
            engine::Object::destroy(object);
        return nullptr;
    }
    object->transform().setLocalPosition({0.f, 0.f, 0.f});
    object->transform().setLocalScale({1.f, 1.f, 1.f});
    object->setAsFirstSibling();
    view->disableInteraction();
    view->setup(entry);
    allEntries.emplace_back(view);
    return view;
}

void SideLogController::showEntryTooltipAtPositin(engine::Vector2 position) {
    if (SideLogEntryRefs* entry = findEntryAtPosition(position))
        showEntryTooltip(*entry);
}

SideLogEntryRefs* SideLogController::findEntryAtPosition(engine::Vector2 position) const {
    for (const auto& ref : allEntries) {
        SideLogEntryRefs* view = ref.get();
        const engine::RectTransform* rect = view ? view->gameObject().rectTransform() : nullptr;
        if (rect && view->gameObject().activeInHierarchy() &&
            GeneralUtility::isPointerInside(*rect, position))
            return view;
    }
    return nullptr;
}

void SideLogController::showEntryTooltip(SideLogEntryRefs& entry) {
    // Called for every move of the finger, so staying on one entry must not refill the panel or
    // restart its fade.
    if (activeEntry.get() == &entry)
        return;
    // hideDetails clears activeEntry, so it has to run before the new entry is stored; showDetails
    // then reads the stored one.
    hideDetails();
    activeEntry = &entry;
    showDetails();
}

void SideLogController::hideEntryTooltip(SideLogEntryRefs& entry) {
    if (activeEntry.get() == &entry)
        hideDetails();
}

void SideLogController::showDetails() {
    SideLogEntryRefs* entry = activeEntry.get();
    SideLogDetailsController* panel = details.get();
    if (!panel)
        return;
    if (entry)
        panel->show(*entry);
    else
        panel->hide();
}

void SideLogController::hideDetails() {
    if (!activeEntry)
        return;
    activeEntry = nullptr;
    if (SideLogDetailsController* panel = details.get())
        panel->hide();
}

void SideLogController::onScrollRectValueChanged(engine::Vector2) {
    // Set without notification, so that following the list does not set off the slider's own
    // change listeners.
    if (engine::Slider* s = slider.get(); s && scrollRect)
        s->setValueWithoutNotify(scrollRect->verticalNormalizedPosition());
}

}  // namespace qm
