#pragma once
// The seeking screen (SEEK_GAME, "Seeking Game View"), shown while a game against a remote player,
// a server bot or a PvP training opponent is awaited. It starts the search (or the training
// game), shows three distinct collectible card arts (the second selected), the wait estimate
// once the server gives one of 1 s or more (later estimates change nothing) and the bot button
// (at once: the delay is 0), which plays a server bot without cancelling the search.
//
// Cancel posts "FINISH_EXIT_BATTLE"; the first asks the server to stop ("seeking_starting_
// cancelling"), a second one, or one after a game started, leaves at once. WS_SEEK_GAME_FAILED
// leaves and shows the text under "error_seeking_title"; WS_SEEK_GAME_CANCELED leaves;
// WS_GAME_STARTING shows "seeking_starting_game"; WS_GAME_FAILED_TO_START shows a popup whose
// button goes to the main menu. No battle record ("Invalid battle info") or no deck ("No deck
// selected!") goes back at once. Fewer than three collectible cards fill what they can.
#include <functional>
#include <memory>
#include <vector>

#include "core/services/notification_manager.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class AnimatedEllipsisText;
class BattleInfo;
class Card;
class CardArtPreviewerUI;
class TimerText;
class TooltipCore;

class SeekingGameBotsUI : public engine::Component {
  public:
    static inline double BOTS_ENABLED_WAIT_DURATION = 0;

    engine::Ref<engine::GameObject> matchWithBotButton;
    engine::Ref<TimerText> botTimerText;
    std::function<void()> matchWithBotsHandler;

    void init(std::function<void()> handler);
    void setBotButtonVisible(bool visible);
    void hide();
    void onBotsButtonEnabled();
    void onClickMatchWithBot();
};

class SeekWaitTimeUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _containerTimeEstimation;
    engine::Ref<engine::Text> _timerEstimation;
    engine::Ref<engine::GameObject> _containerTimeWait;

    void start() override;

  private:
    engine::Task waitForEstimate();
};

class SeekingGameController : public engine::Component {
  public:
    engine::Ref<SeekingGameBotsUI> botsUI;
    engine::Ref<AnimatedEllipsisText> titleText;
    std::vector<engine::Ref<CardArtPreviewerUI>> _artPreview;
    engine::Ref<CardArtPreviewerUI> _selectedArt;
    std::vector<std::shared_ptr<Card>> _cards;  // the arts drawn, in previewer order
    bool canceled = false;
    bool gameStarting = false;

    void setupArtPreviews();
    void selectArt(CardArtPreviewerUI* cardArtPreviewerUi);
    void setupGameStarting();
    void onClickCancel();
    void onClickBack() { onClickCancel(); }
    void matchWithBots();

    void onSeekGameFailed(const std::any& param);
    void onSeekGameCanceled(const std::any& param);
    void onGameStarting(const std::any& param);
    void onGameFailedToStart(const std::any& param);

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    static std::shared_ptr<BattleInfo> activeBattle();
    void setTitle(const char* key);
    static void back();
    bool registered_ = false;
};

// The PvP training entry: removes itself when made; its click stores a training battle record
// and opens SELECT_DECK.
class PVPTrainButton : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<TooltipCore> tooltip;

    void awake() override;
    void onClick();
};

}  // namespace qm
