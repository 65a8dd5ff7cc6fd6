#pragma once
// A champion's blood-ability slots: slot i is locked while i is at least the open slot count of
// the owned level (level 1 when not owned); its tooltip names the level that opens it. Live
// widgets re-lock on "UPDATED_CHAMPION_ABILITIES" (one registration each). Fewer widgets than
// abilities: the extras are skipped with one error line.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class BloodAbilityUI;
class Champion;
class Equipment;

// The champion's tooltip panel; no behaviour beyond the panel's own.
class ChampionToolTipUI : public TooltipCoreUI {};

class AbilitieToolTip : public engine::Component {
  public:
    engine::Ref<TooltipCore> _tooltip;
    bool _showDescription = true;

    // The tooltip's text; empty switches the tooltip off.
    static std::string text(const Equipment& equipment, bool blocked, int pos, bool showDescription);
    void init(const Equipment& equipment, bool blocked, int pos);
};

class AbilitieUI : public engine::Component {
  public:
    engine::Ref<BloodAbilityUI> _bloodAbilityUI;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::GameObject> disabledFilter;
    engine::Ref<AbilitieToolTip> _tooltip;

    void init(const Equipment& equipment, bool blocked, int pos);
    void setBlocked(bool blocked);
    bool blocked() const { return blocked_; }

  private:
    bool blocked_ = false;
};

class ChampionAbilitiesUI : public engine::Component {
  public:
    std::vector<engine::Ref<AbilitieUI>> _abilities;
    std::shared_ptr<Champion> _champion;

    void init(std::shared_ptr<Champion> champion);
    void setChampionAbilities(std::shared_ptr<Champion> champion);
    void updateAbilities(const std::any& param);
    bool isBlockedAbility(int i) const;
    void setChampionOpponentAbilities(std::shared_ptr<Champion> champion, int championLevel);
    void removeListeners();

    void onDestroy() override { removeListeners(); }
};

}  // namespace qm
