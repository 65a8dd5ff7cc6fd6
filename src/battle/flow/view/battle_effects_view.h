#pragma once
// The battle screen's effects and status, as the flow asks for them: visual effects at cards,
// widgets, slots and icons (each queueing its pause into the battle's actions), sounds, the card
// view's shown stats, texts, status icons and lasting status effects, and the effect loads.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/card_object.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/battle_view_sink.h"
#include "core/content/ability.h"
#include "core/content/card.h"
#include "core/content/json_enum.h"

namespace qm {

class AssetAsyncLoadOperation;
class BattleFlowContext;
class CardInstance;
class CardSlot;
class GameUser;

// The category given with a sound effect.
QM_ENUM(SFXCategory, ATTACK = 0, BATTLEFIELD = 1, SPECIAL_ABILITY = 2, UI_GAME = 3, UNDEFINED = 4)

// The parts of a reach effect played on the cards hit, by where they stand from the main target.
struct ReachAttackEffect {
    std::string mainTargetEffect;
    std::string leftTargetEffect;
    std::string rightTargetEffect;
};

// The champion displays of one side.
enum class BattleWidget { MANA_ICON = 0, BLOOD_ICON = 1, CARD_PILE = 2 };

// The stat icons of a card view.
enum class CardStatIcon { ATTACK, HEALTH };

// Where a card view puts a status icon: upkeep icons in the left column, the others in the row.
enum class StatusIconPosition { UP = 0, LEFT = 1 };

// One status icon of a card view: the trigger moment or ability template it stands for, the
// card's abilities it summarises, and where its tooltip opens. Rebuilt on every status update.
struct StatusIcon {
    std::string abilityId{};
    std::string name{};
    bool tooltipBelow = false;
    ExecutionTime executionTime = ExecutionTime::NONE;
    // For a trigger-moment icon: the template of the last ability added, informative only.
    AbilityTemplateName templateName = AbilityTemplateName::DAMAGE;
    // Quoted in log lines; empty unless a caller names it.
    std::string title{};
    std::string subtext{};
    std::string attachedVfx{};
    std::vector<std::shared_ptr<AbilityInstance>> abilities{};
    // The card that carries the icon. Cards live as long as their battle, which outlives the
    // views holding the record.
    const CardInstance* owner = nullptr;

    static StatusIcon forExecutionTime(ExecutionTime time, const CardInstance* owner);
    static StatusIcon forAbility(std::shared_ptr<AbilityInstance> ability,
                                 const CardInstance* owner);
    // Only the abilities shown in zoom details for the owner are added.
    static StatusIcon forAbilities(const std::vector<std::shared_ptr<AbilityInstance>>& list,
                                   AbilityTemplateName templateName, const CardInstance* owner,
                                   std::string subtext = {});

    void addAbility(std::shared_ptr<AbilityInstance> ability);
    bool basedOnExecutionTime() const { return executionTime != ExecutionTime::NONE; }
    bool basedOnAbilityTemplate(AbilityTemplateName t) const {
        return !basedOnExecutionTime() && templateName == t;
    }
    // Views keep an icon across refreshes while its record still matches.
    bool matches(const StatusIcon& other) const {
        return basedOnExecutionTime() ? executionTime == other.executionTime
                                      : templateName == other.templateName;
    }
    StatusIconPosition getPosition() const {
        return !basedOnExecutionTime() && templateName == AbilityTemplateName::UPKEEP
                   ? StatusIconPosition::LEFT
                   : StatusIconPosition::UP;
    }
    bool isVast() const;
    // The sprite name (the view adds "_large" for large cards).
    std::string getImageName() const;
    // "StatusIcon <owner>, Time: Rally" or "StatusIcon <owner>, Template: upkeep".
    std::string toString() const;
    // The word of a trigger moment; empty for one without an icon.
    static std::string_view executionTimeToString(ExecutionTime time);
};

// One lasting effect of a card view: the combat state it shows (or the ability's own animation),
// its side and the card's kind.
struct StatusEffect {
    AbilityTemplateName templateName = AbilityTemplateName::TARGETING;
    std::string statusAnimation{};
    bool isPlayer = true;
    CardType cardType = CardType::ALLY;

    bool basedOnTemplate() const { return statusAnimation.empty(); }
    bool matches(const StatusEffect& other) const {
        return statusAnimation.empty() && other.statusAnimation.empty()
                   ? templateName == other.templateName
                   : statusAnimation == other.statusAnimation;
    }
    // The ability's own animation, else the path of the combat state.
    std::string getEffectPath() const;
    // The effect path of a combat state; none for a template that has no lasting effect.
    static std::optional<std::string_view> getEffectPath(AbilityTemplateName templateName,
                                                         CardType cardType);
};

// What the effects manager played: the effect's pause (seconds) and whether a group of such
// effects pauses only after its last one.
struct PlayedEffect {
    std::string effectPath;
    float pause = 0;
    bool onlyPauseForLast = false;
};

// A travelling effect: it calls its reach-target callback once it arrives.
class TargetedBattleEffect {
  public:
    virtual ~TargetedBattleEffect() = default;
    std::function<void()> onReachTargetCallback;
    bool reached = false;
    // Marks the arrival and calls the callback once.
    void reachTarget();
};

// Where an effect is shown, relative to the target it is played at; LAST_CAST_POSITION and
// LAST_KILLED are anchors the battle moves.
QM_ENUM(BattleEffectLocation, CARD = 0, CARD_ATTACK_ICON = 1, FIELD_BLOOD_ICON = 2,
        CARD_MANA_ICON = 3, CARD_PILE = 4, FIELD_MANA_ICON = 5, ENEMY_FIELD_MANA_ICON = 6,
        BLOOD_ABILITY_ICON = 7, ENEMY_CHAMPION = 8, BATTLEFIELD_CENTER = 9, FRIENDLY_CHAMPION = 10,
        HAND_CENTER = 11, FIELD_SLOTS_CENTER = 12, USER_SLOT_ROW_CENTER = 13,
        ENEMY_SLOT_ROW_CENTER = 14, LAST_CAST_POSITION = 15, ZOOMED_OWNER_CARD = 16,
        LAST_KILLED = 17)

class BattleEffectsView {
  public:
    virtual ~BattleEffectsView() = default;

    // Redraws the status icons and effects of the card's view.
    virtual void refreshCardStatus(const CardInstance& card) = 0;

    // Attacks: reach effects and pointed effects.
    // Plays the effect at the card's view and turns it from there towards the other card's view.
    virtual void playEffectPointingTowards(const std::string& effectPath, const std::string& cardId,
                                           const std::string& towardsCardId, int layer) = 0;
    // The reach parts of the effect at that path; none when it is not a reach effect.
    virtual std::optional<ReachAttackEffect> reachAttackEffect(
        const std::string& effectPath) const = 0;
    // A reach part in the target's slot on behalf of the ability's owner; an effect that turns for
    // the enemy side is turned by whether the attacker is the local player.
    virtual void playReachTargetEffect(const std::string& effectPath, const std::string& ownerId,
                                       const CardSlot& target, int layer,
                                       bool attackerIsPlayer) = 0;
    // The audio manager's sound effects.
    virtual void PlaySFXClip(const std::string& clipName, SFXCategory category) = 0;

    // Moves the battle's visual effects to the shared effect cache.
    virtual void moveAllVFXToSharedCache() = 0;
    // Sounds: a card's sound of that category; a sound of the battlefield category.
    virtual void playCardSound(const CardInstance& card, const std::string& category) = 0;
    // Registers where a named effect location stands.
    virtual void updateLocationReference(BattleEffectLocation location,
                                         const CardViewPlace& place) = 0;
    virtual void playSound(const std::string& name) = 0;
    virtual void playEffectOn(const CardObject& object, const std::string& effectPath,
                              int layer) = 0;

    // The card view's parts (CardBattleRefs): whether it has its stats part, its current layer,
    // and the shown strength, health, shield, mana cost and long description.
    virtual bool cardViewHasStats(const std::string& cardId) const = 0;
    virtual int cardViewLayer(const std::string& cardId) const = 0;
    virtual void SetStrength(const std::string& cardId, int strength) = 0;
    virtual void SetHealth(const std::string& cardId, int health) = 0;
    virtual void SetShield(const std::string& cardId, int shield) = 0;
    virtual void SetManaCost(const std::string& cardId, int manaCost) = 0;
    virtual void SetDescriptionLong(const std::string& cardId, const std::string& text) = 0;
    // Status icons (StatusIconFactory) and lasting status effects (StatusEffectFactory: none when
    // visual effects are switched off) of a card, and giving them to its view.
    virtual std::vector<StatusIcon> GetIconsForCard(const CardInstance& card) = 0;
    virtual std::vector<std::string> GetEffectsForCard(const CardInstance& card,
                                                       const GameUser* owner) = 0;
    virtual void SetStatusIcons(const std::string& cardId, std::vector<StatusIcon> icons) = 0;
    virtual void SetStatusEffects(const std::string& cardId, std::vector<std::string> effects) = 0;
    // Effects (BattleEffectsManager). Each queues the played effect's pause as an ActionPause of
    // the controller's battle: at the head of the action list when `insertPause`, else at its end.
    virtual std::optional<PlayedEffect> playEffectAtCardIcon(BattleFlowContext* controller,
                                                             const std::string& effectPath,
                                                             const std::string& cardId,
                                                             CardStatIcon icon, bool insertPause,
                                                             int layer) = 0;
    virtual std::optional<PlayedEffect> playEffectAtWidget(BattleFlowContext* controller,
                                                           const std::string& effectPath,
                                                           BattleWidget widget, bool isPlayer,
                                                           bool insertPause, int layer) = 0;
    // On the card's view, in `layer`; the pause goes to the head.
    virtual std::optional<PlayedEffect> playEffectInCard(BattleFlowContext* controller,
                                                         const std::string& effectPath,
                                                         const std::string& cardId, int layer) = 0;
    // At the target slot, a travelling effect from the source (with an ActionWaitForTargetedVFX
    // at the head of the action list); the pause is queued unless the effect pauses only for the
    // last of a group and this is not the last.
    virtual std::optional<PlayedEffect> playEffectInSlot(
        BattleFlowContext* controller, const std::string& effectPath, const std::string& ownerId,
        const std::shared_ptr<CardSlot>& source, const std::shared_ptr<CardSlot>& target,
        std::optional<int> abilityValue, bool insertPause, int layer, bool isLastFromGroup) = 0;
    // Adds the loads of the card's ability and dissolve effects to the batch.
    virtual void loadEffectsAsync(const CardInstance& card, bool isPlayerOwned,
                                  AssetAsyncLoadOperation& operation) = 0;
    // The upkeep projectiles of the side.
    virtual void showUpkeepVFX(const GameUser& gameUser) = 0;
};

}  // namespace qm
