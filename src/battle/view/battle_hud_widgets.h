#pragma once
// The side's HUD widgets on the board: the mana display ("current/income"), the mana orb (which
// the battle screen does not use) and one blood-ability button per equipment of the side's
// champion: its icon, blood cost (never below 0, in the bonus colour when cheaper than printed,
// the penalty colour when dearer), lock and availability, with its drop zone, draggable,
// tooltip and highlight. A locked equipment stays locked, grey and not draggable.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/view/info/ability_tooltip_core.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/blood_ability_ui.h"

namespace qm {

namespace engine {
class Image;
class Text;
}  // namespace engine
class BattleDraggable;
class BattleEquipmentUse;
class BattleDropZone;
class CardHighlight;
class EquipmentInstance;
class GameUser;
class TooltipCore;

class BattleManaUI : public engine::Component {
  public:
    BattleManaUI() = default;
    BattleManaUI(const BattleManaUI&) = default;

    engine::Ref<engine::Text> manaText;
    int mana = 0;
    int income = 0;

    void init() {}
    void setup(int currentMana, int manaIncome);
    void setCurrentMana(int currentMana);
    void updateText();
};

class BattleManaOrbUI : public engine::Component {
  public:
    BattleManaOrbUI() = default;
    BattleManaOrbUI(const BattleManaOrbUI&) = default;

    engine::Ref<engine::Image> image;
    bool isAvailable = true;

    void setAvailable(bool available);
};

// The button is its own ability icon (BattleAbilityUI): it keeps the icon's colour to itself.
class BattleBloodAbility : public BloodAbilityUI {
  public:
    BattleBloodAbility() = default;
    BattleBloodAbility(const BattleBloodAbility&) = default;

    static constexpr float PRESSED_LERP = 0.5f;

    engine::Ref<BattleDropZone> dropZone;
    engine::Ref<BattleDraggable> draggable;
    engine::Ref<TooltipCore> tooltip;
    // The equipment's hover tooltip (set up with the widget; it may be `tooltip` itself).
    engine::Ref<AbilityTooltipCore> tooltipCore;
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Image> costBackground;
    engine::Ref<CardHighlight> highlight;
    bool playerAbility = false;
    std::shared_ptr<EquipmentInstance> equipment;
    bool available = true;
    bool isPressed = false;

    bool overrideIconColor() const override { return false; }
    void setup(const GameUser& side, std::shared_ptr<EquipmentInstance> equipmentInstance);
    void setupLocked();
    void disableDrag();
    void hide();
    void updateColor();
    void setAbilityAvailable(bool isAvailable, bool forceChange);
    void setupCost();
    void setPressed(bool pressed);
    bool isTooltipVisible() const;
    bool isAutoTargetBloodAbility() const;
    std::string getLogName() const;
    // The equipment is locked (read live: the state may lock it after set-up).
    bool isLocked() const;

  private:
    bool locked_ = false;
};

// A blood ability's hover tooltip: the board shares one equipment panel among its widgets, so
// each tooltip that takes the panel sets it at its own place beside its widget, and none takes
// it (to fill, show or hide it) while an equipment use holds it.
class BattleBloodAbilityTooltip : public AbilityTooltipCore {
  public:
    BattleBloodAbilityTooltip() = default;
    BattleBloodAbilityTooltip(const BattleBloodAbilityTooltip&) = default;

    // The panel's place under the widget.
    engine::Vector3 panelPlace{};
    engine::Ref<BattleEquipmentUse> equipmentUse;

    // Waits (still due) while the panel is held.
    void show() override;
    TooltipCoreUI* getTooltipUI() override;

  private:
    bool panelHeld() const;
};

}  // namespace qm
