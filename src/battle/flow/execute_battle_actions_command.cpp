#include "battle/flow/execute_battle_actions_command.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "battle/flow/actions/action_game_over.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"
#include "engine/component.h"
#include "engine/type_name.h"

namespace qm {

namespace {

PlayableAction* playable(const std::shared_ptr<BattleAction>& action) {
    return dynamic_cast<PlayableAction*>(action.get());
}

std::string actionText(const std::shared_ptr<BattleAction>& action) {
    return describeAction(action.get());
}

// The local player's side first, then the opponent's; a missing side is left null. No list is
// built: the screen is refreshed after every batch of actions.
struct Side {
    bool playerSide;
    GameUser* user;
};
using Sides = std::array<Side, 2>;
Sides sidesOf(GameInstance* instance) {
    if (!instance)
        return {Side{true, nullptr}, Side{false, nullptr}};
    return {Side{true, instance->GetPlayer()}, Side{false, instance->GetOpponent()}};
}

// Equal texts, compared in loads of up to a word, the last one overlapping the ones before: a
// call to memcmp for each board card after every batch costs more than the comparison.
template <class Word>
Word load(const char* p) {
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

template <class Word>
bool sameEnds(const char* p, const char* q, std::size_t n) {
    return load<Word>(p) == load<Word>(q) &&
           load<Word>(p + n - sizeof(Word)) == load<Word>(q + n - sizeof(Word));
}

bool sameText(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    const char* p = a.data();
    const char* q = b.data();
    // Most ids are 4 to 7 bytes long (one unsigned test) or longer than a word.
    if (n - sizeof(std::uint32_t) < sizeof(std::uint32_t))
        return sameEnds<std::uint32_t>(p, q, n);
    if (n >= sizeof(std::uint64_t)) {
        for (std::size_t i = 0; i + sizeof(std::uint64_t) < n; i += sizeof(std::uint64_t))
            if (load<std::uint64_t>(p + i) != load<std::uint64_t>(q + i))
                return false;
        const std::size_t last = n - sizeof(std::uint64_t);
        return load<std::uint64_t>(p + last) == load<std::uint64_t>(q + last);
    }
    if (n >= sizeof(std::uint16_t))
        return sameEnds<std::uint16_t>(p, q, n);
    return n == 0 || *p == *q;
}

// Whether the board holds the very cards the memo saw, in the same order and with the same ids.
bool boardAsSeen(const Sides& sides, const BattleView::BoardSyncMemo& memo) {
    const BattleView::BoardSyncMemo::Seen* next = memo.begin();
    const BattleView::BoardSyncMemo::Seen* const last = memo.end();
    for (const Side& side : sides) {
        if (!side.user)
            continue;
        for (const auto& slot : side.user->slots) {
            const CardInstance* card = slot ? slot->card.get() : nullptr;
            if (!card)
                continue;
            // The memo holds fighting cards only: the one it expects next needs no kind check,
            // and the entry past its last names no card.
            if (next->card == card) {
                if (!sameText(next->id, card->id))
                    return false;
                ++next;
            } else if (card->asAttackCard()) {
                return false;
            }
        }
    }
    return next == last;
}

// Apart from the walk, so that a board found as seen costs no more than the comparison.
[[gnu::cold]] void warnNoCardView(bool playerSide, const CardInstanceAttack& card) {
    if (playerSide) {
        Logger::warn("SynchronizeGameInstanceCommand", "{0}",
                     "Card view for card: " + card.id + " was not found.");
    } else {
        std::string name = card.card ? card.card->name : std::string();
        Logger::warn("SynchronizeGameInstanceCommand", "{0}",
                     "Card view for card: '" + name + "' with cardId: " + card.id +
                         "was not found.");
    }
}

[[gnu::noinline]] void refreshBoard(BattleView& view, const Sides& sides,
                                    BattleView::BoardSyncMemo* memo) {
    for (auto [playerSide, side] : sides) {
        if (!side)
            continue;
        for (const auto& slot : side->slots) {
            if (!slot)
                continue;
            const CardInstanceAttack* card = slot->card ? slot->card->asAttackCard() : nullptr;
            if (!card)
                continue;
            const bool shown = view.hasCardView(card->id);
            if (memo)
                memo->note(card, card->id, shown);
            if (shown)
                view.refreshCardStatus(*card);
            else
                warnNoCardView(playerSide, *card);
        }
    }
}

void syncViewMap(BattleView& view, const Sides& sides, BattleView::BoardSyncMemo* memo) {
    if (memo) {
        if (memo->whole && boardAsSeen(sides, *memo))
            return;
        memo->forget();
        memo->whole = true;
    }
    refreshBoard(view, sides, memo);
}

// A memo's screen shows its side displays as the values the memo points at: the sync compares
// with them in place of a call to leaveShown per side, and shows what differs.
void syncDisplaysAsShown(BattleView& view, const Sides& sides,
                         const BattleView::BoardSyncMemo& memo) {
    for (auto [playerSide, side] : sides) {
        if (!side)
            continue;
        const CardInstanceChampion* champion = side->champion();
        const int mana = champion ? champion->manaCurrent : 0;
        const int blood = champion ? champion->skillCurrent : 0;
        const int pileSize = static_cast<int>(side->pileCards.size());
        const bool showMana = champion && !memo.shownMana->shows(playerSide, mana);
        const bool showBlood = champion && !memo.shownBlood->shows(playerSide, blood);
        const bool showPile = !memo.shownPileSize->shows(playerSide, pileSize);
        if (showMana)
            view.showChampionMana(playerSide, mana);
        if (showBlood)
            view.showChampionBlood(playerSide, blood);
        if (showPile)
            view.showPileSize(playerSide, pileSize);
    }
}

void syncChampionData(BattleView& view, const Sides& sides, const BattleView::BoardSyncMemo* memo) {
    if (memo && memo->shownMana) {
        syncDisplaysAsShown(view, sides, *memo);
        return;
    }
    for (auto [playerSide, side] : sides) {
        if (!side)
            continue;
        BattleView::SideDisplay display;
        if (const CardInstanceChampion* champion = side->champion()) {
            display.mana = champion->manaCurrent;
            display.blood = champion->skillCurrent;
        }
        display.pileSize = static_cast<int>(side->pileCards.size());
        view.leaveShown(playerSide, display);
        if (display.mana)
            view.showChampionMana(playerSide, *display.mana);
        if (display.blood)
            view.showChampionBlood(playerSide, *display.blood);
        if (display.pileSize)
            view.showPileSize(playerSide, *display.pileSize);
    }
}

}  // namespace

// --- synchronisation ---------------------------------------------------------------------------

void SynchronizeGameInstanceCommand::Run(BattleFlowContext& controller, BattleView* view,
                                         GameInstance* instance) {
    if (view) {
        const Sides sides = sidesOf(instance);
        BattleView::BoardSyncMemo* memo = view->boardSyncMemo();
        syncViewMap(*view, sides, memo);
        syncChampionData(*view, sides, memo);
    }
    controller.UpdateBattleState(instance);
}

void SynchronizeGameInstanceCommand::Execute() {
    Run(*battleController, battleView, gameInstance);
}

void SynchronizeGameInstanceCommand::SyncViewMap() {
    if (battleView)
        syncViewMap(*battleView, sidesOf(gameInstance), battleView->boardSyncMemo());
}

void SynchronizeGameInstanceCommand::SyncChampionData() {
    if (battleView)
        syncChampionData(*battleView, sidesOf(gameInstance), battleView->boardSyncMemo());
}

void SynchronizeGameInstanceCommand::UpdateBattleState() {
    battleController->UpdateBattleState(gameInstance);
}

// --- playback ----------------------------------------------------------------------------------

ExecuteBattleActionsCommand::ExecuteBattleActionsCommand(GameInstance* instance,
                                                         BattleFlowContext& controller)
    : BattleCommand(controller, instance),
      actions_(instance ? &instance->actions : nullptr),
      counter_(controller.actionsCount++) {}

ExecuteBattleActionsCommand::~ExecuteBattleActionsCommand() {
    stopListening();
    // Most batches never start a playback task.
    if (actionsTask_) {
        auto task = std::move(actionsTask_);
        task.stop();
    }
}

void ExecuteBattleActionsCommand::Execute() {
    if (finished)
        Command::Execute();
    sync_ = SyncTarget{battleController->flowView(), gameInstance};
    TryExecuteNextAction();
}

bool ExecuteBattleActionsCommand::IsIdle() const {
    return (!actions_ || actions_->empty()) && !currentAction_;
}

std::string ExecuteBattleActionsCommand::ToString() const {
    std::string waiting;
    if (actions_) {
        for (const auto& a : *actions_) {
            if (!waiting.empty())
                waiting += ", ";
            waiting += "\"" + actionText(a) + "\"";
        }
    }
    return "ExecuteBattleActionsCommand - current action = " + actionText(currentAction_) +
           ", actions = [" + waiting + "]";
}

void ExecuteBattleActionsCommand::logFault(const std::exception* error) const {
    std::ostringstream thread;
    thread << std::this_thread::get_id();
    std::string id = gameInstance ? gameInstance->id : std::string();
    if (error)
        Logger::error("ExecuteBattleActionsCommand", "Game is finished. Game {0}. Thread = {1}",
                      *error, id, thread.str());
    else
        Logger::error("ExecuteBattleActionsCommand", "Game is finished. Game {0}. Thread = {1}", id,
                      thread.str());
}

// The private steps of every run are inline: in a position-independent library a call
// between non-inline functions goes through the symbol table and is never folded.
inline void ExecuteBattleActionsCommand::TryExecuteNextAction() {
    // A fault drops the action it came from and the playback goes on; a fault of the final
    // synchronisation still ends the batch, so the queue never stalls.
    while (true) {
        try {
            ExecuteNextAction();
            return;
        } catch (const std::exception& e) {
            logFault(&e);
        } catch (...) {
            logFault(nullptr);
        }
        if (finished)
            return;
        if (!currentAction_) {
            Finish();
            return;
        }
        stopListening();
        currentAction_.reset();
        currentPlayable_ = nullptr;
    }
}

inline void ExecuteBattleActionsCommand::ExecuteNextAction() {
    currentAction_.reset();
    currentPlayable_ = nullptr;
    if (finished)
        return;
    if (!actions_ || actions_->empty()) {
        UpdateModelData();
        return;
    }
    currentAction_ = actions_->front();
    actions_->erase(actions_->begin());
    PlayableAction* action = playable(currentAction_);
    currentPlayable_ = action;
    if (action)
        listenTo(action);
    if (action && action->endsBattle()) {
        battleController->commandQueue().clearQueue();
        action->StartAction();
        Finish();
        return;
    }
    executeActions();
}

inline void ExecuteBattleActionsCommand::UpdateModelData() {
    if (sync_)
        SynchronizeGameInstanceCommand::Run(*battleController, sync_->view, sync_->instance);
    Finish();
}

void ExecuteBattleActionsCommand::executeActions() {
    executeCurrentAction_ = true;
    if (playbackRunning_ || actionsTask_)
        return;
    engine::Component* host = battleView ? battleView->taskHost() : nullptr;
    if (!host) {
        Logger::error("ExecuteBattleActionsCommand",
                      "No battle view to play the battle actions on.");
        auto self = weak_from_this().lock();
        playbackRunning_ = true;
        playStep();
        playbackRunning_ = false;
        return;
    }
    auto handle = host->startTask(playback());
    if (handle.running())
        actionsTask_ = handle;
}

engine::Task ExecuteBattleActionsCommand::playback() {
    struct Running {
        ExecuteBattleActionsCommand* command;
        explicit Running(ExecuteBattleActionsCommand* c) : command(c) {
            c->playbackRunning_ = true;
        }
        ~Running() {
            command->playbackRunning_ = false;
            command->actionsTask_ = {};
        }
    };
    // The command stays alive while its playback runs, even once the queue has let it go.
    auto self = weak_from_this().lock();
    Running running(this);
    while (playStep())
        co_await engine::nextFrame();
}

bool ExecuteBattleActionsCommand::playStep() {
    while (true) {
        if (finished && !currentAction_)
            return false;
        if (currentAction_ && executeCurrentAction_) {
            executeCurrentAction_ = false;
            startCurrent();
            continue;
        }
        if (currentAction_)
            return !finished;  // started, not yet completed
        return actions_ && !actions_->empty() && !finished;
    }
}

void ExecuteBattleActionsCommand::startCurrent() {
    auto action = currentAction_;
    PlayableAction* p = currentPlayable_;
    try {
        if (p)
            p->StartAction();
        else
            TryExecuteNextAction();  // nothing to show: done at once
        return;
    } catch (const std::exception& e) {
        logFault(&e);
    } catch (...) {
        logFault(nullptr);
    }
    // A fault before its completion drops the action.
    if (currentAction_ == action) {
        stopListening();
        TryExecuteNextAction();
    }
}

void ExecuteBattleActionsCommand::listenTo(PlayableAction* action) {
    listened_ = action;
    listenId_ = action->OnActionCompleted.add(
        [](void* playback, PlayableAction* a) {
            static_cast<ExecuteBattleActionsCommand*>(playback)->OnActionComplete(a);
        },
        this);
}

inline void ExecuteBattleActionsCommand::stopListening() {
    if (listened_)
        listened_->OnActionCompleted.remove(listenId_);
    listened_ = nullptr;
}

void ExecuteBattleActionsCommand::OnActionComplete(PlayableAction* action) {
    if (action != listened_)
        return;
    auto self = weak_from_this().lock();
    stopListening();
    TryExecuteNextAction();
}

}  // namespace qm
