#pragma once
// What the battle flow asks of the battle screen beyond the rules' needs: a host for the flow's
// frame-driven tasks and the refresh of card views and champion displays after a playback batch.
// The battle screen implements it; tests, benchmarks and headless runs use HeadlessBattleScreen.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/asset_async_load_operation.h"
#include "battle/flow/card_object.h"
#include "battle/rules/state/battle_view_sink.h"
#include "battle/rules/state/game_enums.h"
#include "core/content/json_enum.h"
#include "engine/component.h"

namespace qm {

class AbilityInstance;
class CardInstance;
class BattleMovesController;
struct BattlePendingState;
struct BattleSelectTargetData;
class CardSlot;
class GameMessage;
class GameMessageResult;
class GameOverNotification;
class GameUser;

// --- attacks: sound categories and reach effects ---------------------------------------------

// The category given with a sound effect.
QM_ENUM(SFXCategory, ATTACK = 0, BATTLEFIELD = 1, SPECIAL_ABILITY = 2, UI_GAME = 3, UNDEFINED = 4)

// The parts of a reach effect played on the cards hit, by where they stand from the main target.
struct ReachAttackEffect {
    std::string mainTargetEffect;
    std::string leftTargetEffect;
    std::string rightTargetEffect;
};

class CardInstanceChampion;
class GameUser;

// Draws: the speed of a draw animation.
QM_ENUM(DrawAnimationType, NORMAL = 0, SLOW = 1, FAST = 2)
class BattleFlowContext;
struct ZoomOption;

// --- state and effect actions: layers, widgets, icons and effects ------------------------------

// Drawing layers of the battle screen that the actions name.
struct BattleViewLayer {
    static constexpr int FIELD = 105;
    static constexpr int OVERLAY = 115;
    static constexpr int ABILITY_VFX = 209;
    static constexpr int DRAG_PANEL = 215;
    static constexpr int ABOVE_DRAG_PANEL = 225;
};

// The champion displays of one side.
enum class BattleWidget { MANA_ICON = 0, BLOOD_ICON = 1, CARD_PILE = 2 };

// The stat icons of a card view.
enum class CardStatIcon { ATTACK, HEALTH };

// One status icon of a card view: the attached ability it shows, and where its tooltip opens.
struct StatusIcon {
    std::string abilityId;
    std::string name;
    bool tooltipBelow = false;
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

// Named places where later effects appear.
QM_ENUM(BattleEffectLocation, LAST_CAST_POSITION = 15, LAST_KILLED = 17)

class BattleView : public BattleViewSink {
  public:
    // The component whose tasks carry the command queue's drain and the action playback; none
    // while the screen has no live object.
    virtual engine::Component* taskHost() = 0;

    // Whether a view shows the card of that instance id.
    virtual bool hasCardView(const std::string& cardInstanceId) const = 0;
    // Redraws the status icons and effects of the card's view.
    virtual void refreshCardStatus(const CardInstance& card) = 0;
    // Champion displays of one side: the current mana (no income shown), the blood, the pile size.
    virtual void showChampionMana(bool playerSide, int mana) = 0;
    virtual void showChampionBlood(bool playerSide, int blood) = 0;
    virtual void showPileSize(bool playerSide, int size) = 0;

    // --- attacks ---------------------------------------------------------------------------------
    // The attack of the attacker's card view towards the targets' views: onHit at the moment of
    // impact, then onComplete at the end.
    virtual void StartCardAttackAnimation(const std::string& attackerId,
                                          const std::vector<std::string>& targetIds,
                                          std::function<void()> onHit,
                                          std::function<void()> onComplete) = 0;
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

    // Turns and the end of a battle.
    // A short toast message over the screen.
    virtual void showToast(const std::string& message) = 0;
    // Seconds between the mana and the blood displays of a turn's begin.
    virtual float bloodManaPause() const = 0;
    // Closes the screen's open popups.
    virtual void closePopups() = 0;
    // The battle is over: autoplay and input off, timer hidden, popups gone.
    virtual void gameOver() = 0;
    // The defeat animation of the enemy ("God" or "Minion"), created under the drag panel; calls
    // `onDestroyChampion` when the enemy champion must vanish and `onFinished` at its end.
    virtual void showDefeatAnimation(const std::string& kind, std::function<void()> onFinished,
                                     std::function<void()> onDestroyChampion) = 0;
    // Hides the opponent's champion view.
    virtual void destroyEnemyChampionForAnimation() = 0;
    // Opens the result view (VICTORY or DEFEAT); `onContinue` runs when the player leaves it.
    virtual void openResultView(const std::string& viewType, std::function<void()> onContinue) = 0;
    // Back to the main menu with every view removed (test-driven runs).
    virtual void goToMainAndRemoveAll() = 0;
    // Moves the battle's visual effects to the shared effect cache.
    virtual void moveAllVFXToSharedCache() = 0;
    // The battle's result, from which the result screens read rewards, rank and quest progress.
    virtual void setGameOverNotification(std::shared_ptr<GameOverNotification> notification) = 0;

    // Card play: summons, casts and their play animation. Cards are named by instance id.
    virtual bool isAutoplayActive() const = 0;
    // Whether the card's view is shown on screen (not parked or hidden).
    virtual bool isCardViewOnScreen(const std::string& cardInstanceId) const = 0;
    // A face-down card for the card, from the hand slot of that hand area (or from the drag panel
    // when handSlotIndex < 0), holding the card's view and turned over; false without one.
    virtual bool showPlayCardBack(const CardInstance& card, SlotType handArea,
                                  int handSlotIndex) = 0;
    // The card's view (or its back) onto the drag panel, content moved down, layer DRAG_PANEL.
    virtual void PutCardInDragPanel(const CardInstance& card) = 0;
    // The zoom of the card's back (or view) on the drag panel.
    virtual void SetupBattleZoom(const CardInstance& card, bool cardBack, float zoomTime,
                                 std::function<void()> onComplete) = 0;
    // Takes the view out of its back onto the drag panel, keeping its place, and drops the back.
    virtual void releaseCardFromBack(const CardInstance& card) = 0;
    virtual void showCardDetails(const CardInstance& card, float duration) = 0;
    virtual void hideCardDetails() = 0;
    virtual bool isShowingCardDetails() const = 0;
    // Flies the card's back (or view) to the slot's place at scale 1.
    virtual void ApplyZoomIn(const CardInstance& card, const CardSlot& target, bool cardBack,
                             float zoomTime, std::function<void()> onComplete) = 0;
    // Drops the card back and the zoom copy of the play animation.
    virtual void clearPlayAnimation(const CardInstance& card) = 0;
    // Marks the ally's view in play (no highlight) and the slot's drop zone as no longer flying.
    virtual void markCardViewInPlay(const CardInstance& card, const CardSlot& slot) = 0;
    // The ally's view dropped into its field slot's drop zone on the FIELD layer.
    virtual void PlayDropMinionAnimation(const CardInstance& card, const CardSlot& slot,
                                         SlotType slotType, bool createdNewCard, bool doDrop) = 0;
    virtual void DissolveCard(const CardInstance& card) = 0;
    virtual void destroyCardView(const std::string& cardInstanceId) = 0;
    virtual void playCardSound(const CardInstance& card, const std::string& category) = 0;
    virtual void updateLocationReference(BattleEffectLocation location,
                                         const CardViewPlace& place) = 0;
    // Tells the tutorial that the card was played on the slot.
    virtual void tutorialCardPlayed(const CardInstance& card, const CardSlot& slot) = 0;

    // Card moves (discards, removals, gains, copies, steals, peeks). `playerSide` names the local
    // player's side. Each operation with a callback calls it exactly once.
    // Takes the card's view out of the registry: with `destroyCard` it goes (an ally on the field
    // dissolves first), otherwise it stays on screen for the caller; false without a view.
    virtual bool ClearCardViewByInstanceId(const std::string& id, bool destroyCard) = 0;
    // Moves the card's view into the consumed-card container.
    virtual void SetCardConsumed(const std::string& cardId) = 0;
    // The first card back lying on the drag panel; none without one.
    virtual CardObject getCardBackFromDragPanel() = 0;
    // The card back shown in that slot; none without one.
    virtual CardObject GetBattleCardBack(const CardSlot& slot) = 0;
    // Takes the top card back of a side's pile view and refreshes the pile view.
    virtual CardObject drawCardBackFromPile(bool playerSide) = 0;
    virtual bool hasCardPile(bool playerSide) = 0;
    virtual void refreshCardPile(bool playerSide) = 0;
    virtual bool hasDropZone(const CardSlot& slot) = 0;
    // Parents the object to the drag panel on that layer, keeping its place on screen.
    virtual void putUnderDragPanel(const CardObject& object, int layer) = 0;
    virtual void moveCardContentDown(const CardObject& cardView) = 0;
    // A card back's animation trigger: "banish", "drawn", "turn", "peek", "stopPeeking".
    virtual void playCardBackAnimation(const CardObject& cardBack, const std::string& trigger) = 0;
    virtual void placeAt(const CardObject& object, const CardOrigin& place, float scale) = 0;
    virtual void destroyObject(const CardObject& object) = 0;
    virtual void setCardAlpha(const CardObject& cardView, float alpha) = 0;
    virtual void setZoomEnabled(const CardObject& cardView, bool enabled) = 0;
    virtual void hideEmptyHandSlots(bool playerSide) = 0;
    // A sound of the battlefield category.
    virtual void playSound(const std::string& name) = 0;
    // The immediate discard (the banish for a banished card); calls back at its end.
    virtual void discardImmediate(const CardObject& object, const CardInstance& card,
                                  const AbilityInstance* ability,
                                  std::function<void()> onFinish) = 0;
    // The discard of a hand card's view or card back.
    virtual void discardCard(const CardObject& cardView, const CardInstance& card,
                             const AbilityInstance* ability) = 0;
    virtual void discardCardBack(const CardObject& cardBack, const CardInstance& card,
                                 const AbilityInstance* ability) = 0;
    // The shown-only discard of a protected card; calls back at its end.
    virtual void fakeDiscardCard(const CardObject& object, const CardInstance& card,
                                 const AbilityInstance* ability,
                                 std::function<void()> callback) = 0;
    // A new registered view of the card in that zone, not dropped unless asked.
    virtual CardObject GetNewCard(const CardInstance& card, SlotType slotType, int slotIndex,
                                  bool fullCard, bool doDrop) = 0;
    virtual void playEffectOn(const CardObject& object, const std::string& effectPath,
                              int layer) = 0;
    // Puts the view inside the card back (`replace`: the card back first takes the view's place).
    virtual void putCardInCardBack(const CardObject& cardView, const CardObject& cardBack,
                                   bool replace) = 0;
    // Grows the card in place in the fixed draw time, reporting progress 0..1.
    virtual void ZoomInCard(bool playerSide, const CardObject& cardView,
                            std::function<void()> onComplete, bool scaleByTime,
                            DrawAnimationType animationType,
                            std::function<void(float)> onUpdate) = 0;
    // The spell zoom of an object (the battle settings' spell zoom options, zoom time scaled by
    // the animation speed, drag panel as parent), held `waitTime` seconds.
    virtual void zoomCard(const CardObject& object, float waitTime,
                          std::function<void()> onComplete) = 0;
    // Moves the object to the place at the battle's animation speed.
    virtual void RunAnimation(const CardObject& object, const CardOrigin& destination,
                              std::function<void()> onComplete, float speedOverwrite,
                              float waitTime, bool resetScale) = 0;

    // Flow and controller: the player's moves and hand highlights (the refresh of the available
    // moves is RefreshAvailableActions).
    // Hides the highlights of the player's hand cards and blood abilities.
    virtual void stopHighlight() = 0;
    // Whether a move of the player is pending at the server or waiting for execution.
    virtual bool hasPendingOrWaitingMoves() const = 0;
    // Executes a move as if the player had made it (the screen's move controller).
    virtual void executeGameMessage(std::shared_ptr<GameMessage> message) = 0;
    // Draws. A side's pile view and its void, by `playerSide` (the local player's side).
    virtual bool isVoidActivated(bool playerSide) const = 0;
    virtual bool isVoidOpened(bool playerSide) const = 0;
    // With the side's pile empty: closes the deck holder, then opens the void display.
    virtual void closeCardHolderAndOpenVoid(bool playerSide) = 0;
    // Flies the object from where it stands into the hand slot's drop zone (after 0.3 s with
    // `pause`); calls back at once when there is nothing to move.
    virtual void StartDrawCardAnimation(bool playerSide, const CardObject& card, SlotType slotType,
                                        int slotIndex, std::function<void()> onComplete,
                                        bool scaleByTime, bool pause,
                                        DrawAnimationType animationType) = 0;
    // Drops the card's view into the hand slot's drop zone.
    virtual void dropInHandSlot(const CardObject& cardView, SlotType slotType, int slotIndex) = 0;
    // Parents the object to the hand slot's drop zone, keeping its place on screen.
    virtual void parentToHandSlot(const CardObject& object, SlotType slotType, int slotIndex) = 0;
    // Parents the object to the hand slot's drop zone at unit scale and zero local position; a
    // card view also takes the hand's effects layer and moves its content up.
    virtual void settleInHandSlot(const CardObject& object, SlotType slotType, int slotIndex) = 0;
    // The card back shows its card face up.
    virtual void setCardBackTurned(const CardObject& cardBack) = 0;
    virtual void showStartingCardsSelector(const GameUser& side) = 0;
    // --- state and effect actions ----------------------------------------------------------------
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
    // Champion displays (BattleViewReferences): mana with the income when `income` >= 0 (-1
    // keeps it), blood; for the local player the available moves are refreshed when asked.
    virtual void UpdateChampionMana(const CardInstanceChampion& champion, bool isPlayer, int income,
                                    bool refreshActions) = 0;
    virtual void UpdateChampionBlood(const CardInstanceChampion& champion, bool isPlayer,
                                     bool refreshActions) = 0;
    virtual bool AreBloodAbilitiesHidden(bool isPlayer) const = 0;
    virtual void refreshBloodAbilities(const GameUser& gameUser) = 0;
    // The move controller's refresh of the player's available moves.
    virtual void RefreshAvailableActions() = 0;
    // The begin-turn animation of the side, calling back when done; the upkeep projectiles.
    virtual void showBeginTurn(const GameUser& gameUser, std::function<void()> callback) = 0;
    virtual void showUpkeepVFX(const GameUser& gameUser) = 0;

    // --- equipment, relics and selections
    // ---------------------------------------------------------- Equipment and relics of a champion
    // (both are "equipment" to the screen). The icon of the card in its champion's equipment
    // widget; none without one.
    virtual CardObject GetEquipmentImage(const CardInstance& equipment, bool isPlayer) = 0;
    // The card's ability tooltip beside the field (on the right when asked), placed on its icon at
    // scale 0.7; none when it cannot be made.
    virtual CardObject showEquipmentDetails(const GameUser& gameUser, const CardInstance& equipment,
                                            bool showOnTheRight) = 0;
    // The battle zoom of the tooltip with these options; calls back at its end.
    virtual void zoomEquipmentTooltip(const CardObject& tooltip, const ZoomOption& options,
                                      std::function<void()> onComplete) = 0;
    // Flies the tooltip to the slot's place (zoom scale 0.5, no fade-in); calls back on arrival.
    virtual void flyEquipmentTooltip(const CardObject& tooltip, const CardSlot& target,
                                     float zoomTime, std::function<void()> onComplete) = 0;
    // Moves the tooltip onto the drag panel, drops the zoom copies and fades the tooltip out over
    // `fadeTime` seconds; calls back at the end of the fade.
    virtual void fadeOutEquipmentTooltip(const CardObject& tooltip, float fadeTime,
                                         std::function<void()> onComplete) = 0;
    virtual void hideEquipmentDetails(const CardObject& tooltip) = 0;

    // Starting cards: shows the side's discarded cards being replaced on its selector and calls
    // back (at once without a selector); then the selector is dismissed.
    virtual void selectThreeStartingCards(
        const GameUser& gameUser, const std::vector<std::shared_ptr<CardInstance>>& discardedCards,
        std::function<void()> onSelectionFinished) = 0;
    virtual void hideStartingCardsSelector(const GameUser& gameUser) = 0;
    // Revealed cards: opens the card selector over the side's revealed cards (false without a
    // resolver or a selector). doCardSelection answers false when there is nothing to wait for
    // (no open selector, or the choice was made at once), else calls back when the selector has
    // finished; waitForCardSelection calls back once the selector is done.
    virtual bool selectFromRevealedCards(const GameUser& gameUser) = 0;
    virtual bool doCardSelection(const GameUser& gameUser, std::function<void()> callback) = 0;
    virtual void waitForCardSelection(const GameUser& gameUser, std::function<void()> callback) = 0;
    // Shows the chosen revealed card being taken, then dismisses the card selector.
    virtual void selectRevealedCard(const CardInstance& card, bool isPlayerOwned,
                                    std::function<void()> onSelectionFinished) = 0;
    virtual void hideCardSelector(std::function<void()> onDismissComplete, bool animated) = 0;
    // The second-target selector: shown with its data; whether it still exists.
    virtual void showTargetSelector(const BattleSelectTargetData& data) = 0;
    virtual bool hasTargetSelector() const = 0;

    // --- moves: the view side of the move controller ---------------------------------------------
    // The battle controller hands the screen its move controller; the screen's gestures, the
    // refresh of available actions and executeGameMessage go through it.
    virtual void attachMoveController(BattleMovesController* moves) = 0;
    virtual BattleMovesController* moveController() const = 0;
    // Input state: a target selector is open; the input's current gesture moves an object.
    virtual bool isTargetSelectorOpen() const = 0;
    virtual bool isMovingObject() const = 0;
    // Autoplay switched off when on, and its toggle made non-interactive (the game is over).
    virtual void disableAutoplayToggle() = 0;
    // The attack button: refreshed from the optimistic state (attack, or end turn once attacked
    // with a separate attack), interactive or not, pulsing or not.
    virtual void refreshAttackButton(const BattlePendingState& state) = 0;
    virtual void setAttackButtonInteractable(bool interactable) = 0;
    virtual void setAttackButtonHighlighted(bool highlighted) = 0;
    // Lets the player's hand cards / blood abilities be dragged or not (refused ones show the
    // reason); answers how many are playable.
    virtual int EnableHandCardDragging(bool enable, const BattlePendingState& state) = 0;
    virtual int EnableEquipmentDragging(bool enable, const BattlePendingState& state) = 0;
    // Card gestures.
    virtual void resetAvailableTargets() = 0;
    virtual void highlightValidSlots(const std::string& cardInstanceId) = 0;
    virtual void setCardDragAllowed(const std::string& cardInstanceId, bool allowed) = 0;
    virtual void hideCardHighlight(const std::string& cardInstanceId) = 0;
    // A refused play undone on the view: dissolving stopped, failure animation, the hand slot it
    // was dropped back on shown at once, an ally's content moved back up, hand slot layers.
    virtual void showPlayCardFailed(const CardInstance& card) = 0;
    // Feedback of moves: the ally's view placed at the slot's drop zone; slid to it; a cast card
    // dissolved (calling back at the end); parked hidden in the drag panel; the input told that the
    // card was played with its success animation.
    virtual void placeCardViewAtDropZone(const CardInstance& card, const CardSlot& slot) = 0;
    virtual void SlideMinionToSlot(const CardInstance& card, const CardSlot& slot) = 0;
    virtual void dissolvePlayedCard(const CardInstance& card, std::function<void()> onFinish) = 0;
    virtual void parkCardView(const CardInstance& card) = 0;
    virtual void showCardPlayed(const CardInstance& card) = 0;
    // The revealed-card selector: open; marked finished and no longer waiting.
    virtual bool isCardSelectorOpen() const = 0;
    virtual void finishCardSelector() = 0;
    // Queues the showing of the target selector at the head of the command queue and kicks it.
    virtual void insertShowTargetSelectorAction(std::shared_ptr<BattleSelectTargetData> data) = 0;
    // Server results: the battle stopped for a surrender (actions and commands stopped, the move
    // number set just before the result's unless it is the next one); the end of the turn
    // confirmed.
    virtual void interruptGameOnSurrender(const GameMessageResult& result) = 0;
    virtual void onEndTurnReceivedFromGameServer() = 0;
};

// Shows nothing; every card has a view unless listed in `missingCardViews`; remembers the last
// displays and counts refreshes.
class HeadlessBattleScreen : public BattleView {
  public:
    explicit HeadlessBattleScreen(engine::Component* host = nullptr) : host_(host) {}

    std::vector<const GameLogEntry*> logEntries;
    std::vector<std::string> effectsPlayed;
    std::vector<std::string> missingCardViews;
    std::vector<std::string> refreshedCards;
    std::map<bool, int> mana, blood, pileSize;
    int hitsShown = 0;
    // Every view operation with a completion callback, as "operation(arguments)", in call order.
    std::vector<std::string> calls;
    // Frames between such an operation and its callback; 0 calls back inside the operation.
    int callbackDelayFrames = 0;

    // Records the call and completes it: at once, or `callbackDelayFrames` frames later on the task
    // host (at once without a host).
    void completeCall(std::string call, std::function<void()> onComplete);

    void setTaskHost(engine::Component* host) { host_ = host; }
    engine::Component* taskHost() override { return host_; }

    void onLogEntryAdded(const GameLogEntry& entry) override { logEntries.push_back(&entry); }
    std::optional<CardViewPlace> cardViewPlace(const std::string&) const override {
        return std::nullopt;
    }
    std::optional<ViewPoint> equipmentWidgetPosition(const std::string&) const override {
        return ViewPoint{};
    }
    void loadEffects(const CardInstance&, bool) override {}
    void showDamageHit(int amount, const CardSlot&) override {
        ++hitsShown;
        damageHits.push_back(amount);
    }
    std::vector<int> damageHits;
    void playEffectAtPosition(const std::string& effectPath, const ViewPoint&, int) override {
        effectsPlayed.push_back(effectPath);
    }

    bool hasCardView(const std::string& id) const override;
    void refreshCardStatus(const CardInstance& card) override;
    void showChampionMana(bool playerSide, int value) override { mana[playerSide] = value; }
    void showChampionBlood(bool playerSide, int value) override { blood[playerSide] = value; }
    void showPileSize(bool playerSide, int size) override { pileSize[playerSide] = size; }

    // --- attacks ---------------------------------------------------------------------------------
    // Each call as "operation(arguments)" in call order; the effects that are reach effects.
    std::vector<std::string> attackCalls;
    std::map<std::string, ReachAttackEffect> reachEffects;
    // The animation calls onHit at once and completes like the other completion calls.
    void StartCardAttackAnimation(const std::string& attackerId,
                                  const std::vector<std::string>& targetIds,
                                  std::function<void()> onHit,
                                  std::function<void()> onComplete) override;
    void playEffectPointingTowards(const std::string& effectPath, const std::string& cardId,
                                   const std::string& towardsCardId, int layer) override;
    std::optional<ReachAttackEffect> reachAttackEffect(
        const std::string& effectPath) const override;
    void playReachTargetEffect(const std::string& effectPath, const std::string& ownerId,
                               const CardSlot& target, int layer, bool attackerIsPlayer) override;
    void PlaySFXClip(const std::string& clipName, SFXCategory category) override;

    // Turns and the end of a battle: each call recorded in `calls`, toasts also in `toasts`.
    std::vector<std::string> toasts;
    float bloodManaPauseSeconds = 0.5f;
    // The continue action of the last result view opened.
    std::function<void()> resultViewContinue;
    void showToast(const std::string& message) override;
    float bloodManaPause() const override { return bloodManaPauseSeconds; }
    void closePopups() override { calls.push_back("closePopups()"); }
    void gameOver() override { calls.push_back("gameOver()"); }
    void showDefeatAnimation(const std::string& kind, std::function<void()> onFinished,
                             std::function<void()> onDestroyChampion) override;
    void destroyEnemyChampionForAnimation() override {
        calls.push_back("destroyEnemyChampionForAnimation()");
    }
    void openResultView(const std::string& viewType, std::function<void()> onContinue) override;
    void goToMainAndRemoveAll() override { calls.push_back("goToMainAndRemoveAll()"); }
    void moveAllVFXToSharedCache() override { calls.push_back("moveAllVFXToSharedCache()"); }
    std::shared_ptr<GameOverNotification> gameOverNotification;
    void setGameOverNotification(std::shared_ptr<GameOverNotification> notification) override {
        calls.push_back("setGameOverNotification()");
        gameOverNotification = std::move(notification);
    }

    // Card play. Every operation goes into `calls`.
    bool autoplay = false;
    bool detailsShown = false;  // details held open (by the player)
    std::vector<std::string> offScreenCardViews;
    std::map<BattleEffectLocation, CardViewPlace> effectLocations;
    bool isAutoplayActive() const override { return autoplay; }
    bool isCardViewOnScreen(const std::string& id) const override;
    bool showPlayCardBack(const CardInstance& card, SlotType handArea, int handSlotIndex) override;
    void PutCardInDragPanel(const CardInstance& card) override;
    void SetupBattleZoom(const CardInstance& card, bool cardBack, float zoomTime,
                         std::function<void()> onComplete) override;
    void releaseCardFromBack(const CardInstance& card) override;
    void showCardDetails(const CardInstance& card, float duration) override;
    void hideCardDetails() override;
    bool isShowingCardDetails() const override { return detailsShown; }
    void ApplyZoomIn(const CardInstance& card, const CardSlot& target, bool cardBack,
                     float zoomTime, std::function<void()> onComplete) override;
    void clearPlayAnimation(const CardInstance& card) override;
    void markCardViewInPlay(const CardInstance& card, const CardSlot& slot) override;
    void PlayDropMinionAnimation(const CardInstance& card, const CardSlot& slot, SlotType slotType,
                                 bool createdNewCard, bool doDrop) override;
    void DissolveCard(const CardInstance& card) override;
    void destroyCardView(const std::string& id) override;
    void playCardSound(const CardInstance& card, const std::string& category) override;
    void updateLocationReference(BattleEffectLocation location,
                                 const CardViewPlace& place) override;
    void tutorialCardPlayed(const CardInstance& card, const CardSlot& slot) override;

    // Card moves: every operation is written into `calls`. Card backs stand in every slot that
    // holds a card unless the slot is listed; a pile view exists for a side unless listed.
    std::vector<std::string> slotsWithoutCardBack;
    std::vector<bool> sidesWithoutPile;
    bool cardBackOnDragPanel = false;
    bool ClearCardViewByInstanceId(const std::string& id, bool destroyCard) override;
    void SetCardConsumed(const std::string& cardId) override;
    CardObject getCardBackFromDragPanel() override;
    CardObject GetBattleCardBack(const CardSlot& slot) override;
    CardObject drawCardBackFromPile(bool playerSide) override;
    bool hasCardPile(bool playerSide) override;
    void refreshCardPile(bool playerSide) override;
    bool hasDropZone(const CardSlot&) override { return true; }
    void putUnderDragPanel(const CardObject& object, int layer) override;
    void moveCardContentDown(const CardObject& cardView) override;
    void playCardBackAnimation(const CardObject& cardBack, const std::string& trigger) override;
    void placeAt(const CardObject& object, const CardOrigin& place, float scale) override;
    void destroyObject(const CardObject& object) override;
    void setCardAlpha(const CardObject& cardView, float alpha) override;
    void setZoomEnabled(const CardObject& cardView, bool enabled) override;
    void hideEmptyHandSlots(bool playerSide) override;
    void playSound(const std::string& name) override;
    void discardImmediate(const CardObject& object, const CardInstance& card,
                          const AbilityInstance* ability, std::function<void()> onFinish) override;
    void discardCard(const CardObject& cardView, const CardInstance& card,
                     const AbilityInstance* ability) override;
    void discardCardBack(const CardObject& cardBack, const CardInstance& card,
                         const AbilityInstance* ability) override;
    void fakeDiscardCard(const CardObject& object, const CardInstance& card,
                         const AbilityInstance* ability, std::function<void()> callback) override;
    CardObject GetNewCard(const CardInstance& card, SlotType slotType, int slotIndex, bool fullCard,
                          bool doDrop) override;
    void playEffectOn(const CardObject& object, const std::string& effectPath, int layer) override;
    void putCardInCardBack(const CardObject& cardView, const CardObject& cardBack,
                           bool replace) override;
    void ZoomInCard(bool playerSide, const CardObject& cardView, std::function<void()> onComplete,
                    bool scaleByTime, DrawAnimationType animationType,
                    std::function<void(float)> onUpdate) override;
    void zoomCard(const CardObject& object, float waitTime,
                  std::function<void()> onComplete) override;
    void RunAnimation(const CardObject& object, const CardOrigin& destination,
                      std::function<void()> onComplete, float speedOverwrite, float waitTime,
                      bool resetScale) override;

    // Flow and controller.
    int availableActionsRefreshes = 0;
    int highlightStops = 0;
    bool pendingMoves = false;
    std::vector<std::shared_ptr<GameMessage>> executedMessages;
    void stopHighlight() override { ++highlightStops; }
    // Set `pendingMoves` or the attached move controller's moves; messages are recorded, then made
    // through the attached move controller.
    bool hasPendingOrWaitingMoves() const override;
    void executeGameMessage(std::shared_ptr<GameMessage> message) override;
    // Draws: every operation is written into `calls`; the void opens at once unless
    // `voidOpensOnRequest` is cleared.
    std::map<bool, bool> voidActivated, voidOpened;
    bool voidOpensOnRequest = true;
    bool isVoidActivated(bool playerSide) const override;
    bool isVoidOpened(bool playerSide) const override;
    void closeCardHolderAndOpenVoid(bool playerSide) override;
    void StartDrawCardAnimation(bool playerSide, const CardObject& card, SlotType slotType,
                                int slotIndex, std::function<void()> onComplete, bool scaleByTime,
                                bool pause, DrawAnimationType animationType) override;
    void dropInHandSlot(const CardObject& cardView, SlotType slotType, int slotIndex) override;
    void parentToHandSlot(const CardObject& object, SlotType slotType, int slotIndex) override;
    void settleInHandSlot(const CardObject& object, SlotType slotType, int slotIndex) override;
    void setCardBackTurned(const CardObject& cardBack) override;
    void showStartingCardsSelector(const GameUser& side) override;
    // --- state and effect actions ----------------------------------------------------------------
    // Effects the headless manager knows: their pause, whether a group pauses only for its last,
    // and whether they travel (reaching their target when `reachTarget` is called on them, or at
    // once when `travelsInstantly`).
    struct EffectSpec {
        float pause = 0;
        bool onlyPauseForLast = false;
        bool travelling = false;
    };
    std::map<std::string, EffectSpec> effectCatalogue;
    bool travelsInstantly = false;
    std::vector<std::shared_ptr<TargetedBattleEffect>> travellingEffects;
    // Each effect call as "operation(arguments)", in call order.
    std::vector<std::string> effectCalls;
    // Card views without their stats part, the layer of each view (FIELD unless set).
    std::vector<std::string> viewsWithoutStats;
    std::map<std::string, int> cardLayers;
    std::map<std::string, int> shownStrength, shownHealth, shownShield, shownManaCost;
    std::map<std::string, std::string> shownDescription;
    std::map<std::string, std::vector<StatusIcon>> statusIcons;
    std::map<std::string, std::vector<std::string>> statusEffects;
    bool visualEffectsEnabled = true;
    std::map<bool, int> manaIncome;
    std::map<bool, bool> bloodAbilitiesHidden;
    std::vector<std::int64_t> bloodAbilityRefreshes;
    std::vector<std::int64_t> upkeepShown;
    // Loads the headless loader added; finished at once unless `effectLoadsFinishAtOnce` is off.
    std::vector<std::shared_ptr<AssetAsyncLoadOperation::AsyncAsset>> effectLoads;
    bool effectLoadsFinishAtOnce = true;

    bool cardViewHasStats(const std::string& cardId) const override;
    int cardViewLayer(const std::string& cardId) const override;
    void SetStrength(const std::string& cardId, int value) override {
        shownStrength[cardId] = value;
    }
    void SetHealth(const std::string& cardId, int value) override { shownHealth[cardId] = value; }
    void SetShield(const std::string& cardId, int value) override { shownShield[cardId] = value; }
    void SetManaCost(const std::string& cardId, int value) override {
        shownManaCost[cardId] = value;
    }
    void SetDescriptionLong(const std::string& cardId, const std::string& text) override {
        shownDescription[cardId] = text;
    }
    // One icon per attached ability; effects named after the card's lasting flags.
    std::vector<StatusIcon> GetIconsForCard(const CardInstance& card) override;
    std::vector<std::string> GetEffectsForCard(const CardInstance& card,
                                               const GameUser* owner) override;
    void SetStatusIcons(const std::string& cardId, std::vector<StatusIcon> icons) override {
        statusIcons[cardId] = std::move(icons);
    }
    void SetStatusEffects(const std::string& cardId, std::vector<std::string> effects) override {
        statusEffects[cardId] = std::move(effects);
    }
    std::optional<PlayedEffect> playEffectAtCardIcon(BattleFlowContext* controller,
                                                     const std::string& effectPath,
                                                     const std::string& cardId, CardStatIcon icon,
                                                     bool insertPause, int layer) override;
    std::optional<PlayedEffect> playEffectAtWidget(BattleFlowContext* controller,
                                                   const std::string& effectPath,
                                                   BattleWidget widget, bool isPlayer,
                                                   bool insertPause, int layer) override;
    std::optional<PlayedEffect> playEffectInCard(BattleFlowContext* controller,
                                                 const std::string& effectPath,
                                                 const std::string& cardId, int layer) override;
    std::optional<PlayedEffect> playEffectInSlot(BattleFlowContext* controller,
                                                 const std::string& effectPath,
                                                 const std::string& ownerId,
                                                 const std::shared_ptr<CardSlot>& source,
                                                 const std::shared_ptr<CardSlot>& target,
                                                 std::optional<int> abilityValue, bool insertPause,
                                                 int layer, bool isLastFromGroup) override;
    void loadEffectsAsync(const CardInstance& card, bool isPlayerOwned,
                          AssetAsyncLoadOperation& operation) override;
    void UpdateChampionMana(const CardInstanceChampion& champion, bool isPlayer, int income,
                            bool refreshActions) override;
    void UpdateChampionBlood(const CardInstanceChampion& champion, bool isPlayer,
                             bool refreshActions) override;
    bool AreBloodAbilitiesHidden(bool isPlayer) const override;
    void refreshBloodAbilities(const GameUser& gameUser) override;
    // Counted, then forwarded to the attached move controller.
    void RefreshAvailableActions() override;
    void showBeginTurn(const GameUser& gameUser, std::function<void()> callback) override;
    void showUpkeepVFX(const GameUser& gameUser) override;

    // --- equipment, relics and selections --------------------------------------------------------
    // Every operation goes into `calls`. Equipment and relics have an icon unless listed.
    std::vector<std::string> missingEquipmentImages;
    CardObject GetEquipmentImage(const CardInstance& equipment, bool isPlayer) override;
    CardObject showEquipmentDetails(const GameUser& gameUser, const CardInstance& equipment,
                                    bool showOnTheRight) override;
    void zoomEquipmentTooltip(const CardObject& tooltip, const ZoomOption& options,
                              std::function<void()> onComplete) override;
    void flyEquipmentTooltip(const CardObject& tooltip, const CardSlot& target, float zoomTime,
                             std::function<void()> onComplete) override;
    void fadeOutEquipmentTooltip(const CardObject& tooltip, float fadeTime,
                                 std::function<void()> onComplete) override;
    void hideEquipmentDetails(const CardObject& tooltip) override;

    // Selections without a human. A choice of a computer-controlled side (not the local player in
    // a battle on the local engine, or the local player under autoplay) is asked of that side's
    // Opponent; a choice it does not make, and every other side's choice, is asked of
    // `startingCardsChooser` / `revealedCardChooser`; without an answer the default stands: keep
    // all starting cards, take the first revealed card. The answer is made at once as a
    // SELECT_STARTING_CARDS / SELECT_SPELL move through the battle's move controller (which runs it
    // as soon as the command queue is idle or waiting for a selection), so a headless battle never
    // waits for a human. A revealed-card choice that no queued wait asks for is answered once the
    // queue settles (with a task host). The remote player's choices in a battle played through the
    // server are never answered here: they arrive as results. The battle asked is
    // GameEngine::battleController.
    // Cleared by a server peer: the local player's choices then wait for moves from its client.
    bool answersLocalPlayer = true;
    // The cards to discard, among the side's starting cards (its first three pile cards).
    std::function<std::vector<std::shared_ptr<CardInstance>>(const GameUser&)> startingCardsChooser;
    // The revealed card to take, one of the side's revealed cards; none for the default.
    std::function<std::shared_ptr<CardInstance>(const GameUser&)> revealedCardChooser;
    // The choices made, in order, as the moves that carried them.
    std::vector<std::shared_ptr<GameMessage>> selectionMoves;
    // Whether a side's card selector is open (by user id).
    std::map<std::int64_t, bool> selectorOpenFor;
    // A target selector stays shown while this is set (never by the screen itself).
    bool targetSelectorShown = false;
    void selectThreeStartingCards(const GameUser& gameUser,
                                  const std::vector<std::shared_ptr<CardInstance>>& discardedCards,
                                  std::function<void()> onSelectionFinished) override;
    void hideStartingCardsSelector(const GameUser& gameUser) override;
    bool selectFromRevealedCards(const GameUser& gameUser) override;
    bool doCardSelection(const GameUser& gameUser, std::function<void()> callback) override;
    void waitForCardSelection(const GameUser& gameUser, std::function<void()> callback) override;
    void selectRevealedCard(const CardInstance& card, bool isPlayerOwned,
                            std::function<void()> onSelectionFinished) override;
    void hideCardSelector(std::function<void()> onDismissComplete, bool animated) override;
    void showTargetSelector(const BattleSelectTargetData& data) override;
    bool hasTargetSelector() const override { return targetSelectorShown; }

    // --- moves: each call recorded in `moveCalls` as "operation(arguments)" ---------------------
    std::vector<std::string> moveCalls;
    bool targetSelectorOpen = false;
    bool movingObject = false;
    bool cardSelectorOpen = false;
    // What the drag enabling answers: the playable hand cards and blood abilities.
    int playableHandCards = 0;
    int usableBloodAbilities = 0;
    bool attackButtonInteractable = false;
    bool attackButtonHighlighted = false;
    std::vector<std::shared_ptr<BattleSelectTargetData>> targetSelections;
    // Kept with the controller's life token: a battle controller gone leaves no move controller.
    void attachMoveController(BattleMovesController* moves) override;
    BattleMovesController* moveController() const override;
    bool isTargetSelectorOpen() const override { return targetSelectorOpen; }
    bool isMovingObject() const override { return movingObject; }
    void disableAutoplayToggle() override { moveCalls.push_back("disableAutoplayToggle()"); }
    void refreshAttackButton(const BattlePendingState& state) override;
    void setAttackButtonInteractable(bool interactable) override {
        attackButtonInteractable = interactable;
    }
    void setAttackButtonHighlighted(bool highlighted) override {
        attackButtonHighlighted = highlighted;
    }
    int EnableHandCardDragging(bool enable, const BattlePendingState& state) override;
    int EnableEquipmentDragging(bool enable, const BattlePendingState& state) override;
    void resetAvailableTargets() override { moveCalls.push_back("resetAvailableTargets()"); }
    void highlightValidSlots(const std::string& cardInstanceId) override;
    void setCardDragAllowed(const std::string& cardInstanceId, bool allowed) override;
    void hideCardHighlight(const std::string& cardInstanceId) override;
    void showPlayCardFailed(const CardInstance& card) override;
    void placeCardViewAtDropZone(const CardInstance& card, const CardSlot& slot) override;
    void SlideMinionToSlot(const CardInstance& card, const CardSlot& slot) override;
    void dissolvePlayedCard(const CardInstance& card, std::function<void()> onFinish) override;
    void parkCardView(const CardInstance& card) override;
    void showCardPlayed(const CardInstance& card) override;
    bool isCardSelectorOpen() const override { return cardSelectorOpen; }
    void finishCardSelector() override;
    void insertShowTargetSelectorAction(std::shared_ptr<BattleSelectTargetData> data) override;
    void interruptGameOnSurrender(const GameMessageResult& result) override;
    void onEndTurnReceivedFromGameServer() override {
        moveCalls.push_back("onEndTurnReceivedFromGameServer()");
    }

  private:
    BattleMovesController* moves_ = nullptr;
    std::weak_ptr<bool> movesAlive_;

    // The side's choice as a move (see the selections above), executed at once.
    void answerStartingCards(const GameUser& gameUser);
    void answerRevealedCard(const GameUser& gameUser);
    void executeSelection(std::shared_ptr<GameMessage> move);

    // Records the effect, reads its pause from the catalogue and queues the pause when asked.
    std::optional<PlayedEffect> playHeadlessEffect(BattleFlowContext* controller,
                                                   const std::string& effectPath, std::string call,
                                                   bool queuePause, bool pauseAtHead);

    engine::Component* host_;
};

}  // namespace qm

namespace qm {

// A bare component for hosting the flow's tasks where no battle screen object exists.
class FlowTaskHost final : public engine::Component {};

}  // namespace qm
