#pragma once
// The equipment details: the hover tooltip of a champion's equipment (it opens 0.5 s after the
// pointer rests on the blood ability) and the panel it fills, which the side log's details also
// show. The panel carries the equipment's name and long ability text, a locked note naming the
// champion level that unlocks it, and an ability zoom of the equipment beside itself. An
// equipment without a long ability text logs a warning and shows nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/task.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AbilitiesZoomController;
class EquipmentInstance;
class GameUser;

class AbilityTooltipCoreUI : public TooltipCoreUI {
  public:
    static constexpr const char* UNLOCK_TEXT = "abilitie_tooltip_unlock";

    AbilityTooltipCoreUI() = default;
    AbilityTooltipCoreUI(const AbilityTooltipCoreUI&) = default;

    engine::Ref<AbilitiesZoomController> abilitiesZoomController;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> background;
    engine::Ref<TooltipCoreUI> lockTooltip;
    engine::Ref<engine::Text> lockTooltipText;
    engine::Ref<engine::GameObject> lockedContentArea;
    bool visible = false;
    bool showTooltips = false;
    bool showOnTheRight = false;
    std::shared_ptr<EquipmentInstance> equipmentInstance;
    // ChampionsManager.getLevelUnlocksAbilitie: the champion level that unlocks that many
    // abilities (default: the count itself, until the champions' screens install theirs).
    static inline std::function<int(int abilities)> levelUnlockingAbilities;

    void init(const GameUser* gameUser, std::shared_ptr<EquipmentInstance> equipment,
              bool onTheRight, bool withTooltips);
    void setupTootips();
    void show(const std::string& text, const std::string& id) override;
    bool isVisible() const { return visible; }

    // The equipment's place in its champion's list plus 1; 2 when it is not listed.
    static int unlockStep(const GameUser* gameUser, const EquipmentInstance& equipment);
};

class AbilityTooltipCore : public TooltipCore {
  public:
    static constexpr const char* EMPTY_DESCRIPTION =
        "AbilityTooltipCore has equipmentInstance equipment description empty";

    AbilityTooltipCore() = default;
    AbilityTooltipCore(const AbilityTooltipCore&) = default;

    engine::Ref<AbilityTooltipCoreUI> tooltipUI;
    const GameUser* gameUser = nullptr;
    std::shared_ptr<EquipmentInstance> equipmentInstance;

    // The blood-ability widget's setup.
    void init(const GameUser* user, std::shared_ptr<EquipmentInstance> equipment);
    void show() override;
    TooltipCoreUI* getTooltipUI() override;
    engine::Task setOnPositionDelayed() override;
    void setPositionUI() override {}

  private:
    std::string longDescription() const;
};

// The screen's equipment panel under `parent`, hidden: background, title, long text, the locked
// note and an ability zoom of its own beside it.
AbilityTooltipCoreUI* buildEquipmentTooltip(engine::GameObject& parent);

}  // namespace qm
