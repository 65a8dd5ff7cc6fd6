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
#include "engine/component.h"

namespace qm {

class CardInstance;
class GameUser;
class GameMessage;
class GameOverNotification;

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

    // Flow and controller: the player's moves and hand highlights.
    // Refreshes which of the player's cards and blood abilities can be played now.
    virtual void refreshAvailableActions() = 0;
    // Hides the highlights of the player's hand cards and blood abilities.
    virtual void stopHighlight() = 0;
    // Whether a move of the player is pending at the server or waiting for execution.
    virtual bool hasPendingOrWaitingMoves() const = 0;
    // Executes a move as if the player had made it (the screen's move controller).
    virtual void executeGameMessage(std::shared_ptr<GameMessage> message) = 0;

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
    // The battle's result, from which the result screens read rewards, rank and quest progress.
    virtual void setGameOverNotification(std::shared_ptr<GameOverNotification> notification) = 0;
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
    std::shared_ptr<GameOverNotification> gameOverNotification;
    void setGameOverNotification(std::shared_ptr<GameOverNotification> notification) override {
        calls.push_back("setGameOverNotification()");
        gameOverNotification = std::move(notification);
    }

  private:
    engine::Component* host_;
};

}  // namespace qm

namespace qm {

// A bare component for hosting the flow's tasks where no battle screen object exists.
class FlowTaskHost final : public engine::Component {};

}  // namespace qm
