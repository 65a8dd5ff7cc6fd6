#pragma once
// The battle screen's HUD and texts, as the flow asks for them: champion displays, toasts, popups,
// the end of the battle and its result view, card details, the equipment widget and its tooltip,
// the begin-turn animation, and the player's controls (highlights, drag enabling, attack button,
// autoplay toggle).
#include <functional>
#include <memory>
#include <string>

#include "battle/flow/card_object.h"

namespace qm {

struct BattlePendingState;
class CardInstance;
class CardInstanceChampion;
class CardSlot;
class GameOverNotification;
class GameUser;
struct ZoomOption;

class BattleHudView {
  public:
    virtual ~BattleHudView() = default;

    // Champion displays of one side: the current mana (no income shown), the blood, the pile size.
    virtual void showChampionMana(bool playerSide, int mana) = 0;
    virtual void showChampionBlood(bool playerSide, int blood) = 0;
    virtual void showPileSize(bool playerSide, int size) = 0;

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
    // The battle's result, from which the result screens read rewards, rank and quest progress.
    virtual void setGameOverNotification(std::shared_ptr<GameOverNotification> notification) = 0;

    // Autoplay, the card details held open, the tutorial's card-played notice.
    virtual bool isAutoplayActive() const = 0;
    virtual void showCardDetails(const CardInstance& card, float duration) = 0;
    virtual void hideCardDetails() = 0;
    virtual bool isShowingCardDetails() const = 0;
    // Tells the tutorial that the card was played on the slot.
    virtual void tutorialCardPlayed(const CardInstance& card, const CardSlot& slot) = 0;

    // The player's moves and hand highlights.
    // Hides the highlights of the player's hand cards and blood abilities.
    virtual void stopHighlight() = 0;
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
    // The begin-turn animation of the side, calling back when done.
    virtual void showBeginTurn(const GameUser& gameUser, std::function<void()> callback) = 0;

    // Equipment and relics of a champion (both are "equipment" to the screen). The icon of the card
    // in its champion's equipment widget; none without one.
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

    // Input and controls: the input's current gesture moves an object.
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
};

}  // namespace qm
