/*
 * Plays a number of battles over one logged-in session and prints a line for each and a total.
 * runNetBattle installs the content, logs in and hands the engine to BattleRun, which plays the
 * battles one after another. For each, a request goes out, callbacks store the answer in members,
 * and a loop of engine frames picks it up, opens the battle and drives it to its end. Versus and
 * challenge battles follow the server's results; a solo match runs on the client's rules. Static
 * hooks set for a battle are cleared before the next one.
 */
#include "net_battle.h"

#include <charconv>
#include <chrono>
#include <memory>
#include <ostream>
#include <string_view>
#include <thread>

#include "battle/flow/battle_info.h"
#include "battle/flow/battle_settings.h"
#include "battle/flow/battle_signature.h"
#include "battle/flow/messages/game_message.h"
#include "battle/flow/server_battle_duties.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "core/user/user_deck.h"
#include "core/user/user_login_status.h"
#include "core/user/user_services.h"
#include "engine/engine.h"
#include "engine/log_console.h"
#include "engine/random.h"
#include "core/content/card_reference.h"
#include "core/content/mode_records.h"
#include "core/user/challenge.h"
#include "core/user/user_champion.h"
#include "core/user/user_resources.h"
#include "net/challenge_service.h"
#include "net/game_message_service.h"
#include "net/play_game_service.h"
#include "net/net_battle_bridge.h"
#include "net/ws_battle_server_link.h"
#include "net/ws_controller.h"
#include "net/ws_game.h"
#include "random_player.h"
#include "sim_battle.h"
#include "platform/command_line.h"
#include "sim_runs.h"
#include "sim_setup.h"
#include "sim_view_check.h"

namespace qm {

// Options not given on the command line keep the values the caller put in. Returns false with
// `error` set for a bad command line; help counts as success, with its text in `help`.
bool parseNetBattleArguments(int argc, const char* const* argv, NetBattleOptions& options,
                             std::string& error, std::string* help) {
    CLI::App app("Plays battles against a game server through the real session and socket.",
                 "quillmoor-netcheck battle");
    addNetCheckOptions(app, options.session);
    app.footer("usage: quillmoor-netcheck battle --url URL --data DIR --games N "
               "[--mode versus|challenge|solo] [--friend ID] [--player random|ai|idle]\n"
               "       [--content SOURCE] [--events NAME,...] [--view battle] [--trace]");
    // Parsed as words first and turned into flags and an enum below, once CLI11 has checked them
    // against the allowed names.
    std::string player = "random", mode = "versus";
    app.add_option("--games", options.games, "battles to play (N)")
        ->check(CLI::Range(1, 100'000));
    app.add_option("--mode", mode, "versus bots, a friend's challenge or a solo match")
        ->check(CLI::IsMember({"versus", "challenge", "solo"}));
    app.add_option("--friend", options.friendId, "the friend a challenge goes to (ID)");
    app.add_option("--player", player, "who plays the local side")
        ->check(CLI::IsMember({"random", "ai", "idle"}));
    app.add_option("--content", options.content, "a content folder or archive (SOURCE)");
    addEventsOption(app, options.events);
    app.add_option("--view", options.view, "the screen the battles play through")
        ->check(CLI::IsMember({"battle"}));
    app.add_flag("--trace", options.trace, "every log line to standard error");
    if (!parseNetCheckApp(app, argc, argv, 2, options.session, error, help))
        return false;
    // Leaves before the words are turned into options and before the check on the idle player, as
    // no battle will run.
    if (help && !help->empty())
        return true;
    // "random" sets neither flag: it is what remains when both are false.
    options.aiPlayer = player == "ai";
    options.idlePlayer = player == "idle";
    options.mode = mode == "challenge" ? NetBattleOptions::Mode::CHALLENGE
                   : mode == "solo"    ? NetBattleOptions::Mode::SOLO
                                       : NetBattleOptions::Mode::VERSUS;
    if (options.idlePlayer && options.mode == NetBattleOptions::Mode::SOLO) {
        // Only the server ends an idle player's turns.
        error = "--player idle needs a battle the server plays (--mode versus or challenge)";
        return false;
    }
    return true;
}

namespace {

// The animation speed of the battles: their pauses shrink by this much.
constexpr float kPace = 500;

// A new vector with the same elements; a null list stays null.
template <class T>
std::shared_ptr<std::vector<T>> copyOf(const std::shared_ptr<std::vector<T>>& list) {
    return list ? std::make_shared<std::vector<T>>(*list) : nullptr;
}

// The battle's link, noting each result the battle takes to execute.
class CountingLink : public WSBattleServerLink {
  public:
    using WSBattleServerLink::WSBattleServerLink;
    // The results in the order they were received. Their number feeds the stall check, and the
    // signature of a battle the server plays is computed from them.
    std::vector<GameMessageResult> executed;
    std::shared_ptr<GameMessageResult> receiveGameMessage() override {
        auto next = WSBattleServerLink::receiveGameMessage();
        // A null or unsuccessful result is still handed on to the battle, but not recorded.
        if (next && next->isSuccess()) {
            // The random source consumes the lists it is given: keep copies of them.
            GameMessageResult copy = *next;
            // Copying the result copies only the pointers to its lists, so without these three
            // lines the record would share them with the battle and be emptied along with them.
            copy.rngInt = copyOf(next->rngInt);
            copy.rngDouble = copyOf(next->rngDouble);
            copy.uuids = copyOf(next->uuids);
            executed.push_back(std::move(copy));
        }
        return next;
    }
};

// One battle of the run, from its announcement to the end-of-battle reply.
struct ClientBattle {
    std::uint64_t seed = 0;
    std::string gameId;
    // The order of these three matters: members are destroyed from the last to the first, so the
    // duties go before the sim whose screen and controller they were given, and the sim before the
    // link it was given as a plain pointer.
    std::unique_ptr<CountingLink> link;
    std::unique_ptr<sim::SimBattle> sim;
    std::unique_ptr<ServerBattleDuties> duties;
    // The poll counter runs on over all battles; this is its value when the battle was made, to be
    // subtracted at the end.
    int pollsBefore = 0;
    // Played on the client's rules.
    bool local = false;
};

// The first deck of the login status that is not null. Without one, a deck with nothing but the id
// "deck" is returned, so the result is never null.
std::shared_ptr<UserDeck> firstDeck() {
    const auto status = DataStore::session().GetData<UserLoginStatus>();
    if (status && status->decks)
        for (const auto& deck : *status->decks)
            if (deck)
                return deck;
    auto deck = std::make_shared<UserDeck>();
    deck->idString = "deck";
    return deck;
}

class BattleRun {
  public:
    // Keeps references only: the options and the stream must outlive the run.
    BattleRun(const NetBattleOptions& options, std::ostream& out) : options_(options), out_(out) {}

    int run(engine::Engine& engine) {
        auto bridge = std::make_shared<NetBattleBridge>();
        bridge_ = bridge;
        // Only stores the announcement. The battle is built later, from the loop in playOne, and
        // not inside the bridge's call.
        bridge->openBattle = [this](std::shared_ptr<GameInstance> instance,
                                    const nlohmann::json& body) {
            announced_ = std::move(instance);
            body_ = body;
        };
        BattleBridge::set(bridge);
        std::vector<std::pair<std::string, NotificationCallback>> printers;
        auto* bus = NotificationManager::Instance();
        for (const auto& name : options_.events) {
            // The same callback object is kept in `printers`, because it is needed again to remove
            // the observer.
            NotificationCallback print([this, name] { out_ << "event: " << name << std::endl; });
            bus->addObserver(name, print);
            printers.emplace_back(name, print);
        }
        // Takes in the signatures of the finished battles in order. A failed battle adds nothing,
        // so two runs can be compared by this one value only when the same battles finished.
        RecordHash total;
        for (int i = 0; i < options_.games; ++i) {
            const auto outcome = playOne(engine);
            if (!outcome.empty()) {
                ++failed_;
                out_ << outcome << std::endl;
                continue;
            }
            total.bytes(sim::hex(lastSignature_));
        }
        for (auto& [name, print] : printers)
            bus->removeObserver(name, print);
        // The bridge, like the challenge hook below, holds callbacks that capture this object, so
        // they must be gone before it is.
        BattleBridge::set(nullptr);
        bridge_ = nullptr;
        ChallengeService::onAcceptChallenge = nullptr;
        out_ << "total: games=" << options_.games << " wins_a=" << winsA_ << " wins_b=" << winsB_
             << " failed=" << failed_ << " signature=" << sim::hex(total.value()) << std::endl;
        return failed_ ? 1 : 0;
    }

  private:
    // Empty when the battle ended with its reply; else the line that reports the failure.
    std::string playOne(engine::Engine& engine) {
        // Cleared before the request, so that whatever the loop finds in these members belongs to
        // this battle.
        announced_ = nullptr;
        localState_ = nullptr;
        challengeAccepted_ = challengeStarted_ = false;
        WSController* controller = WSController::Instance();
        if (!controller)
            return "battle=? failed: no session";
        const auto deck = firstDeck();
        request(*controller, deck);

        // Two limits run from here: `start` bounds the whole battle, the wait for its announcement
        // included, and `lastProgress` bounds the time in which nothing new happens.
        const auto start = std::chrono::steady_clock::now();
        auto lastProgress = start;
        std::size_t progress = 0;
        std::unique_ptr<ClientBattle> battle;
        std::string failure;
        auto last = std::chrono::steady_clock::now();
        for (;;) {
            engine.frame();
            const auto now = std::chrono::steady_clock::now();
            const double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            // The friend has accepted, so the challenge is started, from the loop and once only:
            // the second flag is set before the call.
            if (challengeAccepted_ && !challengeStarted_) {
                challengeStarted_ = true;
                const auto challenge = DataStore::session().GetData<Challenge>();
                ChallengeService::startChallenge(challenge ? challenge->id : std::string(),
                                                 deck->idString, nullptr, nullptr);
            }
            // `announced_` stays set while the battle runs; the test on `battle` keeps it from
            // being opened again in the next frame.
            if (announced_ && !battle)
                battle = open(failure);
            if (localState_ && !battle)
                battle = openLocal(failure);
            // Must come before the battle is used: when opening fails, a battle may exist that has
            // neither sim nor duties.
            if (!failure.empty())
                break;
            if (battle) {
                battle->duties->update(dt);
                if (battle->sim->screen().gameOverNotification)
                    break;
            }
            // A sum that changes with every step forward. In a versus run it is 0 while waiting
            // and 2 once the battle is announced and open (1 + 1); with 5 results from the link
            // and 5 in the sim it is 12. An accepted challenge adds 1. Only a change matters, not
            // the size.
            const std::size_t seen =
                (battle ? battle->link->executed.size() + battle->sim->results().size() + 1
                        : 0) +
                (announced_ || localState_ ? 1 : 0) + (challengeAccepted_ ? 1 : 0);
            if (seen != progress) {
                progress = seen;
                lastProgress = now;
            }
            if (std::chrono::duration<double>(now - start).count() > options_.battleSeconds) {
                failure = "lasted over " +
                          std::to_string(static_cast<int>(options_.battleSeconds)) + " s";
                break;
            }
            if (std::chrono::duration<double>(now - lastProgress).count() > options_.stallSeconds) {
                failure = "stalled";
                break;
            }
            // A short rest, so that the loop does not take a whole processor core while it waits.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // The seed names the battle, even one whose opening failed; "?" means that none was
        // opened.
        const std::string name = battle ? std::to_string(battle->seed) : std::string("?");
        if (!failure.empty()) {
            close(battle);
            return "battle=" + name + " failed: " + failure;
        }
        // A reference into the battle: everything printed below has to be read before close()
        // destroys it.
        sim::SimBattle& sim = *battle->sim;
        const std::string winner = sim.winner();
        // A battle on the client's rules has no server results: its own moves' results count.
        const auto& executed = battle->local ? sim.results() : battle->link->executed;
        lastSignature_ = BattleSignature::of(executed, sim.instance());
        // Each comparison adds 1 or 0; a winner other than "a" or "b" counts for neither side.
        winsA_ += winner == "a";
        winsB_ += winner == "b";
        out_ << "battle=" << battle->seed << " game=" << battle->gameId << " winner=" << winner
             << " turns=" << sim.turns() << " results=" << executed.size()
             << " polls=" << GameMessageService::pollsSent - battle->pollsBefore
             << " signature=" << sim::hex(lastSignature_) << std::endl;
        close(battle);
        return {};
    }

    // Asks for the battle of the run's mode.
    void request(WSController& controller, const std::shared_ptr<UserDeck>& deck) {
        // In each mode the battle info is put into the session's data before the request goes out.
        // No case waits: the answer reaches the loop through `announced_`, `challengeAccepted_` or
        // `localState_`.
        switch (options_.mode) {
            case NetBattleOptions::Mode::VERSUS: {
                auto info = BattleInfo::createVersusBotBattleInfo();
                info->deck = deck;
                DataStore::session().UpdateOrAddData(info);
                controller.playVersusWithBots(std::any(info));
                break;
            }
            case NetBattleOptions::Mode::CHALLENGE: {
                auto info = BattleInfo::createChallengeBattleInfo();
                info->deck = deck;
                DataStore::session().UpdateOrAddData(info);
                // Set before the challenge is created, so that an acceptance cannot come before
                // there is someone to note it. It only raises a flag; the loop sends the start.
                ChallengeService::onAcceptChallenge = [this] { challengeAccepted_ = true; };
                ChallengeService::createChallenge(options_.friendId, nullptr, nullptr);
                break;
            }
            case NetBattleOptions::Mode::SOLO: {
                auto match = std::make_shared<SoloMatch>();
                match->opponentPos = 0;
                auto info = BattleInfo::createSoloBattleInfo(championOf(*deck), deck, match);
                DataStore::session().UpdateOrAddData(info);
                PlayGameService::sendPlayMessage(
                    *info, [this](std::shared_ptr<GameInstance> state, const std::string&) {
                        localState_ = std::move(state);
                    });
                break;
            }
        }
    }

    // The deck's champion as the status's inventory holds it.
    static std::shared_ptr<UserChampion> championOf(const UserDeck& deck) {
        const auto status = DataStore::session().GetData<UserLoginStatus>();
        if (status && status->inventory)
            for (const auto& champion : status->inventory->userChampions)
                if (champion && champion->championReference &&
                    champion->championReference->id == deck.championId)
                    return champion;
        auto champion = std::make_shared<UserChampion>();
        champion->championReference = std::make_shared<CardReference>(deck.championId);
        return champion;
    }

    // Both sides played here on the client's rules; the battle announces itself and reports its
    // end to the server.
    std::unique_ptr<ClientBattle> openLocal(std::string& failure) {
        // The null game makes this a local battle, whose link has no game behind it.
        auto battle = makeBattle(*localState_, nullptr,
                                 bridge_ ? bridge_->body() : nlohmann::json(), failure);
        // Returned without a sim; `failure` is set, and the loop stops on it.
        if (!battle->sim)
            return battle;
        const std::uint64_t seed = battle->seed;
        const bool ai = options_.aiPlayer;
        // The AI draws from the engine's shared random source, so that is seeded from the battle.
        // Index 2 keeps it apart from the random players, which use 0 and 1.
        if (ai)
            engine::Random::seed(sim::sideSeed(seed, 2));
        // Counts the calls of the factory: the first player made gets the seed of side 0, the
        // second that of side 1. It is shared by pointer because the lambda's own captures are
        // constant when it is called.
        auto sides = std::make_shared<std::uint32_t>(0);
        Opponent::computerPlayerFactory = [seed, ai, sides](BattleController& c) -> OpponentPtr {
            const std::uint32_t side = (*sides)++;
            if (ai)
                return std::make_unique<AIPlayer>(c);
            return std::make_unique<sim::RandomPlayer>(c, sim::sideSeed(seed, side));
        };
        battle->sim->useServerLink(battle->link.get());
        BattleController& controller = battle->sim->controller();
        battle->duties = std::make_unique<ServerBattleDuties>(battle->sim->screen(), controller);
        sim::SimBattle* sim = battle->sim.get();
        // The sim starts from this callback, so the factory and the link are set before it. The
        // plain pointer holds because close() destroys the duties before the sim.
        battle->duties->open([sim] { sim->start(true); });
        controller.sendBattleStarted();
        return battle;
    }

    // The battle of a stored state and its body; played by the server when `game` is set, else
    // on the client's rules. Without a sim when the body makes no battle (`failure` says why).
    std::unique_ptr<ClientBattle> makeBattle(const GameInstance& state,
                                             std::shared_ptr<WSGame> game,
                                             const nlohmann::json& body, std::string& failure) {
        auto battle = std::make_unique<ClientBattle>();
        // Must be read before `game` is moved into the link below, which leaves it null.
        battle->local = game == nullptr;
        battle->seed = static_cast<std::uint64_t>(state.battleId);
        battle->gameId = state.id;
        battle->link = std::make_unique<CountingLink>(std::move(game));
        battle->pollsBefore = GameMessageService::pollsSent;
        // On an exception the battle is returned all the same, without a sim: its seed still names
        // it in the failure line.
        try {
            battle->sim = std::make_unique<sim::SimBattle>(
                body, User::getCurrentUserId(), battle->local, false,
                options_.view == "battle" ? sim::battleScreen() : sim::SimBattle::Screen{});
        } catch (const std::exception& e) {
            failure = e.what();
            return battle;
        }
        // Presentation only: the battle's pauses would make the run wait in real time.
        battle->sim->screen().bloodManaPauseSeconds = 0;
        // All three speeds get the same value, so the one in use makes no difference.
        if (BattleSettings* settings = BattleSettings::Instance()) {
            settings->AnimMultip1x = settings->AnimMultip2x = settings->AnimMultip4x = kPace;
        }
        return battle;
    }

    // A battle the server plays: only the local side is decided here, by the chosen player.
    std::unique_ptr<ClientBattle> open(std::string& failure) {
        auto battle = makeBattle(*announced_, WSGame::current(), body_, failure);
        if (!battle->sim)
            return battle;
        const std::uint64_t seed = battle->seed;
        const bool ai = options_.aiPlayer;
        const bool idle = options_.idlePlayer;
        if (ai)
            engine::Random::seed(sim::sideSeed(seed, 2));
        // The idle player is a plain Opponent. A random player takes the seed of side 0, and no
        // counter is needed as in a solo match, since one side is played here.
        Opponent::computerPlayerFactory = [seed, ai, idle](BattleController& c) -> OpponentPtr {
            if (idle)
                return std::make_unique<Opponent>(c);
            if (ai)
                return std::make_unique<AIPlayer>(c);
            return std::make_unique<sim::RandomPlayer>(c, sim::sideSeed(seed, 0));
        };
        // The idle player's choices wait like its moves: the server makes them when time runs out.
        if (idle)
            battle->sim->screen().answersLocalPlayer = false;
        battle->sim->useServerLink(battle->link.get());
        BattleController& controller = battle->sim->controller();
        // This is what sets the battle apart from a solo match: the controller leaves its local
        // engine and works with the server link instead.
        controller.useLocalEngine = false;
        controller.setServerLink(battle->link.get());
        battle->duties = std::make_unique<ServerBattleDuties>(battle->sim->screen(), controller);
        sim::SimBattle* sim = battle->sim.get();
        // An idle player is passed on to the start too, as false.
        battle->duties->open([sim, idle] { sim->start(!idle); });
        return battle;
    }

    // Also works without a battle, when the run failed before one was opened. The duties go first,
    // then the sim, and the link last with the rest of the battle, since each uses the one after
    // it. What the battle left outside itself follows: the player factory, the bridge's instance
    // and the controller's game.
    void close(std::unique_ptr<ClientBattle>& battle) {
        if (battle) {
            battle->duties.reset();
            battle->sim.reset();
            battle.reset();
        }
        Opponent::computerPlayerFactory = nullptr;
        BattleBridge::current().removeGameInstance();
        // Looked up anew, as the session may have ended during the battle.
        if (WSController* controller = WSController::Instance())
            controller->removeGame();
        announced_ = nullptr;
        localState_ = nullptr;
    }

    const NetBattleOptions& options_;
    std::ostream& out_;
    // The state of a battle the server announced; `localState_` is its counterpart for a solo
    // match. Each is null until its callback has run, and close() clears both.
    std::shared_ptr<GameInstance> announced_;
    std::shared_ptr<GameInstance> localState_;
    std::shared_ptr<NetBattleBridge> bridge_;
    bool challengeAccepted_ = false;
    bool challengeStarted_ = false;
    nlohmann::json body_;
    // Belongs to the last battle that finished; run() reads it only after playOne has returned an
    // empty line.
    std::uint64_t lastSignature_ = 0;
    int winsA_ = 0, winsB_ = 0, failed_ = 0;
};

}  // namespace

// Returns 1 without logging in when the content cannot be installed; otherwise the code comes from
// runLoggedIn.
int runNetBattle(const NetBattleOptions& options, std::ostream& out, std::ostream& err) {
    try {
        sim::installContent(options.content);
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
    if (options.aiPlayer)
        UserServices::installCardServices();
    const bool trace = options.trace;
    // Without --trace, errors are still printed. The sink holds `err` by reference, so the
    // previous one is put back before this function returns.
    auto previous =
        engine::setLogSink([trace, &err](engine::LogSeverity severity, std::string_view line) {
            if (trace || severity == engine::LogSeverity::Error)
                err << line << "\n";
        });
    BattleRun run(options, out);
    const int code = runLoggedIn(options.session, err,
                                 [&run](engine::Engine& engine) { return run.run(engine); });
    engine::setLogSink(std::move(previous));
    sim::uninstallContent();
    return code;
}

}  // namespace qm
