#pragma once
// The battle screen (view BATTLE, template "Battlefield View"): the component on the screen's
// root that the flow animates through. Its life:
//   created      the template built the board; create() reads the session's battle state, runs
//                onInit of refs.components in order, builds both champions' views and the HUD
//   first frame  start(): a local battle starts now (one controller, "battleStarted" sent once);
//                a remote one waits for the start check
//   started      startBattle(): the controller is created and init, then onBattleStarted of
//                refs.components in order; never a second controller
//   game over    gameOver(), once, from the controller
//   exited       exitBattleAbruptly(): the leave popup, shown once
// Operations the board, the card views and the HUD own are done here on the object tree; the rest
// complete as the headless screen completes them (at once, same answers) until their screens
// arrive. Presentation randomness draws from the engine's presentation source, never from the
// battle's.
// Main thread only; no exception leaves a callback or a frame step.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/messages/game_message.h"
#include "battle/flow/moves/battle_view_component.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "engine/component.h"
#include "engine/object.h"
#include "battle/view/board/battle_card_backs.h"
#include "ui/card_battle_view.h"

namespace qm {

namespace engine {
class GameObject;
}
class BattleController;
class BattleServerLink;
class CardPile;
class BattleDraggable;
class BattleInputManager;
class BattleDropZone;
class BattleViewCards;
class BattleViewReferences;
class BattleViewSlots;
class CardBattleRefs;
class CardInstanceAttack;
class GameInstance;
class HandView;
class ServerBattleDuties;

class BattleScreen : public engine::Component, public HeadlessBattleScreen, public CardBattleView {
  public:
    static constexpr float GAME_FINISHED_WAIT_PERIOD = 5;
    static constexpr const char* TEMPLATE = "Battlefield View";
    // Posted by the battle settings panel when the effects setting changes.
    static constexpr std::string_view VFX_SETTINGS_CHANGED = "VFX_SETTINGS_CHANGED";

    BattleScreen();
    ~BattleScreen() override;

    // The screen present, or none outside a battle.
    static BattleScreen* find();

    // The road into and out of a battle, installed by the battle session; where one is absent
    // the screen completes the call as the headless screen does.
    struct SessionHooks {
        std::function<void(BattleScreen&, const GameUser&, std::function<void()>)> showBeginTurn;
        std::function<void(const std::string& viewType, std::function<void()> onContinue)>
            openResultView;
        std::function<void(std::shared_ptr<GameOverNotification>)> setGameOverNotification;
        std::function<void(const CardInstance&, bool isPlayerOwned, AssetAsyncLoadOperation&)>
            loadEffectsAsync;
        std::function<void(BattleScreen&, const std::string& kind, std::function<void()> onFinished,
                           std::function<void()> onDestroyChampion)>
            showDefeatAnimation;
    };
    static inline SessionHooks sessionHooks;
    // The cheat panel's set-up, hidden, once the names are set (the developer tools add the panel,
    // which removes itself); without the tools there is no panel.
    static inline std::function<void(BattleScreen&, bool visible)> initCheatsPanel;

    engine::Ref<BattleViewReferences> refs;
    engine::Ref<BattleViewCards> cards;
    engine::Ref<BattleViewSlots> slots;
    std::shared_ptr<GameInstance> gameInstance;
    // None until the battle starts, then never replaced.
    BattleController* battleController = nullptr;
    bool exitedBattle = false;
    // Whether the battle runs through the server; read from the session's battle info.
    bool remoteBattle = false;
    // Cleared when a runner owns the battle controller (the simulator); it hands the controller
    // over with adoptBattle once the battle has started.
    bool ownsBattle = true;
    // What the screen was asked to show that its later parts will draw: effects sent from one
    // object to another, the leave popup.
    struct EffectFlight {
        std::string path;
        std::string target;
        std::string source;
        int layer = 0;
    };
    std::vector<EffectFlight> effectFlights;
    // The card backs handed to the flow, by name.
    BattleCardBacks cardBacks;

    // Life.
    // The screen's creation: the battle state from the session (or `instance`), the components'
    // onInit, the champions and the HUD.
    void create(std::shared_ptr<GameInstance> instance = nullptr);
    void start() override;
    void update() override;
    void onDestroy() override;
    void startBattle();
    void adoptBattle(BattleController& controller);
    void onRemoteBattleStarted() { startBattle(); }
    bool isBattleStarted() const { return battleController != nullptr; }
    bool isInLocalGame() const;
    bool isGameOver() const;
    void exitBattleAbruptly(const std::optional<std::string>& message);
    void destroyPopups();
    void onClickSurrender();
    // The back key: the input's gesture first (a target choice ends), else the surrender question.
    void onBackButtonPressed();
    // The settings button: the battle settings popup, never while a card is dragged; the input
    // holds still while it shows.
    void showSettings();
    void willHideSettings();
    // Developer command: with "start" second, both sides' turn-start abilities run again.
    void runTrigger(const std::vector<std::string>& parameters);
    bool listenToButtonClicks() const;
    void OnClickAttackButton();
    void OnClickEndTurnButton();
    void ExecuteButtonCallback(GameMessageType messageType);
    void AutoPlayButtonCallback(bool isOn);
    void refreshMoves() { RefreshAvailableActions(); }
    // Sounds: recorded as the headless screen records them, then played by the client's audio.
    void PlaySFXClip(const std::string& clipName, SFXCategory category) override;
    void playSound(const std::string& name) override;
    static void playBattleSound(const std::string& clipName, SFXCategory category);
    // The settings popup (`settings`) or the surrender question closed: the open card selector
    // and the player's starting-card selector are told.
    void onPopupOverSelectorsClosed(bool settings);
    // The event bus. A remote timer reset goes to the server battle's timers, which observe it
    // themselves; a closed connection of a remote battle to its duties.
    void onReconnectToGameFailed(const std::any&);
    void onBattleFinishedAbruptly(const std::any&);
    void onWSClose(const std::any&);
    void onVFXSettingsChanged(const std::any&);
    // The registry told the input that a view went.
    void onCardViewRemoved(CardBattleRefs& view);
    void playEffectFromTo(const std::string& path, engine::GameObject& target,
                          engine::GameObject* source, int layer);

    // Set-up of the board (also used when a champion view is missing later).
    void SetupChampions();
    // A tutorial configuration may hide both sides' blood abilities from the start.
    void setupTutorial();
    void SetChampion(bool isPlayer);
    // The view's draggable wired to the move controller by the card's kind.
    void wireCardDraggable(CardBattleRefs& view, bool fullCard);

    // --- the flow's interface, as far as the board, the card views and the HUD go ---------------
    bool hasCardView(const std::string& id) const override;
    // Its views are its own, not the headless screen's list of missing ones.
    BoardSyncMemo* boardSyncMemo() override { return nullptr; }
    // Its widgets also change by the champions' animations, so every value is shown again.
    void leaveShown(bool, SideDisplay&) const override {}
    CardObject GetNewCard(const CardInstance& card, SlotType slotType, int slotIndex, bool fullCard,
                          bool doDrop) override;
    bool ClearCardViewByInstanceId(const std::string& id, bool destroyCard) override;
    void destroyCardView(const std::string& id) override;
    void SetCardConsumed(const std::string& cardId) override;
    void PutCardInDragPanel(const CardInstance& card) override;
    bool hasDropZone(const CardSlot& slot) override;
    std::optional<CardViewPlace> cardViewPlace(const std::string& cardInstanceId) const override;
    void showChampionMana(bool playerSide, int value) override;
    void showChampionBlood(bool playerSide, int value) override;
    void showPileSize(bool playerSide, int size) override;
    float bloodManaPause() const override;
    void UpdateChampionMana(const CardInstanceChampion& champion, bool isPlayer, int income,
                            bool refreshActions) override;
    void UpdateChampionBlood(const CardInstanceChampion& champion, bool isPlayer,
                             bool refreshActions) override;
    bool AreBloodAbilitiesHidden(bool isPlayer) const override;
    void refreshBloodAbilities(const GameUser& gameUser) override;
    void showUpkeepVFX(const GameUser& gameUser) override;
    int EnableHandCardDragging(bool enable, const BattlePendingState& state) override;
    int EnableEquipmentDragging(bool enable, const BattlePendingState& state) override;
    void highlightValidSlots(const std::string& cardInstanceId) override;
    void resetAvailableTargets() override;
    void stopHighlight() override;
    void setCardDragAllowed(const std::string& cardInstanceId, bool allowed) override;
    void hideCardHighlight(const std::string& cardInstanceId) override;
    void gameOver() override;
    // The input: a drag counts as moving an object; the end of the turn ends a drag; a played
    // card's view leaves the current gesture.
    bool isMovingObject() const override;
    // Through the shell's toast when there is one, else recorded as it would be.
    void showToast(const std::string& message) override;
    void onEndTurnReceivedFromGameServer() override;
    void showCardPlayed(const CardInstance& card) override;
    void showBeginTurn(const GameUser& gameUser, std::function<void()> callback) override;
    void openResultView(const std::string& viewType, std::function<void()> onContinue) override;
    void setGameOverNotification(std::shared_ptr<GameOverNotification> notification) override;
    void loadEffectsAsync(const CardInstance& card, bool isPlayerOwned,
                          AssetAsyncLoadOperation& operation) override;
    void showDefeatAnimation(const std::string& kind, std::function<void()> onFinished,
                             std::function<void()> onDestroyChampion) override;
    void closePopups() override { destroyPopups(); }
    void destroyEnemyChampionForAnimation() override;
    void interruptGameOnSurrender(const GameMessageResult& result) override;
    void hideEmptyHandSlots(bool playerSide) override;
    // Piles and card backs.
    CardObject drawCardBackFromPile(bool playerSide) override;
    bool hasCardPile(bool playerSide) override;
    void refreshCardPile(bool playerSide) override;
    bool isVoidActivated(bool playerSide) const override;
    bool isVoidOpened(bool playerSide) const override;
    void closeCardHolderAndOpenVoid(bool playerSide) override;
    void playCardBackAnimation(const CardObject& cardBack, const std::string& trigger) override;
    void setCardBackTurned(const CardObject& cardBack) override;
    CardObject GetBattleCardBack(const CardSlot& slot) override;
    CardObject getCardBackFromDragPanel() override;
    // Placing card views and card backs (battle_screen_moves.cpp).
    void putCardInCardBack(const CardObject& cardView, const CardObject& cardBack,
                           bool replace) override;
    void dropInHandSlot(const CardObject& cardView, SlotType slotType, int slotIndex) override;
    void parentToHandSlot(const CardObject& object, SlotType slotType, int slotIndex) override;
    void settleInHandSlot(const CardObject& object, SlotType slotType, int slotIndex) override;
    void placeAt(const CardObject& object, const CardOrigin& place, float scale) override;
    void setCardAlpha(const CardObject& cardView, float alpha) override;
    void setZoomEnabled(const CardObject& cardView, bool enabled) override;
    void putUnderDragPanel(const CardObject& object, int layer) override;
    void moveCardContentDown(const CardObject& cardView) override;
    void destroyObject(const CardObject& object) override;
    // The equipment use shown on the board's equipment panel (board/battle_screen_equipment.cpp).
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
    // The attack button.
    void refreshAttackButton(const BattlePendingState& state) override;
    void setAttackButtonInteractable(bool interactable) override;
    void setAttackButtonHighlighted(bool highlighted) override;

    // --- effects and card movement (effects/battle_screen_effects.cpp) ---------------------------
    // Each goes through the effects manager and the card animations when the screen has them and
    // the objects exist; otherwise it completes as the headless screen does. Every call is still
    // recorded as the headless screen records it.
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
    void playEffectPointingTowards(const std::string& effectPath, const std::string& cardId,
                                   const std::string& towardsCardId, int layer) override;
    // The parts of the reach effect the attack has just played in its card (the headless
    // table's first); none when the path's effect in use is no reach effect.
    std::optional<ReachAttackEffect> reachAttackEffect(
        const std::string& effectPath) const override;
    void playReachTargetEffect(const std::string& effectPath, const std::string& ownerId,
                               const CardSlot& target, int layer, bool attackerIsPlayer) override;
    void playEffectOn(const CardObject& object, const std::string& effectPath, int layer) override;
    void showDamageHit(int amount, const CardSlot& slot) override;
    void discardImmediate(const CardObject& object, const CardInstance& card,
                          const AbilityInstance* ability, std::function<void()> onFinish) override;
    void discardCard(const CardObject& cardView, const CardInstance& card,
                     const AbilityInstance* ability) override;
    void discardCardBack(const CardObject& cardBack, const CardInstance& card,
                         const AbilityInstance* ability) override;
    void fakeDiscardCard(const CardObject& object, const CardInstance& card,
                         const AbilityInstance* ability, std::function<void()> callback) override;
    void updateLocationReference(BattleEffectLocation location,
                                 const CardViewPlace& place) override;
    void moveAllVFXToSharedCache() override;
    void StartCardAttackAnimation(const std::string& attackerId,
                                  const std::vector<std::string>& targetIds,
                                  std::function<void()> onHit,
                                  std::function<void()> onComplete) override;
    void RunAnimation(const CardObject& object, const CardOrigin& destination,
                      std::function<void()> onComplete, float speedOverwrite, float waitTime,
                      bool resetScale) override;
    void ZoomInCard(bool playerSide, const CardObject& cardView, std::function<void()> onComplete,
                    bool scaleByTime, DrawAnimationType animationType,
                    std::function<void(float)> onUpdate) override;
    void StartDrawCardAnimation(bool playerSide, const CardObject& card, SlotType slotType,
                                int slotIndex, std::function<void()> onComplete, bool scaleByTime,
                                bool pause, DrawAnimationType animationType) override;
    void PlayDropMinionAnimation(const CardInstance& card, const CardSlot& slot, SlotType slotType,
                                 bool createdNewCard, bool doDrop) override;
    void SlideMinionToSlot(const CardInstance& card, const CardSlot& slot) override;
    // The card-details overlay (BattleCardFader) over the card's view.
    void showCardDetails(const CardInstance& card, float duration) override;
    void hideCardDetails() override;
    bool isShowingCardDetails() const override;
    // The screen object of a card view or of a card back handed out; none when missing.
    engine::GameObject* objectOf(const CardObject& object) const;
    CardBattleRefs* viewOf(const CardObject& object) const;
    engine::GameObject* placeOf(const CardOrigin& place) const;

    // CardBattleView.
    void playEffectAtPosition(const std::string& effectPath, engine::GameObject& target,
                              int viewLayer) override;
    using HeadlessBattleScreen::playEffectAtPosition;
    // Icons and lasting effects from the card's state; the effect records wait for the matching
    // SetStatusEffects (the flow hands over their paths only).
    std::vector<StatusIcon> GetIconsForCard(const CardInstance& card) override;
    std::vector<std::string> GetEffectsForCard(const CardInstance& card,
                                               const GameUser* owner) override;
    void SetStatusIcons(const std::string& cardId, std::vector<StatusIcon> icons) override;
    // The flow's value changes reach the card's view (its stats box and mana cost) as well as
    // the record the headless screen keeps.
    void SetStrength(const std::string& cardId, int value) override;
    void SetHealth(const std::string& cardId, int value) override;
    void SetShield(const std::string& cardId, int value) override;
    void SetManaCost(const std::string& cardId, int value) override;
    // The game log's new entry joins the side log too.
    void onLogEntryAdded(const GameLogEntry& entry) override;
    void SetStatusEffects(const std::string& cardId, std::vector<std::string> effects) override;
    BattleEffect* playIconEffect(const std::string& effectPath, engine::GameObject& icon,
                                 int viewLayer) override;
    BattleEffect* playStatusEffect(const StatusEffect& record, CardBattleRefs& view,
                                   int viewLayer) override;
    engine::GameObject* getDragPanel() override;

    // --- the prompts (select/battle_screen_selections.cpp) ---------------------------------------
    // The local player's choices open the card and target selectors; a computer side's choice is
    // made as the headless screen makes it, and so is every card choice of a battle a runner owns
    // (the simulator plays both sides; a second-target choice comes only from the input).
    static constexpr const char* CARDS_SELECTOR_TEMPLATE = "Battle Cards Selector";
    static constexpr const char* TARGET_SELECTOR_TEMPLATE = "Battle Target Selector";
    void showStartingCardsSelector(const GameUser& side) override;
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
    void insertShowTargetSelectorAction(std::shared_ptr<BattleSelectTargetData> data) override;
    void showTargetSelector(const BattleSelectTargetData& data) override;
    void hideTargetSelector();
    bool hasTargetSelector() const override;
    bool isTargetSelectorOpen() const override { return hasTargetSelector(); }
    // The equipment tooltip exists and shows.
    bool isShowingEquipmentAbilityUI() const;
    bool isCardSelectorOpen() const override;
    void finishCardSelector() override;
    // A card selector or the player's starting-card selector is open.
    bool isSelectingCards() const;
    bool showsPlayerSelectors() const { return ownsBattle && answersLocalPlayer; }
    bool shouldDelayCardSelection(bool isMulligan) const;
    // A new full card view of the card on `layer`, for a selector; none when it cannot be made.
    CardBattleRefs* newSelectorCardView(const CardInstance& card, const GameUser& side, int layer);

  private:
    BattleInputManager* inputManager() const;
    HandView* handHolding(const BattleDropZone& zone) const;
    std::shared_ptr<CardInstance> discardedCard(const CardObject& object,
                                                const CardInstance& card) const;
    void forgetDiscarded(const CardObject& object);
    std::shared_ptr<CardInstance> findCard(const std::string& id) const;
    CardPile* cardPile(bool playerSide) const;
    void showHandSlotOf(engine::GameObject* zoneObject);
    void forEachComponent(const std::function<void(BattleViewComponent&)>& fn);

    // The controller's way to the server while the client is connected: the moves of a remote
    // game and the end-of-battle request of every battle. Made before the
    // controller that points at it, so it outlives it.
    std::unique_ptr<BattleServerLink> serverLink_;
    std::unique_ptr<BattleController> controller_;
    std::unique_ptr<ServerBattleDuties> duties_;
    void makeController();
    bool gameOverShown_ = false;
    struct PendingEffects {
        std::vector<StatusEffect> records;
        const CardInstanceAttack* card = nullptr;
    };
    std::map<std::string, PendingEffects> pendingEffects_;
};

}  // namespace qm
