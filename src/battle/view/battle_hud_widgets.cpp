#include "battle/view/battle_hud_widgets.h"

#include "battle/rules/state/castable_cards.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qm {

void BattleManaUI::setup(int mana, int manaIncome) {
    income = manaIncome;
    if (engine::Text* t = incomeText.get())
        t->setText("+" + std::to_string(manaIncome));
    setCurrentMana(mana);
}

void BattleManaUI::setCurrentMana(int mana) {
    currentMana = mana;
    if (engine::Text* t = manaText.get())
        t->setText(std::to_string(mana));
}

void BattleBloodAbility::setup(const GameUser&, std::shared_ptr<EquipmentInstance> instance) {
    equipment = std::move(instance);
    gameObject().setActive(true);
    if (equipment && equipment->equipment) {
        BloodAbilityUI::setup(*equipment->equipment);
        setLocked(equipment->locked);
    }
}

void BattleBloodAbility::hide() {
    equipment = nullptr;
    gameObject().setActive(false);
}

void BattleBloodAbility::setupCost() {
    if (equipment && equipment->equipment)
        BloodAbilityUI::setupCost(*equipment->equipment);
}

void BattleBloodAbility::setAbilityAvailable(bool isAvailable, bool) {
    available = isAvailable;
    if (engine::Image* i = icon.get())
        i->setColor(isAvailable ? engine::Color::white()
                                : engine::Color{kLockedGrey, kLockedGrey, kLockedGrey, 1.f});
}

bool BattleBloodAbility::isLocked() const {
    return equipment && equipment->locked;
}

}  // namespace qm
