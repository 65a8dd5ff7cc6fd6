#pragma once
// What the battle flow asks of the battle screen beyond the rules' needs: a host for the flow's
// frame-driven tasks and the refresh of card views and champion displays after a playback batch.
// The battle screen implements it; tests, benchmarks and headless runs use HeadlessBattleScreen.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/state/battle_view_sink.h"
#include "battle/rules/state/game_enums.h"
#include "core/content/json_enum.h"
#include "engine/component.h"

namespace qm {

class CardInstance;
class GameMessage;
class GameUser;

// Draws: the speed of a draw animation, the card back a pile deals and a side's pile display.
QM_ENUM(DrawAnimationType, NORMAL = 0, SLOW = 1, FAST = 2)

class BattleCardBack {
  public:
    virtual ~BattleCardBack() = default;
    // Shown turned face up while it carries a card's view.
    bool fakeTurned = false;
    // Takes the card's view inside.
    virtual void setCard(const std::string& cardInstanceId) = 0;
    // Its "drawn" animation, as it leaves the pile.
    virtual void draw() = 0;
    // Moves under the hand slot's drop zone; with `settle`, at unit scale and zero local position.
    virtual void setParent(SlotType slotType, int slotIndex, bool settle) = 0;
    virtual void destroy() = 0;
};

class CardPile {
  public:
    virtual ~CardPile() = default;
    virtual bool isVoidActivated() const = 0;
    virtual bool isVoidOpened() const = 0;
    // With the side's pile empty: closes the deck holder, then opens the void display.
    virtual void closeCardHolderAndOpenVoid() = 0;
    // Takes the top card back (showing one first when none is shown).
    virtual std::shared_ptr<BattleCardBack> drawOne() = 0;
    // Shows as many card backs as the side has pile cards.
    virtual void refresh(const GameUser& side) = 0;
    virtual int getVisibleCount() const = 0;
};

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

    // Turns and the end of a battle.
    // A short toast message over the screen.
    virtual void showToast(const std::string& message) = 0;
    // The blood-ability buttons of that side.
    virtual void refreshBloodAbilities(const GameUser& gameUser) = 0;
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
    // Flow and controller: the player's moves and hand highlights.
    // Refreshes which of the player's cards and blood abilities can be played now.
    virtual void refreshAvailableActions() = 0;
    // Hides the highlights of the player's hand cards and blood abilities.
    virtual void stopHighlight() = 0;
    // Whether a move of the player is pending at the server or waiting for execution.
    virtual bool hasPendingOrWaitingMoves() const = 0;
    // Executes a move as if the player had made it (the screen's move controller).
    virtual void executeGameMessage(std::shared_ptr<GameMessage> message) = 0;
    // Draws. The side's pile display (none when the screen has none).
    virtual CardPile* getCardPile(const GameUser& side) = 0;
    virtual void refreshCardPile(const GameUser& side) = 0;
    // A card back left lying on the drag panel (by a peek), taken off it; none when there is none.
    virtual std::shared_ptr<BattleCardBack> takeCardBackFromDragPanel() = 0;
    // A new view of the card in that zone's drop zone, dropped into it when `doDrop`; false when
    // no view could be made.
    virtual bool GetNewCard(const CardInstance& card, SlotType slotType, int slotIndex,
                            bool fullCard, bool doDrop) = 0;
    // The card back takes the view's place and the view goes inside it.
    virtual void putCardInCardBackAndReplace(const std::string& cardInstanceId,
                                             BattleCardBack& cardBack) = 0;
    virtual void ClearCardViewByInstanceId(const std::string& cardInstanceId,
                                           bool destroyCard) = 0;
    virtual void setCardZoomEnabled(const std::string& cardInstanceId, bool enabled) = 0;
    // Flies the card back, or without one the card's view, from where it stands into the hand
    // slot's drop zone; calls back at once when there is nothing to move.
    virtual void StartDrawCardAnimation(const GameUser& side, const std::string& cardInstanceId,
                                        BattleCardBack* cardBack, SlotType slotType,
                                        int slotIndex, std::function<void()> onComplete,
                                        bool scaleByTime, bool pause,
                                        DrawAnimationType animationType) = 0;
    // Drops the card's view into the hand slot's drop zone.
    virtual void dropCardViewInZone(const std::string& cardInstanceId, SlotType slotType,
                                    int slotIndex) = 0;
    // The player's drawn view settles in its hand slot: unit scale, zero local position, the hand
    // slot's effects layer and its content moved up.
    virtual void settleCardViewInHand(const std::string& cardInstanceId, SlotType slotType,
                                      int slotIndex) = 0;
    virtual void showStartingCardsSelector(const GameUser& side) = 0;
    virtual void playSound(const std::string& soundName, const std::string& category) = 0;
    // The tutorial's void hint at that side.
    virtual void onVoidOpened(bool isPlayer) = 0;
};

// Draws: a card back that writes what it is asked into its screen's `drawOps`.
class HeadlessCardBack : public BattleCardBack {
  public:
    HeadlessCardBack(std::vector<std::string>& ops, int number) : ops_(&ops), number(number) {}
    void setCard(const std::string& cardInstanceId) override;
    void draw() override;
    void setParent(SlotType slotType, int slotIndex, bool settle) override;
    void destroy() override;

  private:
    std::vector<std::string>* ops_;

  public:
    const int number;
    std::string card;
};

// A pile display that opens its void at once unless `voidOpensOnRequest` is cleared; its visible
// count follows refresh and drawOne.
class HeadlessCardPile : public CardPile {
  public:
    HeadlessCardPile(std::vector<std::string>& ops, std::string name, int& cardBacksMade)
        : ops_(&ops), name_(std::move(name)), cardBacksMade_(&cardBacksMade) {}
    bool voidActivated = false;
    bool voidOpened = false;
    bool voidOpensOnRequest = true;
    int visibleCount = 0;

    bool isVoidActivated() const override { return voidActivated; }
    bool isVoidOpened() const override { return voidOpened; }
    void closeCardHolderAndOpenVoid() override;
    std::shared_ptr<BattleCardBack> drawOne() override;
    void refresh(const GameUser& side) override;
    int getVisibleCount() const override { return visibleCount; }

  private:
    std::vector<std::string>* ops_;
    std::string name_;
    int* cardBacksMade_;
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
    void showDamageHit(int, const CardSlot&) override { ++hitsShown; }
    void playEffectAtPosition(const std::string& effectPath, const ViewPoint&, int) override {
        effectsPlayed.push_back(effectPath);
    }

    bool hasCardView(const std::string& id) const override;
    void refreshCardStatus(const CardInstance& card) override;
    void showChampionMana(bool playerSide, int value) override { mana[playerSide] = value; }
    void showChampionBlood(bool playerSide, int value) override { blood[playerSide] = value; }
    void showPileSize(bool playerSide, int size) override { pileSize[playerSide] = size; }

    // Turns and the end of a battle: each call recorded in `calls`, toasts also in `toasts`.
    std::vector<std::string> toasts;
    float bloodManaPauseSeconds = 0.5f;
    // The continue action of the last result view opened.
    std::function<void()> resultViewContinue;
    void showToast(const std::string& message) override;
    void refreshBloodAbilities(const GameUser& gameUser) override;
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
    // Flow and controller.
    int availableActionsRefreshes = 0;
    int highlightStops = 0;
    bool pendingMoves = false;
    std::vector<std::shared_ptr<GameMessage>> executedMessages;
    void refreshAvailableActions() override { ++availableActionsRefreshes; }
    void stopHighlight() override { ++highlightStops; }
    bool hasPendingOrWaitingMoves() const override { return pendingMoves; }
    void executeGameMessage(std::shared_ptr<GameMessage> message) override {
        executedMessages.push_back(std::move(message));
    }
    // Draws. Views, piles and card backs are "player"/"opponent" by the side's isPlayer; every
    // operation below writes itself into `drawOps` (the draw animation also into `calls`).
    std::vector<std::string> drawOps;
    std::vector<std::string> soundsPlayed;
    int cardBacksMade = 0;
    HeadlessCardPile playerPile{drawOps, "player", cardBacksMade};
    HeadlessCardPile opponentPile{drawOps, "opponent", cardBacksMade};
    // Handed out once by takeCardBackFromDragPanel.
    std::shared_ptr<BattleCardBack> dragPanelCardBack;

    CardPile* getCardPile(const GameUser& side) override;
    void refreshCardPile(const GameUser& side) override;
    std::shared_ptr<BattleCardBack> takeCardBackFromDragPanel() override;
    bool GetNewCard(const CardInstance& card, SlotType slotType, int slotIndex, bool fullCard,
                    bool doDrop) override;
    void putCardInCardBackAndReplace(const std::string& cardInstanceId,
                                     BattleCardBack& cardBack) override;
    void ClearCardViewByInstanceId(const std::string& cardInstanceId, bool destroyCard) override;
    void setCardZoomEnabled(const std::string& cardInstanceId, bool enabled) override;
    void StartDrawCardAnimation(const GameUser& side, const std::string& cardInstanceId,
                                BattleCardBack* cardBack, SlotType slotType, int slotIndex,
                                std::function<void()> onComplete, bool scaleByTime, bool pause,
                                DrawAnimationType animationType) override;
    void dropCardViewInZone(const std::string& cardInstanceId, SlotType slotType,
                            int slotIndex) override;
    void settleCardViewInHand(const std::string& cardInstanceId, SlotType slotType,
                              int slotIndex) override;
    void showStartingCardsSelector(const GameUser& side) override;
    void playSound(const std::string& soundName, const std::string& category) override;
    void onVoidOpened(bool isPlayer) override;

  private:
    engine::Component* host_;
};

}  // namespace qm

namespace qm {

// A bare component for hosting the flow's tasks where no battle screen object exists.
class FlowTaskHost final : public engine::Component {};

}  // namespace qm
