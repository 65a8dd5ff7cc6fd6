#pragma once
// Where everything of the battle screen is, and the HUD kept in step with the battle: both
// champions' mana and blood, pile sizes, names, the blood-ability widgets and the turn timer; the
// widgets that belong to a slot, for effects; and which of the player's hand cards and blood
// abilities may be dragged now, with the translated reason when not, and their highlights.
// Built with the screen's template; lives as long as the screen. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/moves/battle_view_component.h"
#include "battle/flow/view/battle_effects_view.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class Toggle;
}  // namespace engine
struct BattlePendingState;
class AbilityTooltipCoreUI;
class BattleAttackButton;
class BattleAttackManager;
class BattleBloodAbility;
class BattleCardSelectorController;
class BattleDraggable;
class BattleDropZone;
class BattleEffectsManager;
class BattleInputManager;
class BattleScreen;
class BattleTargetSelectorView;
class BattleViewAnimations;
class BattleViewCards;
class BattleViewSlots;
class BattleViewUserReferences;
class CardInstanceChampion;
class EquipmentInstance;
class GameUser;

class BattleViewReferences : public engine::Component, public BattleViewComponent {
  public:
    BattleViewReferences() = default;
    BattleViewReferences(const BattleViewReferences&) = default;

    static constexpr std::string_view ERROR_NO_TARGETS_ALLY = "battle_no_valid_targets_minion";
    static constexpr std::string_view ERROR_NO_TARGETS_SPELL =
        "battle_no_valid_targets_spell_blood_ability";
    static constexpr std::string_view ERROR_NO_MANA = "battle_not_enough_mana";
    static constexpr std::string_view ERROR_NO_BLOOD = "battle_not_enough_blood";
    static constexpr std::string_view ERROR_ABILITY_ALREADY_USED = "battle_ability_already_used";
    static constexpr std::string_view ERROR_ABILITY_IS_PASSIVE = "battle_ability_is_passive";
    static constexpr std::string_view ERROR_ABILITY_REQUIRES_TARGET =
        "battle_ability_requires_target";
    // Names longer than this are cut.
    static constexpr std::size_t NAME_MAX_LENGTH = 22;
    static constexpr std::size_t NAME_CUT_LENGTH = 19;

    engine::Ref<BattleScreen> battleScreen;
    engine::Ref<BattleViewCards> cards;
    engine::Ref<BattleViewSlots> slots;
    engine::Ref<BattleEffectsManager> effectsManager;
    engine::Ref<BattleViewAnimations> animations;
    engine::Ref<BattleInputManager> inputManager;
    // The components the screen initialises and starts, in this order.
    std::vector<BattleViewComponent*> components;
    engine::Ref<engine::GameObject> background;
    // Adds the battle session's parts (the background under `background`, the turn timer, the
    // turn banner) at onInit; installed by the battle session (nothing by default).
    static inline std::function<void(BattleViewReferences&)> setupSessionParts;
    engine::Ref<engine::GameObject> overlayCanvas;
    engine::Ref<engine::GameObject> DragPanel;
    engine::Ref<engine::GameObject> AboveDragPanel;
    engine::Ref<engine::GameObject> fieldZoomContainer;
    engine::Ref<engine::GameObject> cardFader;
    engine::Ref<engine::GameObject> turnTimer;
    engine::Ref<engine::GameObject> fieldSlotsCenter;
    std::vector<engine::Ref<engine::GameObject>> slotContainers;
    engine::Ref<engine::HorizontalLayoutGroup> playerAbilitiesLayoutGroup;
    engine::Ref<BattleViewUserReferences> player;
    engine::Ref<BattleViewUserReferences> opponent;
    engine::Ref<engine::GameObject> playerMulligansContainer;
    engine::Ref<engine::GameObject> opponentMulligansContainer;
    engine::Ref<engine::Button> attackButton;
    engine::Ref<engine::Button> endTurnButton;
    engine::Ref<BattleAttackButton> attackButtonWidget;
    engine::Ref<BattleAttackManager> attackManager;
    engine::Ref<engine::Toggle> Autoplay;
    engine::Ref<engine::Button> surrenderButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Image> autoplayImage;
    std::string autoplayOn = "battle_autoplay_on";
    std::string autoplayOff = "battle_autoplay_off";
    std::vector<engine::Ref<engine::Image>> raycastBlockers;
    float bloodManaPause = 0.2f;
    engine::Ref<engine::GameObject> aboveTutorial;
    engine::Ref<engine::GameObject> notAboveTutorial;
    std::vector<engine::Ref<engine::GameObject>> movingObjects;
    // The prompts: each is open exactly while its field is set (cleared once it is destroyed).
    engine::Ref<BattleCardSelectorController> playerStartingCardSelector;
    engine::Ref<BattleCardSelectorController> opponentStartingCardSelector;
    engine::Ref<BattleCardSelectorController> cardSelector;
    engine::Ref<BattleTargetSelectorView> targetSelector;
    // The board's equipment panel, which the blood abilities' tooltips and the other side's
    // equipment uses show; may be absent (the mouse's hover holds still while it shows).
    engine::Ref<AbilityTooltipCoreUI> equipmentAbilityTooltipCoreUI;

    BattleViewUserReferences* getUserRefs(const GameUser& gameUser) const;
    BattleViewUserReferences* getUserRefs(bool isPlayer) const;

    void setupNames();
    static std::string formatName(const std::optional<std::string>& value);

    void UpdateChampionMana(const CardInstanceChampion& champion, bool isPlayer, int setIncome,
                            bool refreshActions);
    void UpdateChampionBlood(const CardInstanceChampion& champion, bool isPlayer,
                             bool refreshActions);
    void UpdateChampionPileSize(const GameUser& gameUser);
    void refreshBloodAbilities(const GameUser& gameUser);
    bool AreBloodAbilitiesHidden(bool isPlayer) const;
    void hideTurnTimer();
    void moveSurrenderSettings(bool placeAboveEverything);
    void setRaycastObjectsActive(bool active);

    // Widget lookups for effects; none for what is neither side's.
    engine::GameObject* getBattleWidgetRectTransform(BattleWidget widget, bool isPlayer) const;
    engine::GameObject* getBattleWidgetRectTransform(BattleWidget widget,
                                                     engine::GameObject* slotTransform,
                                                     bool inverse) const;
    bool IsPlayerSlot(const engine::GameObject* source) const;
    bool IsOpponentSlot(const engine::GameObject* source) const;
    engine::GameObject* getEnemyChampion(const engine::GameObject* source) const;
    engine::GameObject* getFriendlyChampion(const engine::GameObject* source) const;
    engine::GameObject* getSlotsRow(const engine::GameObject* source, bool enemy) const;
    BattleBloodAbility* getEquipmentWidgetByIndex(int index, bool isPlayer) const;
    BattleBloodAbility* GetEquipmentWidget(const std::string& equipmentId) const;
    engine::Image* GetEquipmentImageByIndex(int index, bool isPlayer) const;
    engine::Image* GetEquipmentImage(const std::string& equipmentId,
                                     const CardInstanceChampion& champion, bool isPlayer) const;

    // Drag enabling and highlights.
    bool isDraggablePlayable(const BattleDraggable& draggable) const;
    int EnableHandCardDragging(bool enable, const BattlePendingState& state);
    int EnableEquipmentDragging(bool enable, const BattlePendingState& state);
    std::vector<BattleDropZone*> highlightValidSlots(const BattleDraggable& draggable);
    void resetAvailableTargets();
    void stopHighlight();

  protected:
    void onInit() override;
    void onBattleStarted() override;
};

}  // namespace qm
