/*
 * Shows a champion's abilities in a row of widgets and marks those the champion's level has not
 * opened yet. ChampionAbilitiesUI pairs slot i of the champion with widget i and passes the
 * ability, the lock state and the position down to the widget, which passes them on to its
 * tooltip. A notification later refreshes the locks without rebuilding the texts. Opponents take a
 * separate path that shows open slots only and uses a level given by the caller.
 */
#include "market/champions/champion_abilities_ui.h"

#include <algorithm>

#include "core/content/champion.h"
#include "core/content/equipment.h"
#include "core/content/user_equipment.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/user/user_champion.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "market/champions_manager.h"
#include "ui/blood_ability_ui.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "ChampionAbilitiesUI";

// With no ascension row the count is 0, which locks every slot.
int openSlots(const Champion& champion) {
    const auto row = ChampionsManager::getChampionAscension(champion);
    return row ? row->equipments : 0;
}

}  // namespace

// The position counts from zero while the unlock lookup takes a slot number from one, hence pos +
// 1: slot 0 asks for the level that opens slot 1. An unlocked ability with the description turned
// off yields an empty string.
std::string AbilitieToolTip::text(const Equipment& equipment, bool blocked, int pos,
                                  bool showDescription) {
    std::string unlock;
    if (blocked)
        unlock = TextManager::getText(
            "abilitie_tooltip_unlock", StyleText::Icons,
            FormatArgs{std::to_string(ChampionsManager::getLevelUnlocksAbilitie(pos + 1))});
    std::string description;
    if (showDescription)
        description = "<b><color=#1091FF>" + TextManager::getText(equipment.nameKey) + "</color></b>\n" +
                      equipment.abilityDescriptionLongStyleTooltip() + "\n";
    return description + unlock;
}

void AbilitieToolTip::init(const Equipment& equipment, bool blocked, int pos) {
    // Looks the component up only while the reference is empty, so one assigned beforehand is
    // kept.
    if (!_tooltip.get())
        _tooltip = gameObject().getComponent<TooltipCore>();
    auto* tooltip = _tooltip.get();
    if (!tooltip)
        return;
    const std::string shown = text(equipment, blocked, pos, _showDescription);
    if (shown.empty()) {
        tooltip->setEnabled(false);
        return;
    }
    tooltip->setText(shown, false);
    tooltip->setEnabled(true);
}

void AbilitieUI::init(const Equipment& equipment, bool blocked, int pos) {
    if (auto* title = _title.get())
        title->setText(TextManager::getText(equipment.nameKey));
    if (auto* description = _description.get())
        description->setText(equipment.abilityDescriptionLongStyleTooltip());
    setBlocked(blocked);
    if (auto* tooltip = _tooltip.get())
        tooltip->init(equipment, blocked, pos);
    if (auto* icon = _bloodAbilityUI.get())
        icon->setup(equipment);
}

// Records the state even when there is no filter object, so blocked() stays correct without one.
void AbilitieUI::setBlocked(bool blocked) {
    blocked_ = blocked;
    if (auto* filter = disabledFilter.get())
        filter->setActive(blocked);
}

// With two open slots, indices 0 and 1 are free and index 2 is blocked. Without a champion every
// index is blocked.
bool ChampionAbilitiesUI::isBlockedAbility(int i) const {
    return !_champion || i >= openSlots(*_champion);
}

void ChampionAbilitiesUI::init(std::shared_ptr<Champion> champion) {
    setChampionAbilities(std::move(champion));
    // Taking the old registration away first keeps a second init from adding the same callback
    // twice.
    removeListeners();
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->addObserver(NotificationManager::UPDATED_CHAMPION_ABILITIES,
                         NotificationCallback::bind<&ChampionAbilitiesUI::updateAbilities>(this));
}

void ChampionAbilitiesUI::setChampionAbilities(std::shared_ptr<Champion> champion) {
    _champion = std::move(champion);
    if (!_champion)
        return;
    const auto& slots = _champion->equipments;
    if (slots.size() > _abilities.size())
        Logger::error(kPrefix, "setChampionAbilities: {0} blood abilities for {1} widgets",
                      std::to_string(slots.size()), std::to_string(_abilities.size()));
    // Stops at the shorter of the two lists, so surplus abilities are logged above and never index
    // past the widgets.
    for (std::size_t i = 0; i < slots.size() && i < _abilities.size(); ++i) {
        auto* widget = _abilities[i].get();
        const auto equipment = slots[i] ? slots[i]->refEquipment() : nullptr;
        // Skipping with continue keeps later slots matched to their own widgets when one is empty.
        if (!widget || !equipment)
            continue;
        widget->gameObject().setActive(true);
        widget->init(*equipment, isBlockedAbility(static_cast<int>(i)), static_cast<int>(i));
    }
}

// Changes the lock state only and ignores the notification's argument, as the stored champion is
// enough to work it out again.
void ChampionAbilitiesUI::updateAbilities(const std::any&) {
    if (!_champion)
        return;
    for (std::size_t i = 0; i < _abilities.size(); ++i)
        if (auto* widget = _abilities[i].get())
            widget->setBlocked(isBlockedAbility(static_cast<int>(i)));
}

void ChampionAbilitiesUI::setChampionOpponentAbilities(std::shared_ptr<Champion> champion,
                                                       int championLevel) {
    // Hides the whole row first, so widgets left from an earlier opponent do not remain when the
    // new one has fewer open slots.
    for (auto& widget : _abilities)
        if (auto* w = widget.get())
            w->gameObject().setActive(false);
    if (!champion)
        return;
    const auto row = ChampionAscension::getChampionAscension(championLevel);
    // A negative count is raised to 0 before it becomes unsigned, where it would turn into a huge
    // number. A row granting 3 for a champion with 2 abilities gives 2.
    const std::size_t open = std::min<std::size_t>(row ? std::max(row->equipments, 0) : 0,
                                                   champion->equipments.size());
    for (std::size_t i = 0; i < open && i < _abilities.size(); ++i) {
        const auto& slot = champion->equipments[i];
        const auto equipment = slot ? slot->refEquipment() : nullptr;
        auto* widget = _abilities[i].get();
        if (!equipment || !widget)
            continue;
        widget->gameObject().setActive(true);
        widget->init(*equipment, false, static_cast<int>(i));
    }
}

// The binding must name the same method and object as in init, or the bus could not match it.
// Running this on destruction keeps the bus from calling a component that is gone.
void ChampionAbilitiesUI::removeListeners() {
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->removeObserver(NotificationManager::UPDATED_CHAMPION_ABILITIES,
                            NotificationCallback::bind<&ChampionAbilitiesUI::updateAbilities>(this));
}

}  // namespace qm
