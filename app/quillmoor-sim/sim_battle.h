#pragma once
// One battle run headless through the real flow: the controller on the headless screen, a task
// host on its own engine with a manual clock, and every move made through the battle's move
// controller. It records every executed local move's result with the random values drawn from
// that move until the next one, tells a stalled battle from a finished one and writes the final
// state through the record mapping. One battle at a time: it watches the game-message
// controller's local moves while it lives.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/flow/battle_controller.h"
#include "battle/flow/messages/game_message.h"
#include "battle/flow/recording_server_link.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "battle/rules/rng/rng_generator.h"
#include "engine/engine.h"

namespace qm::sim {

// Seconds of game time per frame by default: the headless screen completes its animations at
// once, so only timed pauses see it.
inline constexpr double FRAME_SECONDS = 0.1;
// A battle still running after this many turns has stalled.
inline constexpr int MAX_TURNS = 1000;
// Game time without any change of the battle before it counts as waiting with nothing to wake it.
inline constexpr double MAX_QUIET_SECONDS = 120;
// Moves of a long battle of the sample content (seeds 1-500: half have fewer than 50, the longest 179).
inline constexpr std::size_t RESULTS_RESERVED = 256;

std::string hex(std::uint64_t value);

class SimBattle {
  public:
    enum class Status { RUNNING, FINISHED, STALLED, CRASHED };

    // The battle of a "game" body with `localUserId` signed in; `localEngine` false plays it in
    // server mode, where results drive it. Without `ownEngine` it lives in the current engine,
    // whose owner steps it (frame() then runs one frame of it). Raises std::runtime_error when
    // the body makes no battle.
    // The screen the battle plays through: made by `makeScreen` on the battle's engine with its
    // battle state (the headless screen without one); `screenStarted` is told when the battle
    // has started.
    struct Screen {
        std::function<HeadlessBattleScreen*(const std::shared_ptr<GameInstance>&)> make;
        std::function<void(BattleController&)> started;
        // Called after each frame the battle plays (shots of the screen).
        std::function<void(SimBattle&)> afterFrame;
        // Takes down what `make` made, when the battle lives in an engine that outlives it.
        std::function<void()> destroy;
    };
    SimBattle(const nlohmann::json& game, std::int64_t localUserId, bool localEngine,
              bool ownEngine = true, const Screen& screen = {});
    ~SimBattle();
    SimBattle(const SimBattle&) = delete;
    SimBattle& operator=(const SimBattle&) = delete;

    // The link start() installs instead of the recording one (a real connection's).
    void useServerLink(BattleServerLink* link) { serverLink_ = link; }

    // Starts the flow; the sides' controllers come from Opponent::computerPlayerFactory.
    // `autoplay` lets the signed-in user's side be played by its controller too. `startDraws`
    // (server mode) are the random values the battle's start consumes before the first result.
    void start(bool autoplay, const RngLists* startDraws = nullptr);

    // A move made on this client, handed to the move controller (which logs a refused one).
    void play(GameMessagePtr move);
    // A result as the server sends it, handed to the move controller through the remote game;
    // raises GameMessageException when the frame is not a result.
    void receive(const nlohmann::json& resultFrame);

    // One frame; the status after it. Crashes are errors logged during the battle.
    Status frame();
    // Frames until the battle ends, stalls or crashes, or until `until` holds.
    Status run(const std::function<bool()>& until = nullptr);
    // True when the queue is idle and the flow waits for a move or a choice.
    bool waitsForMove() const;

    // Game time each frame() steps the battle's own engine by.
    double frameSeconds = FRAME_SECONDS;

    // When set, a local move the rules refuse fails the battle: players that choose only
    // accepted moves never send one. Scenarios send refused moves on purpose.
    bool refusedMoveFails = false;

    // The code of the last local move the rules refused since the previous call, if any.
    std::optional<std::string> takeRefusal() { return std::exchange(refusal_, std::nullopt); }

    // Called when an error is logged while this battle runs.
    void noteError(std::string line);

    // The draws since the last recorded move are added to it (or to the start's draws).
    void closeRecord();
    // Notes a local move's result (the game-message controller's observer).
    void noteMove(const GameMessageResult* result);

    BattleController& controller() { return controller_; }
    GameInstance& instance() { return *instance_; }
    HeadlessBattleScreen& screen() { return *screen_; }
    Status status() const { return status_; }
    const std::string& failure() const { return failure_; }
    const std::vector<GameMessageResult>& results() const { return results_; }
    const RngLists& startDraws() const { return startDraws_; }
    int turns() const;
    // "a" (the challenger), "b" or "none".
    std::string winner() const;
    // The battle state through the record mapping.
    nlohmann::json finalState() const;
    // The recorded results as the server frames them.
    std::vector<nlohmann::json> moveLog() const;
    // The battle signature of the recorded results and the state.
    std::uint64_t signature() const;

  private:
    // What changes while the battle moves on: sequence number, battle state, turn, queue length,
    // current command, pending actions and screen calls; taken every frame, so numbers, written
    // out only for a stall's message.
    using Fingerprint = std::array<std::uint64_t, 7>;
    Fingerprint fingerprint() const;
    static std::string fingerprintText(const Fingerprint& print);
    void fail(Status status, std::string why);

    std::unique_ptr<engine::Engine> engine_;
    FlowTaskHost* host_;
    HeadlessBattleScreen ownScreen_;
    HeadlessBattleScreen* screen_ = &ownScreen_;
    std::function<void(BattleController&)> screenStarted_;
    std::function<void(SimBattle&)> afterFrame_;
    std::function<void()> destroyScreen_;
    RecordingServerLink link_;
    BattleServerLink* serverLink_ = &link_;
    BattleController controller_;
    std::shared_ptr<GameInstance> instance_;
    bool localEngine_;
    Status status_ = Status::RUNNING;
    std::string failure_;
    std::vector<GameMessageResult> results_;
    RngLists startDraws_;
    std::optional<Fingerprint> lastFingerprint_;
    double quietSeconds_ = 0;
    std::optional<std::string> refusal_;
};

}  // namespace qm::sim
