/*
 * Runs one battle frame by frame and keeps a record of it. The constructor builds the engine, the
 * task host and the battle state, start() wires the controller and sets the flow going, and
 * frame() steps the engine and then judges whether the battle has finished, stalled or crashed.
 * Results of local moves arrive in noteMove through a static observer, and closeRecord attaches
 * the random values drawn in between. The user id, id counters, observer and player factory are
 * process-wide, so two battles must not overlap.
 */
#include "sim_battle.h"

#include <cstdio>
#include <stdexcept>

#include "battle/flow/battle_flow.h"
#include "battle/flow/battle_signature.h"
#include "battle/flow/messages/game_message_controller.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/rules/state/battle_hooks.h"
#include "battle/rules/state/game_instance.h"
#include "core/content/record_json.h"
#include "core/services/logger.h"
#include "core/services/uid_generator.h"
#include "core/user/user.h"

namespace qm::sim {
namespace {

constexpr const char* kPrefix = "Sim";

// Empty input leaves a null list null, so a kind of value that was not drawn stays absent instead
// of becoming an empty list.
template <class T>
void append(std::shared_ptr<std::vector<T>>& to, const std::vector<T>& values) {
    if (values.empty())
        return;
    if (!to)
        to = std::make_shared<std::vector<T>>();
    to->insert(to->end(), values.begin(), values.end());
}

}  // namespace

std::string hex(std::uint64_t value) {
    // Sixteen digits and the closing zero fill the buffer exactly; smaller values are padded, so
    // 255 gives "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

namespace {
// A null result tells the rest of the class that the battle lives in the current engine. An own
// engine has a manual clock, so its time moves by what frame() passes to step().
std::unique_ptr<engine::Engine> ownEngineIf(bool own) {
    if (!own)
        return nullptr;
    auto made = std::make_unique<engine::Engine>();
    made->useManualClock();
    return made;
}
}  // namespace

SimBattle::SimBattle(const nlohmann::json& game, std::int64_t localUserId, bool localEngine,
                     bool ownEngine, const Screen& screen)
    : engine_(ownEngineIf(ownEngine)),
      host_((engine_ ? *engine_ : engine::Engine::current())
                .createObject("Battle")
                ->addComponent<FlowTaskHost>()),
      ownScreen_(host_),
      localEngine_(localEngine) {
    User::currentUserId = localUserId;
    // Instance ids restart with each battle, so a battle's ids follow its inputs alone. Ability
    // instances count apart from the card ids the random source makes: a server battle takes
    // those from its results, and its own numbering must not shift with them.
    UIDGenerator::reset();
    // The counter lives inside the lambda: the first id is "i1", and installing a new lambda for
    // the next battle starts the count again.
    BattleHooks::setIdSource(
        [next = std::int64_t{0}]() mutable { return "i" + std::to_string(++next); });
    instance_ = GameInstance::FromGameBody(game);
    if (!instance_)
        throw std::runtime_error("the game body makes no battle");
    // Without `make` the battle stays on its own headless screen, and `started` and `destroy` are
    // not taken over; `afterFrame` is used either way.
    if (screen.make) {
        HeadlessBattleScreen* made = screen.make(instance_);
        if (!made)
            throw std::runtime_error("the battle screen could not be made");
        screen_ = made;
        screenStarted_ = screen.started;
        destroyScreen_ = screen.destroy;
    }
    afterFrame_ = screen.afterFrame;
    // Nothing here reads the texts of the screen's calls, only how many calls it made.
    screen_->keepsCallTexts = false;
}

SimBattle::~SimBattle() {
    // An own engine is a member and goes down with the battle. It is declared first and so
    // destroyed last, after the controller and the screen.
    if (!engine_) {
        // The engine outlives this battle: nothing of it may run again, and no screen of it may
        // hear the next battle (its views point at this battle's controller).
        host_->stopAllTasks();
        host_->gameObject().setActive(false);
        engine::Object::destroy(&host_->gameObject());
        if (destroyScreen_)
            destroyScreen_();
    }
    // The observer captures this object; left in place, it would be called on a destroyed battle.
    GameMessageController::localMoveObserver = nullptr;
    Opponent::computerPlayerFactory = nullptr;
    BattleHooks::setIdSource(nullptr);
}

void SimBattle::start(bool autoplay, const RngLists* startDraws) {
    // In server mode receive() hands the results in through this link.
    link_.remoteGame = !localEngine_;
    // A link set with useServerLink() must be set before start(), as it is handed over here.
    controller_.setServerLink(serverLink_);
    GameMessageController::localMoveObserver =
        [this](const GameMessage&, const GameMessageResult* result) { noteMove(result); };
    // A result moves by copying its trees, so growing the list copies every result again:
    // room for a long battle's moves at once.
    results_.reserve(RESULTS_RESERVED);
    // Nothing here reads the refreshed cards, and a long battle refreshes thousands of them.
    screen_->keepRefreshedCards = false;
    controller_.prepare(screen_, instance_, localEngine_);
    // The screen's switch too: the local side's choices then go to its controller as well.
    screen_->autoplay = autoplay;
    if (autoplay && controller_.battleFlow)
        controller_.battleFlow->ChangeAutoplayMode();
    if (startDraws && controller_.rng) {
        // Copies: the replay consumes the lists it is given.
        RngLists copy;
        // A missing list is passed as an empty vector, for which append leaves the copy's pointer
        // null.
        append(copy.rngInt, startDraws->rngInt ? *startDraws->rngInt : std::vector<std::int32_t>{});
        append(copy.rngDouble,
               startDraws->rngDouble ? *startDraws->rngDouble : std::vector<double>{});
        append(copy.uuids, startDraws->uuids ? *startDraws->uuids : std::vector<std::string>{});
        controller_.rng->loadRngAndUUIDsFrom(copy);
    }
    // The rest of BattleController::init: the start's draws go in before its first step.
    controller_.getMovesController()->startComponents(controller_);
    // The screen is told after the components have started and before the frame loop begins and
    // the state becomes STATE_INIT.
    if (screenStarted_)
        screenStarted_(controller_);
    controller_.getMovesController()->startFrameLoop(host_);
    controller_.SetBattleState(BattleState::STATE_INIT);
    controller_.syncBattle(false);
    controller_.resetStartingUsersTurnTimer();
}

// Draws made before the first recorded result belong to the start, later ones to the latest
// result. The generator's lists are cleared at the end, so no value is recorded twice and a second
// call in a row adds nothing. In server mode nothing is recorded.
void SimBattle::closeRecord() {
    RNGGenerator* rng = controller_.rng.get();
    if (!rng || !localEngine_)
        return;
    if (results_.empty()) {
        append(startDraws_.rngInt, rng->ints());
        append(startDraws_.rngDouble, rng->doubles());
        append(startDraws_.uuids, rng->uuids());
    } else {
        GameMessageResult& last = results_.back();
        append(last.rngInt, rng->ints());
        append(last.rngDouble, rng->doubles());
        append(last.uuids, rng->uuids());
    }
    rng->clearRngAndUUIDs();
}

// A call without a result marks the boundary between two moves: what was drawn so far goes to the
// previous move before the new result is pushed. Draws after that are picked up by the next
// closeRecord(). Of several refusals, the last code is kept until it is taken.
void SimBattle::noteMove(const GameMessageResult* result) {
    if (!result)
        closeRecord();
    else if (result->isSuccess())
        results_.push_back(*result);
    else if (refusedMoveFails)
        fail(Status::CRASHED, "a move was refused: " + codeName(result->code));
    else
        refusal_ = codeName(result->code);
}

void SimBattle::play(GameMessagePtr move) {
    controller_.getMovesController()->ExecuteGameMessage(std::move(move), nullptr);
}

void SimBattle::receive(const nlohmann::json& resultFrame) {
    link_.deliverResult(std::make_shared<GameMessageResult>(resultFrame));
}

// An idle queue is not enough by itself: moves may still be waiting in the executor, and outside
// the play and card-drawing states the battle counts as waiting only while a user is selecting
// cards.
bool SimBattle::waitsForMove() const {
    const auto& queue = controller_.serviceHandler;
    const auto* moves = controller_.getMovesController();
    if (!queue.isIdleOrWaitingForSelection() || moves->executor.HasMoves())
        return false;
    return controller_.GetBattleState() == BattleState::STATE_PLAY_TURN ||
           instance_->isAnyUserSelectingCards() ||
           controller_.GetBattleState() == BattleState::STATE_DRAW_CARDS;
}

SimBattle::Fingerprint SimBattle::fingerprint() const {
    const auto& queue = controller_.serviceHandler;
    // The order of the entries must match fingerprintText. The command's address serves as its
    // identity and is compared as a number, not followed.
    return {static_cast<std::uint64_t>(controller_.currentSequenceNumber),
            static_cast<std::uint64_t>(controller_.GetBattleState()),
            static_cast<std::uint64_t>(instance_->actualTurn),
            static_cast<std::uint64_t>(queue.queue().size()),
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(queue.currentCommand())),
            static_cast<std::uint64_t>(instance_->actions.size()),
            static_cast<std::uint64_t>(screen_->calls.size())};
}

std::string SimBattle::fingerprintText(const Fingerprint& print) {
    // Sequence number and turn are cast back to signed, so a stored -1 prints as -1 and not as
    // 18446744073709551615.
    return std::to_string(static_cast<std::int64_t>(print[0])) + "/" +
           std::string(toString(static_cast<BattleState>(print[1]))) + "/" +
           std::to_string(static_cast<std::int64_t>(print[2])) + "/" + std::to_string(print[3]) +
           "/" + std::to_string(print[4]) + "/" + std::to_string(print[5]) + "/" +
           std::to_string(print[6]);
}

// The first failure is kept, since later ones often follow from it. A finished battle can still
// turn into a failed one when an error is logged after its end.
void SimBattle::fail(Status status, std::string why) {
    if (status_ != Status::RUNNING && status_ != Status::FINISHED)
        return;
    status_ = status;
    failure_ = std::move(why);
}

void SimBattle::noteError(std::string line) {
    fail(Status::CRASHED, std::move(line));
}

SimBattle::Status SimBattle::frame() {
    if (status_ != Status::RUNNING)
        return status_;
    if (engine_)
        engine_->step(frameSeconds);
    else
        engine::Engine::current().frame();
    // The step itself can fail the battle, through a logged error or a refused move. Without this
    // second check the end-of-battle branch below could overwrite the crash with FINISHED.
    if (status_ != Status::RUNNING)
        return status_;
    if (afterFrame_)
        afterFrame_(*this);
    // The queue must have run empty as well, so that draws made by the last commands are in the
    // generator before the record is closed.
    if (controller_.battleFinished && controller_.serviceHandler.IsIdle()) {
        closeRecord();
        status_ = Status::FINISHED;
        return status_;
    }
    if (instance_->actualTurn > MAX_TURNS) {
        fail(Status::STALLED, "still running after " + std::to_string(MAX_TURNS) + " turns");
        return status_;
    }
    // On the first frame the stored fingerprint is empty and compares as different, which starts
    // the quiet count at zero.
    const Fingerprint now = fingerprint();
    if (now != lastFingerprint_) {
        lastFingerprint_ = now;
        quietSeconds_ = 0;
    } else if ((quietSeconds_ += frameSeconds) >= MAX_QUIET_SECONDS - 1e-9) {
        // With the default 0.1 seconds per frame this is reached after 1200 unchanged frames. The
        // small tolerance absorbs the rounding of adding 0.1 so often, which could otherwise cost
        // one more frame.
        fail(Status::STALLED, "waiting with nothing to wake it (" + fingerprintText(now) + ")");
    }
    return status_;
}

SimBattle::Status SimBattle::run(const std::function<bool()>& until) {
    while (status_ == Status::RUNNING) {
        // The condition is tested before a frame is run: if it holds already, no frame is played
        // and the status stays RUNNING.
        if (until && until())
            break;
        frame();
    }
    return status_;
}

int SimBattle::turns() const {
    return instance_->actualTurn;
}

// "none" stands both for a battle still going on and for an end whose winner id matches neither
// side.
std::string SimBattle::winner() const {
    if (!controller_.battleFinished)
        return "none";
    if (instance_->challenger && controller_.winnerId == instance_->challenger->userId())
        return "a";
    if (instance_->challenged && controller_.winnerId == instance_->challenged->userId())
        return "b";
    return "none";
}

nlohmann::json SimBattle::finalState() const {
    return toJson(*instance_);
}

std::vector<nlohmann::json> SimBattle::moveLog() const {
    std::vector<nlohmann::json> log;
    log.reserve(results_.size());
    for (const auto& result : results_)
        log.push_back(nlohmann::json::parse(result.EncodeFrame().text()));
    return log;
}

std::uint64_t SimBattle::signature() const {
    return BattleSignature::of(results_, *instance_);
}

}  // namespace qm::sim
