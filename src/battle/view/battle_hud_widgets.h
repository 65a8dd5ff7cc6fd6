#pragma once
// The two HUD widgets the board needs before their own screens arrive: a side's mana (current and
// income) and one blood-ability widget (an equipment of the side's champion, with its drop zone
// and draggable). They keep the state their owners set; their animations come later.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "ui/blood_ability_ui.h"

namespace qm {

namespace engine {
class Text;
}
class BattleDraggable;
class BattleDropZone;
class EquipmentInstance;
class GameUser;

class BattleManaUI : public engine::Component {
  public:
    BattleManaUI() = default;
    BattleManaUI(const BattleManaUI&) = default;

    engine::Ref<engine::Text> manaText;
    engine::Ref<engine::Text> incomeText;
    int currentMana = 0;
    int income = 0;

    void setup(int mana, int manaIncome);
    void setCurrentMana(int mana);
};

class BattleBloodAbility : public BloodAbilityUI {
  public:
    BattleBloodAbility() = default;
    BattleBloodAbility(const BattleBloodAbility&) = default;

    engine::Ref<BattleDropZone> dropZone;
    engine::Ref<BattleDraggable> draggable;
    std::shared_ptr<EquipmentInstance> equipment;
    bool available = false;

    bool overrideIconColor() const override { return false; }
    void setup(const GameUser& side, std::shared_ptr<EquipmentInstance> equipmentInstance);
    void hide();
    void setupCost();
    void setAbilityAvailable(bool isAvailable, bool force);
    bool isLocked() const;
};

}  // namespace qm
