/*
 * Runs the wait for a game, from the search request to the start, failure or cancel. start reads
 * the active battle record and either seeks, starts a training game or only offers the bot button.
 * From then on the screen reacts to the notifications registered in awake and to clicks on cancel
 * or the bot button. The canceled and gameStarting flags decide what a cancel click does. The bot
 * option and the wait estimate are separate components that report through a handler or poll
 * SeekManager.
 */
#include "modes/versus/view/seeking_game_controller.h"

#include <string>

#include "battle/flow/battle_info.h"
#include "battle/view/session/start_battle.h"
#include "collection/model/card_filter.h"
#include "core/content/card.h"
#include "core/content/json_cards_manager.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/services/general_utility.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "core/user/user_deck.h"
#include "engine/anim/animation_system.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "engine/ui/text.h"
#include "modes/modes_hooks.h"
#include "modes/versus/seek_manager.h"
#include "net/ws_controller.h"
#include "shell/factory_popups.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "ui/animated_ellipsis_text.h"
#include "ui/card_art_previewer_ui.h"
#include "ui/timer_text.h"
#include "progression/view/view_template_parts.h"

namespace qm {

namespace {

constexpr const char* kTag = "SeekingGameController";

using view_parts::setShown;

}  // namespace

// ---- the bot option

void SeekingGameBotsUI::init(std::function<void()> handler) {
    // Stored before anything can show the button, because the branch without a timer shows it
    // within this same call.
    matchWithBotsHandler = std::move(handler);
    setBotButtonVisible(false);
    if (TimerText* timer = botTimerText.get()) {
        timer->setEnabled(true);
        // The end time is now plus the wait: a wait of 0 gives a timer that is due already, a wait
        // of 10 one that is due ten seconds from now.
        timer->setup(DateUtils::add(DateUtils::localNow(),
                                    TimeSpan::fromSeconds(BOTS_ENABLED_WAIT_DURATION)),
                     ":", [ref = engine::Ref<SeekingGameBotsUI>(this)] {
                         // The callback keeps a Ref and tests it, so a call that comes after this
                         // component is gone does nothing.
                         if (SeekingGameBotsUI* self = ref.get())
                             self->onBotsButtonEnabled();
                     });
        timer->refreshTimer();
    } else {
        // Without a timer nothing would reveal the button later, so it is shown straight away.
        onBotsButtonEnabled();
    }
}

void SeekingGameBotsUI::setBotButtonVisible(bool visible) {
    setShown(matchWithBotButton.get(), visible);
}

void SeekingGameBotsUI::hide() {
    gameObject().setActive(false);
}

void SeekingGameBotsUI::onBotsButtonEnabled() {
    Logger::debug(kTag, "Matching with bots activated.");
    if (TimerText* timer = botTimerText.get()) {
        timer->disable();
        timer->gameObject().setActive(false);
    }
    setBotButtonVisible(true);
}

void SeekingGameBotsUI::onClickMatchWithBot() {
    Logger::debug(kTag, "clicked button");
    // Hidden before the handler runs, so a second click cannot ask for a second bot game.
    setBotButtonVisible(false);
    if (matchWithBotsHandler)
        matchWithBotsHandler();
}

// ---- the wait estimate

void SeekWaitTimeUI::start() {
    setShown(_containerTimeEstimation.get(), false);
    startTask(waitForEstimate());
}

engine::Task SeekWaitTimeUI::waitForEstimate() {
    // Checks once per frame until the manager holds at least 1 second. The task then writes the
    // label once and ends, so with 90 followed by 300 the label keeps the text for 90.
    while (SeekManager::secondsWaitTime() < 1)
        co_await engine::endOfFrame();
    if (engine::Text* text = _timerEstimation.get())
        text->setText(GeneralUtility::toTimeRemainingStringDaysOrHoursOrSeconds(
            TimeSpan::fromSeconds(SeekManager::secondsWaitTime())));
    setShown(_containerTimeEstimation.get(), true);
}

// ---- the screen

std::shared_ptr<BattleInfo> SeekingGameController::activeBattle() {
    return BattleInfo::getActive();
}

void SeekingGameController::back() {
    if (MenuManager* menus = MenuManager::Instance())
        menus->backView();
}

void SeekingGameController::awake() {
    NotificationManager* bus = NotificationManager::Instance();
    if (!bus)
        return;
    // Stays false when there was no notification manager, and onDestroy then skips the removal.
    registered_ = true;
    bus->addObserver(SeekManager::WS_SEEK_GAME_FAILED,
                     NotificationCallback::bind<&SeekingGameController::onSeekGameFailed>(this));
    bus->addObserver(SeekManager::WS_SEEK_GAME_CANCELED,
                     NotificationCallback::bind<&SeekingGameController::onSeekGameCanceled>(this));
    bus->addObserver(WSController::WS_GAME_STARTING,
                     NotificationCallback::bind<&SeekingGameController::onGameStarting>(this));
    bus->addObserver(WSController::WS_GAME_FAILED_TO_START,
                     NotificationCallback::bind<&SeekingGameController::onGameFailedToStart>(this));
}

void SeekingGameController::onDestroy() {
    NotificationManager* bus = NotificationManager::Instance();
    if (!registered_ || !bus)
        return;
    // Each removal names the same event and the same bound method as its registration in awake; a
    // new observer there needs its counterpart here.
    bus->removeObserver(SeekManager::WS_SEEK_GAME_FAILED,
                        NotificationCallback::bind<&SeekingGameController::onSeekGameFailed>(this));
    bus->removeObserver(SeekManager::WS_SEEK_GAME_CANCELED,
                        NotificationCallback::bind<&SeekingGameController::onSeekGameCanceled>(this));
    bus->removeObserver(WSController::WS_GAME_STARTING,
                        NotificationCallback::bind<&SeekingGameController::onGameStarting>(this));
    bus->removeObserver(
        WSController::WS_GAME_FAILED_TO_START,
        NotificationCallback::bind<&SeekingGameController::onGameFailedToStart>(this));
}

void SeekingGameController::start() {
    const auto info = activeBattle();
    // Tested before anything is sent or set up. back() does not end this method, so the return is
    // what keeps a search from starting without a deck.
    if (!info || !info->deck) {
        Logger::debug(kTag, info ? "No deck selected!" : "Invalid battle info");
        engine::Recorder::current().record("seeking", info ? "No deck selected!" : "Invalid battle info");
        back();
        return;
    }
    setupArtPreviews();
    // The menu's back button takes the cancel path, so leaving this way also asks the server to
    // stop the search first.
    if (auto* menu = getComponent<MenuController>())
        menu->overrideBackButtonCallback([this] { onClickBack(); });
    auto bots = [ref = engine::Ref<SeekingGameController>(this)] {
        if (SeekingGameController* self = ref.get())
            self->matchWithBots();
    };
    if (info->isSeekGame()) {
        if (SeekManager* seek = SeekManager::Instance())
            seek->seekGame(info->deck, info->leaderboardId);
        else
            Logger::error(kTag, "start: no seek manager");
        // Offered even when the seek manager is missing, since a bot game does not go through it.
        if (SeekingGameBotsUI* option = botsUI.get())
            option->init(bots);
    } else if (info->isPvPTrain()) {
        // The opponent's deck is optional: without one, no id is passed.
        if (WSController* ws = WSController::Instance())
            ws->pvpTrain(std::any(info), info->enemyDeck
                                             ? std::optional<std::string>(info->enemyDeck->idString)
                                             : std::nullopt);
        // Marks the game as starting at once, so cancel leaves directly instead of asking to stop
        // a search that was never made.
        setupGameStarting();
        if (SeekingGameBotsUI* option = botsUI.get())
            option->hide();
    } else if (SeekingGameBotsUI* option = botsUI.get()) {
        // A record of neither kind sends nothing here; the bot button is its only way to a game.
        option->init(bots);
    }
}

void SeekingGameController::setupArtPreviews() {
    CardFilterShowOnCollection filter;
    std::vector<std::shared_ptr<Card>> candidates;
    for (const auto& card : JsonCardsManager::getCards())
        if (card && filter.isOnFilter(*card))
            candidates.push_back(card);
    std::vector<std::shared_ptr<Card>> drawn;
    auto& random = engine::anim::AnimationSystem::current().presentationRandom();
    // Draws without replacement: with 5 candidates it picks among 5, then 4, then 3, and with 2 it
    // ends after the second because the list is empty. The result of range is used as an index
    // directly, so this relies on the upper bound being left out.
    for (int i = 0; i < 3 && !candidates.empty(); ++i) {
        const int at = random.range(0, static_cast<int>(candidates.size()));
        drawn.push_back(candidates[static_cast<std::size_t>(at)]);
        candidates.erase(candidates.begin() + at);
    }
    _cards = drawn;
    // Bounded by both lists, as there may be fewer cards than previewers or fewer previewers than
    // cards.
    for (std::size_t j = 0; j < drawn.size() && j < _artPreview.size(); ++j)
        if (CardArtPreviewerUI* preview = _artPreview[j].get())
            preview->setup(drawn[j], [ref = engine::Ref<SeekingGameController>(this)](
                                         CardArtPreviewerUI* hovered) {
                if (SeekingGameController* self = ref.get())
                    self->selectArt(hovered);
            });
    if (_artPreview.size() > 1)
        selectArt(_artPreview[1].get());
}

void SeekingGameController::selectArt(CardArtPreviewerUI* cardArtPreviewerUi) {
    // Hovering the art that is already selected ends here, so its select() is not run again.
    if (!cardArtPreviewerUi || cardArtPreviewerUi == _selectedArt.get())
        return;
    // Each of the other previewers is told its own slot: when slot 1 is chosen, slots 0 and 2 get
    // unSelect(0) and unSelect(2).
    for (std::size_t i = 0; i < _artPreview.size(); ++i)
        if (CardArtPreviewerUI* other = _artPreview[i].get(); other && other != cardArtPreviewerUi)
            other->unSelect(static_cast<int>(i));
    _selectedArt = cardArtPreviewerUi;
    cardArtPreviewerUi->select();
}

void SeekingGameController::setTitle(const char* key) {
    if (AnimatedEllipsisText* title = titleText.get())
        title->overrideText(TextManager::getText(key));
}

void SeekingGameController::setupGameStarting() {
    gameStarting = true;
    setTitle("seeking_starting_game");
}

void SeekingGameController::onClickCancel() {
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->postNotification(NotificationManager::FINISH_EXIT_BATTLE, {});
    // The first click finds both flags false, sends the cancel and stays until
    // WS_SEEK_GAME_CANCELED arrives. A second click finds canceled set and leaves without sending
    // again, which gives the player a way out when no answer comes.
    if (canceled || gameStarting) {
        back();
        return;
    }
    canceled = true;
    setTitle("seeking_starting_cancelling");
    if (SeekManager* seek = SeekManager::Instance())
        seek->cancelSeek();
}

void SeekingGameController::matchWithBots() {
    const auto info = activeBattle();
    if (!info)
        return;
    // Set on the shared record before startBattle receives it, so the start sees a bot game.
    info->botGame = true;
    setupGameStarting();
    StartBattle::startBattle(info);
}

void SeekingGameController::onSeekGameFailed(const std::any& param) {
    std::string text;
    // The pointer form of any_cast gives null for a payload of another type instead of throwing;
    // the text then stays empty and the general message is used below.
    if (const auto* s = std::any_cast<std::string>(&param))
        text = *s;
    back();
    FactoryPopups::CreateMessagePopup(text.empty() ? TextManager::getText("error_seeking_body") : text,
                                      TextManager::getText("error_seeking_title"), {});
}

void SeekingGameController::onSeekGameCanceled(const std::any&) {
    back();
}

void SeekingGameController::onGameStarting(const std::any&) {
    setupGameStarting();
}

void SeekingGameController::onGameFailedToStart(const std::any& param) {
    std::string text;
    if (const auto* s = std::any_cast<std::string>(&param))
        text = *s;
    // The button's handler captures nothing from this screen and looks the menu manager up when
    // pressed, so it works even if the screen is gone by then.
    FactoryPopups::CreateMessagePopup(text, TextManager::getText("error_fail_start_game_title"), [] {
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToMainAndRemoveAll(false);
    });
}

// ---- the PvP training entry

void PVPTrainButton::awake() {
    engine::Object::destroy(&gameObject());
}

void PVPTrainButton::onClick() {
    DataStore::session().UpdateOrAddData(BattleInfo::createPvPTrainBattleInfo());
    ModesHooks::current().openView(ViewType::SELECT_DECK, {});
}

}  // namespace qm
