/*
 * Keeps a group of toggles and one multiple-choice filter in step, in both directions. setFilter
 * picks the filter by `typeFilter` and shows its entries on the toggles; after that each toggle
 * event reaches selectedToggle through the listeners added in start, and the toggles' states are
 * written back to the filter. The two sides differ in one state: with `canDisableAll`, a filter
 * with every entry enabled is shown as no toggle on.
 */
#include "collection/view/filters/filter_toggles_ui.h"

#include "collection/model/card_filter_multi.h"
#include "collection/model/cards_filters.h"
#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "engine/ui/toggle.h"

namespace qm {

void FilterTogglesUI::start() {
    for (const auto& ref : toggles)
        if (engine::Toggle* toggle = ref.get()) {
            engine::Ref<FilterTogglesUI> self(this);
            engine::Ref<engine::Toggle> held(toggle);
            // The new value is dropped, since selectedToggle reads the toggles themselves. Its
            // `selected` argument is the group's enabled() state, not the toggle's.
            toggle->onValueChanged.addListener([self, held](bool) {
                FilterTogglesUI* group = self.get();
                engine::Toggle* t = held.get();
                if (group && t)
                    group->selectedToggle(group->enabled(), *t);
            });
        }
}

// The filter must be looked up before the toggles are refreshed from it. A null set clears
// filterMulti and leaves the toggles as they stand.
void FilterTogglesUI::setFilter(std::shared_ptr<CardsFilters> set) {
    filters = std::move(set);
    updateFilterMulti();
    updateToggles();
}

void FilterTogglesUI::updateFilterMulti() {
    if (!filters) {
        filterMulti = nullptr;
        return;
    }
    switch (typeFilter) {
    case TypeFilter::CardRarity:
        filterMulti = filters->getFilter<CardFilterRarity>(true);
        break;
    case TypeFilter::CardType:
        filterMulti = filters->getFilter<CardFilterType>(true);
        break;
    case TypeFilter::FilterOwned:
        filterMulti = filters->getFilter<CardFilterOwned>(true);
        break;
    }
}

void FilterTogglesUI::updateToggles() {
    if (!filterMulti)
        return;
    const bool none = hastToEnableAll();
    for (const auto& ref : toggles)
        if (engine::Toggle* toggle = ref.get())
            toggle->setIsOnWithoutNotify(!none &&
                                         filterMulti->isEnabledFilter(toggle->gameObject().name()));
}

void FilterTogglesUI::updateFilters() {
    if (!filterMulti)
        return;
    for (const auto& ref : toggles)
        if (engine::Toggle* toggle = ref.get())
            filterMulti->enableFilter(toggle->gameObject().name(), toggle->isOn());
}

void FilterTogglesUI::selectedToggle(bool selected, engine::Toggle& toggle) {
    if (!filterMulti)
        return;
    // Must come before updateFilters, which would otherwise disable every entry and leave a filter
    // that lets nothing through.
    if (allToggleOff()) {
        selectedAllTogglesOff(toggle);
        return;
    }
    // Clears the entries that were all on before the single key is set. The count is also 1 when
    // the second to last toggle goes off; updateFilters then overwrites the entry enabled here
    // with the toggle's real state.
    if (canDisableAll && selected && getCountEnableToggles() == 1) {
        filterMulti->enableAllFilter(false);
        filterMulti->enableFilter(toggle.gameObject().name(), true);
    }
    updateFilters();
    NotificationManager::post(NotificationManager::CHANGED_FILTER_BOOK);
}

void FilterTogglesUI::selectedAllTogglesOff(engine::Toggle& toggle) {
    if (canDisableAll)
        filterMulti->enableAllFilter(true);
    else
        toggle.setIsOn(true);
}

bool FilterTogglesUI::allToggleOff() const {
    return getCountEnableToggles() == 0;
}

int FilterTogglesUI::getCountEnableToggles() const {
    int on = 0;
    for (const auto& ref : toggles)
        if (const engine::Toggle* toggle = ref.get(); toggle && toggle->isOn())
            ++on;
    return on;
}

bool FilterTogglesUI::hastToEnableAll() const {
    return filterMulti && filterMulti->hasAllEnabled() && canDisableAll;
}

void ToggleRarityUI::update() {
    // Followed every frame: the popup sets toggles without their change events too.
    const auto* toggle = getComponent<engine::Toggle>();
    engine::GameObject* effect = vfx.get();
    // Compares first, so that setActive is called only when the state changes and not on every
    // frame.
    if (toggle && effect && effect->activeSelf() != toggle->isOn())
        effect->setActive(toggle->isOn());
}

}  // namespace qm
