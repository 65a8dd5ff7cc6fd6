/*
 * Turns battle and screen events into tutorial actions. Battle hooks pass through runBattleEvent,
 * which looks up the steps for the event and turn and queues them into the battle; screen hooks
 * pass through runScreenSteps, which shows them one by one, each dismissal starting the next. Hint
 * hooks first check the user's stored progression, then report the hint and start it before asking
 * for its steps. Shared state is the manager's active flag, the stored checkpoint and
 * _preventClosingPack, which links opening a pack to the first click that closes its result.
 */
#include "tutorial/tutorial_events_handler.h"

#include "battle/flow/battle_controller.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_instance.h"
#include "core/content/card.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "engine/component.h"
#include "engine/task.h"
#include "tutorial/tutorial_hint.h"
#include "tutorial/tutorial_services.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "TutorialEventsHandler";
constexpr int kBackButtonFrames = 5;

// Gives null while the tutorial is inactive, even if an instance exists, so callers need just one
// test. The pointer is borrowed; TutorialManager::instance keeps ownership.
TutorialManager* activeManager() {
    return TutorialManager::active ? TutorialManager::instance.get() : nullptr;
}

CheckPoints stored() { return TutorialManager::getUserDataCheckpoint(); }

// Card data may be absent, which gives an empty reference. The view borrows the card's name and
// must not outlive it.
std::string_view cardName(const CardInstance& card) {
    return card.card ? std::string_view(card.card->name) : std::string_view();
}

// Calls run exactly once, whether or not the button appears. With a limit of 5 it checks on five
// frames, waiting one frame after each miss, and then runs anyway. run is taken by value so that
// the coroutine keeps its own copy after the caller has returned.
engine::Task waitForBackButton(std::function<void()> run) {
    for (int frame = 0; frame < kBackButtonFrames; ++frame) {
        if (TutorialServices::current().backButtonShown()) {
            Logger::debug(kPrefix, "BackButton is active! continuing...");
            run();
            co_return;
        }
        Logger::debug(kPrefix, "waiting a frame to see if BackButton appears");
        co_await engine::nextFrame();
    }
    run();
}

}  // namespace

// ---- battles

void TutorialEventsHandler::runBattleEvent(BattleController& battle, TutorialEvent event,
                                           bool insertSteps, std::string_view reference) {
    TutorialManager* manager = activeManager();
    if (!manager)
        return;
    // A battle without a game instance is looked up as turn 0.
    const GameInstance* game = battle.flowGameInstance();
    const int turn = game ? game->actualTurn : 0;
    TutorialManager::Steps steps =
        manager->getStepsForEvent(TutorialScreen::BATTLE, event, turn, reference);
    if (steps.empty())
        return;
    // The log must come before the queue call, which moves steps away.
    Logger::debug(kPrefix, "Running {0} tutorial steps. First = {1}", steps.size(),
                  steps.front()->ToString());
    TutorialServices::current().queueBattleSteps(battle, std::move(steps), insertSteps);
}

void TutorialEventsHandler::battleStarted(BattleController& battle) {
    runBattleEvent(battle, TutorialEvent::BATTLE_STARTED, true);
}

void TutorialEventsHandler::turnStarted(BattleController& battle) {
    runBattleEvent(battle, TutorialEvent::TURN_STARTED, true);
}

void TutorialEventsHandler::mulligansPresented(BattleController& battle) {
    runBattleEvent(battle, TutorialEvent::BATTLE_MULLIGANS, true);
}

// From here on the battle hooks pass insertSteps as false, while battle start, turn start and
// mulligans pass true; the flag goes unchanged to queueBattleSteps.
void TutorialEventsHandler::cardsDrawn(BattleController& battle) {
    runBattleEvent(battle, TutorialEvent::CARDS_DRAWN, false);
}

void TutorialEventsHandler::dismissCardPlayed() {
    if (TutorialManager* manager = activeManager())
        manager->dismiss(TutorialDismissType::CARD_PLAYED);
}

void TutorialEventsHandler::cardPlayed(BattleController& battle, const CardInstance& card,
                                       const CardSlot*) {
    // The step waiting for a card to be played is dismissed before the steps of this play are
    // looked up and queued.
    dismissCardPlayed();
    runBattleEvent(battle, TutorialEvent::CARD_PLAYED, false, cardName(card));
}

void TutorialEventsHandler::cardFailedToPlay(BattleController& battle, const CardInstance& card) {
    runBattleEvent(battle, TutorialEvent::CARD_FAILED_TO_PLAY, false, cardName(card));
}

void TutorialEventsHandler::bloodAbilityPlayed(BattleController& battle,
                                               const CardInstance& equipment) {
    dismissCardPlayed();
    runBattleEvent(battle, TutorialEvent::BLOOD_ABILITY_PLAYED, false, cardName(equipment));
}

void TutorialEventsHandler::onVoidOpened(bool isPlayer) {
    // The reverse of the other battle hooks: the void hint is offered only outside a running
    // tutorial. Its steps then appear only if startHint has made the tutorial active, since
    // runScreenSteps checks the flag again.
    if (TutorialManager::active)
        return;
    showHint(TutorialHint::VOID, TutorialScreen::BATTLE,
             isPlayer ? TutorialEvent::BATTLE_VOID_OPENED_PLAYER
                      : TutorialEvent::BATTLE_VOID_OPENED_ENEMY);
}

// ---- screens and flow

void TutorialEventsHandler::runScreenSteps(TutorialScreen screen, TutorialEvent event) {
    if (TutorialManager* manager = activeManager())
        runInSequence(manager->getStepsForEvent(screen, event, -1, {}));
}

// Chains through the dismissal callback. For steps A, B, C it shows A while the callback holds B
// and C; dismissing A shows B with C held, and after C the empty list ends the chain. The manager
// is fetched anew at each link, so the remaining steps are dropped if the tutorial has become
// inactive in between.
void TutorialEventsHandler::runInSequence(TutorialManager::Steps steps) {
    TutorialManager* manager = activeManager();
    if (!manager || steps.empty())
        return;
    std::shared_ptr<TutorialStep> first = steps.front();
    steps.erase(steps.begin());
    // The lambda is mutable because rest is moved out of it; a const capture would be copied
    // instead.
    manager->showStep(std::move(first),
                      [rest = std::move(steps)]() mutable { runInSequence(std::move(rest)); });
}

void TutorialEventsHandler::onLandOnMarket() {
    const CheckPoints checkpoint = stored();
    // During the two pack checkpoints, landing on the market leads to the pack steps and the
    // market hint is not reported.
    if (checkpoint == CheckPoints::BuyPack || checkpoint == CheckPoints::OpenPack) {
        runScreenSteps(TutorialScreen::MARKET_PACKS, TutorialEvent::LAND_ON_SCREEN);
        return;
    }
    // The hint goes first because starting it can activate the tutorial, which the offer steps
    // below need.
    showHint(TutorialHint::MARKET);
    runScreenSteps(TutorialScreen::MARKET_OFFERS, TutorialEvent::LAND_ON_SCREEN);
}

void TutorialEventsHandler::onPurchasePack() {
    runScreenSteps(TutorialScreen::MARKET_PACKS, TutorialEvent::PACK_PURCHASED);
}

bool TutorialEventsHandler::onMonetizationPackPurchased() {
    if (stored() != CheckPoints::OpenPack)
        return false;
    // Uses obtain rather than activeManager, so the checkpoint can start while the tutorial is
    // inactive.
    return TutorialManager::obtain().startCheckpoint(CheckPoints::OpenPack);
}

void TutorialEventsHandler::onLandOnOpenPack() {
    runScreenSteps(TutorialScreen::OPEN_PACKS, TutorialEvent::LAND_ON_SCREEN);
}

bool TutorialEventsHandler::onPackOpened() {
    // Arms the close guard again for each opened pack, before the checkpoint starts.
    _preventClosingPack = true;
    return startCurrentCheckpoint();
}

// Returns true for one click per opened pack. At ThirdBattle the first click clears the flag and
// runs the result steps; a second finds it cleared and returns false until onPackOpened sets it
// again.
bool TutorialEventsHandler::onClickCloseOpenPack() {
    if (!activeManager() || stored() != CheckPoints::ThirdBattle || !_preventClosingPack)
        return false;
    _preventClosingPack = false;
    runScreenSteps(TutorialScreen::OPEN_PACK_RESULT, TutorialEvent::CLICK_DISMISS);
    return true;
}

// The checkpoint is tested now, not when the wait ends, though runScreenSteps checks the active
// flag again at that point. Without a task host the steps run at once, with no wait for the back
// button.
void TutorialEventsHandler::onCloseOpenPack() {
    if (!activeManager() || stored() != CheckPoints::ThirdBattle)
        return;
    engine::Component* host = TutorialServices::current().sessionTaskHost();
    auto run = [] { runScreenSteps(TutorialScreen::OPEN_PACKS, TutorialEvent::OPEN_PACK_CLOSED); };
    if (host)
        host->startTask(waitForBackButton(run));
    else
        run();
}

void TutorialEventsHandler::onLandOnQuests() {
    showHint(TutorialHint::QUEST, TutorialScreen::QUESTS, TutorialEvent::LAND_ON_SCREEN);
}

void TutorialEventsHandler::onLandGloryPath() {
    showHint(TutorialHint::GLORY_PATH, TutorialScreen::GLORY_PATH, TutorialEvent::LAND_ON_SCREEN);
}

void TutorialEventsHandler::onLandCollection() {
    showHint(TutorialHint::COLLECTION, TutorialScreen::COLLECTION, TutorialEvent::LAND_ON_SCREEN);
}

void TutorialEventsHandler::onLandCollectionDeck() {
    showHint(TutorialHint::DECK, TutorialScreen::COLLECTION_DECK, TutorialEvent::LAND_ON_SCREEN);
}

void TutorialEventsHandler::onLandSelectCampaign() {
    showHint(TutorialHint::CAMPAIGN, TutorialScreen::SELECT_CAMPAIGN,
             TutorialEvent::LAND_ON_SCREEN);
}

// Unlike the other landing hooks, this one only reports the hint: it starts no hint tutorial and
// asks for no steps.
void TutorialEventsHandler::onLandArena() {
    if (!isHintAlreadyViewed(TutorialHint::ARENA))
        TutorialServices::current().addHint(TutorialHint::ARENA);
}

void TutorialEventsHandler::onMissionCompleteDismissed() {
    const CheckPoints checkpoint = stored();
    if (activeManager() &&
        (checkpoint == CheckPoints::BuyPack || checkpoint == CheckPoints::OpenPack))
        TutorialServices::current().goToDialog(ViewType::MARKET_PACK);
}

bool TutorialEventsHandler::onFinishCompleteMissionDialog() {
    if (stored() != CheckPoints::BuyPack)
        return false;
    TutorialManager::obtain().startCheckpoint(CheckPoints::BuyPack);
    // True says that the stored checkpoint was BuyPack, not that startCheckpoint succeeded, as its
    // result is not used.
    return true;
}

void TutorialEventsHandler::onCampaignFinished() {
    if (TutorialManager* manager = activeManager())
        manager->hide();
}

void TutorialEventsHandler::onUIAction() {
    if (TutorialManager* manager = activeManager())
        manager->dismiss(TutorialDismissType::UI_ACTION);
}

void TutorialEventsHandler::showHint(const std::string& hint) {
    Logger::debug(kPrefix, "showHint '{0}'", hint);
    if (isHintAlreadyViewed(hint))
        return;
    // The record changes only when the server's next status lists the hint.
    TutorialServices::current().addHint(hint);
    TutorialManager::obtain().startHint(hint);
}

void TutorialEventsHandler::showHint(const std::string& hint, TutorialScreen screen,
                                     TutorialEvent event) {
    // Checked here as well as in the call below, so that a hint already seen also skips its steps
    // when a tutorial happens to be active.
    if (isHintAlreadyViewed(hint)) {
        Logger::debug(kPrefix, "showHint '{0}'", hint);
        return;
    }
    showHint(hint);
    runScreenSteps(screen, event);
}

bool TutorialEventsHandler::isHintAlreadyViewed(std::string_view hint) {
    auto record = DataStore::session().GetData<UserTutorialProgression>();
    // With no progression record loaded, a hint counts as not viewed.
    return record && record->isHintAlreadyViewed(hint);
}

bool TutorialEventsHandler::startCurrentCheckpoint() {
    TutorialManager* manager = activeManager();
    if (!manager)
        return false;
    const CheckPoints checkpoint = stored();
    // Relies on the numeric order of the checkpoints. A stored OpenPack (4) is started and gives
    // true; Completed (7) or a later feature checkpoint hides the tutorial and gives false.
    // NoStarted (0) also passes the test and goes to startCheckpoint.
    if (static_cast<int>(checkpoint) < static_cast<int>(CheckPoints::Completed)) {
        manager->startCheckpoint(checkpoint);
        return true;
    }
    manager->hide();
    return false;
}

}  // namespace qm
