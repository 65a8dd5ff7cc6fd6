#include "server/battle_peer.h"

#include <atomic>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_signature.h"
#include "battle/flow/messages/game_message.h"
#include "battle/flow/messages/game_message_controller.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/rng/rng_generator.h"
#include "battle/rules/state/game_instance.h"
#include "engine/random.h"
#include "random_player.h"
#include "server/test_game_server.h"
#include "sim_battle.h"
#include "sim_runs.h"
#include "sim_setup.h"

namespace qm::testing {

namespace {
using json = nlohmann::json;
constexpr std::string_view kSeparator = "#BODY_SEPARATOR#";
// Frames per tick at most, so requests keep being read while a long bot turn plays.
constexpr int kFramesPerTick = 400;
// Frames the battle must wait for its client, drawing nothing, before its results go out.
constexpr int kSettledFrames = 3;
}  // namespace

class BattlePeer::Impl {
  public:
    Impl(TestGameServer& server, BattlePeerOptions options, std::ostream& out)
        : server_(server), options_(std::move(options)), out_(out) {
        for (const char* name : {"startGameWithBots", "gameServerMessage", "gameMessage",
                                 "pollGameMessages", "backend/GetBattleResult"})
            server_.onRequest(name, [this](const TestGameServer::Request& request) {
                std::lock_guard lock(mutex_);
                inbox_.push_back(request);
                return std::vector<std::string>{};
            });
        server_.setReconnectAllowed([this] { return running_.load(); });
        if (!options_.framesFile.empty())
            frames_.open(options_.framesFile, std::ios::app);
    }

    ~Impl() {
        server_.setReconnectAllowed(nullptr);
        battle_.reset();
    }

    void tick() {
        logFrames();
        std::deque<TestGameServer::Request> requests;
        {
            std::lock_guard lock(mutex_);
            requests.swap(inbox_);
        }
        for (const auto& request : requests)
            handle(request);
        if (battle_ && battle_->started && !battle_->over)
            play();
    }

    void printTotal() {
        out_ << "total: games=" << games_ << " wins_a=" << winsA_ << " wins_b=" << winsB_
             << " signature=" << sim::hex(total_.value()) << std::endl;
    }

  private:
    struct Battle {
        std::uint64_t seed = 0;
        std::string gameId;
        std::int64_t accountId = 0;
        json body;
        std::unique_ptr<sim::SimBattle> sim;
        bool started = false;
        bool over = false;
        std::deque<json> clientMoves;
        // Every success result sent or withheld, as framed, in order.
        std::vector<json> results;
        std::vector<json> failed;
        std::size_t recorded = 0;
        int live = 0;
        int stableFrames = 0;
    };

    void logFrames() {
        if (!frames_.is_open())
            return;
        const std::size_t count = server_.receivedCount();
        if (count == logged_)
            return;
        const auto all = server_.received();
        for (; logged_ < all.size(); ++logged_)
            frames_ << all[logged_] << "\n";
        frames_.flush();
    }

    static std::string innerName(const TestGameServer::Request& request) {
        const auto& j = request.json;
        if (j.is_object() && j.contains("content") && j["content"].is_object())
            return j["content"].value("message", "");
        return {};
    }

    void handle(const TestGameServer::Request& request) {
        const std::string name = request.name();
        if (name == "startGameWithBots")
            announce();
        else if (name == "gameServerMessage")
            onGameServerMessage(request);
        else if (name == "gameMessage" && battle_ && !battle_->over)
            battle_->clientMoves.push_back(request.json);
        else if (name == "pollGameMessages")
            answerPoll(request);
        else if (name == "backendMessage" && innerName(request) == "GetBattleResult")
            answerResult(request);
    }

    void announce() {
        battle_.reset();
        running_ = false;
        auto battle = std::make_unique<Battle>();
        battle->seed = options_.seed + static_cast<std::uint64_t>(announced_++);
        battle->gameId = "g-" + std::to_string(battle->seed);
        battle->accountId = server_.lastLoginAccountId();
        try {
            battle->body = sim::gameBody(battle->seed);
        } catch (const std::exception& e) {
            out_ << "battle=" << battle->seed << " failed: " << e.what() << std::endl;
            return;
        }
        battle->body["id"] = battle->gameId;
        battle->body["challenger"]["user"]["id"] = battle->accountId;
        const json frame{{"message", "gameStarted"},
                         {"body", "game"},
                         {"result", "OK"},
                         {"resultCode", 0},
                         {"gameId", battle->gameId}};
        battle_ = std::move(battle);
        server_.push(frame.dump() + std::string(kSeparator) + battle_->body.dump());
    }

    void onGameServerMessage(const TestGameServer::Request& request) {
        const std::string inner = innerName(request);
        if (request.id())
            server_.push(TestGameServer::replyTo(request, json{{"content", {{"message", inner}}}}));
        if (!battle_)
            return;
        if (inner == "gameJoined" && !battle_->started)
            begin();
        else if (inner == "getBattleState")
            server_.push(json{{"message", "clientsInGameMessage"},
                              {"result", "OK"},
                              {"content",
                               {{"message", "getBattleStateResult"},
                                {"battleStarted", battle_->started},
                                {"challengerJoined", battle_->started},
                                {"challengedJoined", true}}}}
                             .dump());
    }

    void begin() {
        Battle& b = *battle_;
        try {
            b.sim = std::make_unique<sim::SimBattle>(b.body, b.accountId, true);
        } catch (const std::exception& e) {
            out_ << "battle=" << b.seed << " failed: " << e.what() << std::endl;
            b.over = true;
            return;
        }
        engine::Random::seed(sim::sideSeed(b.seed, 2));
        std::uint32_t sides = 0;
        const std::uint64_t seed = b.seed;
        const bool ai = options_.aiBot;
        // Side a is the client's: its player here makes no move of its own.
        Opponent::computerPlayerFactory = [&sides, seed, ai](BattleController& c) -> OpponentPtr {
            const std::uint32_t side = sides++;
            if (side == 0)
                return std::make_unique<Opponent>(c);
            if (ai)
                return std::make_unique<AIPlayer>(c);
            return std::make_unique<sim::RandomPlayer>(c, sim::sideSeed(seed, 1));
        };
        b.sim->screen().answersLocalPlayer = false;
        b.sim->start(false);
        Opponent::computerPlayerFactory = nullptr;
        sim::SimBattle* sim = b.sim.get();
        GameMessageController::localMoveObserver = [this, sim](const GameMessage&,
                                                               const GameMessageResult* result) {
            sim->noteMove(result);
            if (result && !result->isSuccess() && battle_)
                battle_->failed.push_back(json::parse(result->EncodeFrame().text()));
        };
        b.started = true;
        running_ = true;
        server_.push(json{
            {"message", "battleStarted"}, {"result", "OK"}, {"resultCode", 0}, {"gameId", b.gameId}}
                         .dump());
    }

    // The battle waits for its client: a move or a choice of side a.
    bool needsClient(sim::SimBattle& sim) const {
        if (!sim.waitsForMove())
            return false;
        GameInstance& instance = sim.instance();
        const GameUser* a = instance.challenger.get();
        if (a && a->isSelectingCards())
            return true;
        const BattleState state = sim.controller().GetBattleState();
        // The starting cards: the bot chooses at once, so what is left is side a's choice.
        if (state == BattleState::STATE_DRAW_CARDS)
            return true;
        return state == BattleState::STATE_PLAY_TURN && instance.GetUserOfTurn() == a;
    }

    void playClientMove(Battle& b) {
        json frame = b.clientMoves.front();
        b.clientMoves.pop_front();
        // A move names no user: it is the connection's.
        frame["userId"] = b.accountId;
        try {
            auto move = std::make_shared<GameMessage>(frame);
            move->Decode(b.sim->instance());
            b.sim->play(std::move(move));
        } catch (const std::exception&) {
            GameMessageResult refused(GameMessageCode::DECODE_ERROR);
            json out = json::parse(refused.EncodeFrame().text());
            json echoed = frame;
            echoed.erase("message");
            out["gameMessage"] = echoed;
            b.failed.push_back(out);
        }
    }

    // How much the battle has drawn since the last move's record was closed.
    static std::size_t drawn(sim::SimBattle& sim) {
        const RNGGenerator* rng = sim.controller().rng.get();
        return rng ? rng->ints().size() + rng->doubles().size() + rng->uuids().size() : 0;
    }

    // The battle has settled for its client once it waits for it over several frames in which
    // nothing was drawn: a move's consequences may start a frame after the move.
    void play() {
        Battle& b = *battle_;
        sim::SimBattle& sim = *b.sim;
        for (int frames = 0; frames < kFramesPerTick; ++frames) {
            if (sim.status() != sim::SimBattle::Status::RUNNING)
                break;
            if (needsClient(sim) && b.stableFrames >= kSettledFrames) {
                flush(b, false);
                if (b.clientMoves.empty())
                    return;
                playClientMove(b);
                b.stableFrames = 0;
                continue;
            }
            const std::size_t before = drawn(sim);
            const std::size_t moves = sim.results().size();
            sim.frame();
            const bool quiet =
                needsClient(sim) && drawn(sim) == before && sim.results().size() == moves;
            b.stableFrames = quiet ? b.stableFrames + 1 : 0;
        }
        if (sim.status() != sim::SimBattle::Status::RUNNING)
            end(b);
    }

    void send(Battle& b, json frame) {
        frame["gameId"] = b.gameId;
        server_.push(frame.dump());
    }

    // The results since the last flush; the battle has settled after the last of them.
    void flush(Battle& b, bool last) {
        for (auto& failed : b.failed)
            send(b, std::move(failed));
        b.failed.clear();
        sim::SimBattle& sim = *b.sim;
        if (b.recorded == sim.results().size())
            return;
        sim.closeRecord();
        const auto& results = sim.results();
        for (; b.recorded < results.size(); ++b.recorded) {
            json frame = json::parse(results[b.recorded].EncodeFrame().text());
            frame["gameId"] = b.gameId;
            b.results.push_back(frame);
            ++b.live;
            const bool lastOfBatch = b.recorded + 1 == results.size();
            const bool withheld = options_.dropResult > 0 && b.live % options_.dropResult == 0 &&
                                  !lastOfBatch && !last;
            if (!withheld)
                send(b, frame);
        }
    }

    void end(Battle& b) {
        sim::SimBattle& sim = *b.sim;
        flush(b, true);
        b.over = true;
        running_ = false;
        const bool finished = sim.status() == sim::SimBattle::Status::FINISHED;
        winner_ = finished ? sim.controller().winnerId : -1;
        if (finished) {
            const std::string winner = sim.winner();
            // Signed as the client reads them back from their frames: a number's JSON type
            // (signed here, unsigned once parsed) must not tell the two ends apart.
            std::vector<GameMessageResult> sent;
            sent.reserve(b.results.size());
            for (const auto& frame : b.results)
                sent.emplace_back(frame);
            const auto signature = BattleSignature::of(sent, sim.instance());
            ++games_;
            winsA_ += winner == "a";
            winsB_ += winner == "b";
            total_.bytes(sim::hex(signature));
            out_ << "battle=" << b.seed << " game=" << b.gameId << " winner=" << winner
                 << " turns=" << sim.turns() << " results=" << sim.results().size()
                 << " signature=" << sim::hex(signature) << std::endl;
        } else {
            out_ << "battle=" << b.seed << " failed: " << sim.failure() << std::endl;
        }
        const json over{{"gameOverNotification", {{"winner", {{"id", winner_}}}}}};
        server_.push(json{{"message", "gameFinished"},
                          {"result", "OK"},
                          {"resultCode", 0},
                          {"gameId", b.gameId},
                          {"content", over.dump()}}
                         .dump());
        GameMessageController::localMoveObserver = nullptr;
        b.sim.reset();
    }

    void answerPoll(const TestGameServer::Request& request) {
        const auto last = request.json.value("lastSequenceNumber", 0);
        json queued = json::array();
        if (battle_)
            for (const auto& frame : battle_->results)
                if (frame.value("sequenceNumber", 0) > last)
                    queued.push_back(frame);
        server_.push(json{
            {"message", "pollGameMessagesResult"},
            {"result", "OK"},
            {"resultCode", 0},
            {"queuedMessages",
             queued}}.dump());
    }

    void answerResult(const TestGameServer::Request& request) {
        const json content{{"message", "GetBattleResultResult"},
                           {"gameOverNotification", {{"winner", {{"id", winner_}}}}},
                           {"battleInfo", json::object()}};
        server_.push(TestGameServer::replyTo(request, json{{"content", content.dump()}}));
    }

    TestGameServer& server_;
    BattlePeerOptions options_;
    std::ostream& out_;
    std::ofstream frames_;
    std::size_t logged_ = 0;
    std::mutex mutex_;
    std::deque<TestGameServer::Request> inbox_;
    std::atomic<bool> running_{false};
    std::unique_ptr<Battle> battle_;
    int announced_ = 0;
    std::int64_t winner_ = -1;
    int games_ = 0, winsA_ = 0, winsB_ = 0;
    RecordHash total_;
};

BattlePeer::BattlePeer(TestGameServer& server, BattlePeerOptions options, std::ostream& out)
    : impl_(std::make_unique<Impl>(server, std::move(options), out)) {}
BattlePeer::~BattlePeer() = default;
void BattlePeer::tick() {
    impl_->tick();
}
void BattlePeer::printTotal() {
    impl_->printTotal();
}

}  // namespace qm::testing
