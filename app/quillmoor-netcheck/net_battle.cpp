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
#include "net/game_message_service.h"
#include "net/net_battle_bridge.h"
#include "net/ws_battle_server_link.h"
#include "net/ws_controller.h"
#include "net/ws_game.h"
#include "random_player.h"
#include "sim_battle.h"
#include "sim_runs.h"
#include "sim_setup.h"

namespace qm {

bool parseNetBattleArguments(int argc, const char* const* argv, NetBattleOptions& options,
                             std::string& error) {
    std::vector<const char*> rest{argv[0]};
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--games" && hasValue) {
            const std::string text = argv[++i];
            const auto [end, ec] =
                std::from_chars(text.data(), text.data() + text.size(), options.games);
            if (ec != std::errc() || end != text.data() + text.size() || options.games < 1) {
                error = "--games needs a positive number";
                return false;
            }
        } else if (arg == "--player" && hasValue) {
            const std::string player = argv[++i];
            if (player != "random" && player != "ai") {
                error = "--player is random or ai";
                return false;
            }
            options.aiPlayer = player == "ai";
        } else if (arg == "--content" && hasValue) {
            options.content = argv[++i];
        } else if (arg == "--events" && hasValue) {
            const auto names = splitNames(argv[++i]);
            options.events.insert(options.events.end(), names.begin(), names.end());
        } else if (arg == "--trace") {
            options.trace = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    return parseNetCheckArguments(static_cast<int>(rest.size()), rest.data(), options.session,
                                  error);
}

namespace {

// The animation speed of the battles: their pauses shrink by this much.
constexpr float kPace = 500;

template <class T>
std::shared_ptr<std::vector<T>> copyOf(const std::shared_ptr<std::vector<T>>& list) {
    return list ? std::make_shared<std::vector<T>>(*list) : nullptr;
}

// The battle's link, noting each result the battle takes to execute.
class CountingLink : public WSBattleServerLink {
  public:
    using WSBattleServerLink::WSBattleServerLink;
    std::vector<GameMessageResult> executed;
    std::shared_ptr<GameMessageResult> receiveGameMessage() override {
        auto next = WSBattleServerLink::receiveGameMessage();
        if (next && next->isSuccess()) {
            // The random source consumes the lists it is given: keep copies of them.
            GameMessageResult copy = *next;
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
    std::unique_ptr<CountingLink> link;
    std::unique_ptr<sim::SimBattle> sim;
    std::unique_ptr<ServerBattleDuties> duties;
    int pollsBefore = 0;
};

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
    BattleRun(const NetBattleOptions& options, std::ostream& out) : options_(options), out_(out) {}

    int run(engine::Engine& engine) {
        auto bridge = std::make_shared<NetBattleBridge>();
        bridge->openBattle = [this](std::shared_ptr<GameInstance> instance,
                                    const nlohmann::json& body) {
            announced_ = std::move(instance);
            body_ = body;
        };
        BattleBridge::set(bridge);
        std::vector<std::pair<std::string, NotificationCallback>> printers;
        auto* bus = NotificationManager::Instance();
        for (const auto& name : options_.events) {
            NotificationCallback print([this, name] { out_ << "event: " << name << std::endl; });
            bus->addObserver(name, print);
            printers.emplace_back(name, print);
        }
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
        BattleBridge::set(nullptr);
        out_ << "total: games=" << options_.games << " wins_a=" << winsA_ << " wins_b=" << winsB_
             << " failed=" << failed_ << " signature=" << sim::hex(total.value()) << std::endl;
        return failed_ ? 1 : 0;
    }

  private:
    // Empty when the battle ended with its reply; else the line that reports the failure.
    std::string playOne(engine::Engine& engine) {
        announced_ = nullptr;
        WSController* controller = WSController::Instance();
        if (!controller)
            return "battle=? failed: no session";
        auto info = BattleInfo::createVersusBotBattleInfo();
        info->deck = firstDeck();
        DataStore::session().UpdateOrAddData(info);
        controller->playVersusWithBots(std::any(info));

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
            if (announced_ && !battle)
                battle = open(failure);
            if (!failure.empty())
                break;
            if (battle) {
                battle->duties->update(dt);
                if (battle->sim->screen().gameOverNotification)
                    break;
            }
            const std::size_t seen =
                (battle ? battle->link->executed.size() + 1 : 0) + (announced_ ? 1 : 0);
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
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const std::string name = battle ? std::to_string(battle->seed) : std::string("?");
        if (!failure.empty()) {
            close(battle);
            return "battle=" + name + " failed: " + failure;
        }
        sim::SimBattle& sim = *battle->sim;
        const std::string winner = sim.winner();
        lastSignature_ = BattleSignature::of(battle->link->executed, sim.instance());
        winsA_ += winner == "a";
        winsB_ += winner == "b";
        out_ << "battle=" << battle->seed << " game=" << battle->gameId << " winner=" << winner
             << " turns=" << sim.turns() << " results=" << battle->link->executed.size()
             << " polls=" << GameMessageService::pollsSent - battle->pollsBefore
             << " signature=" << sim::hex(lastSignature_) << std::endl;
        close(battle);
        return {};
    }

    std::unique_ptr<ClientBattle> open(std::string& failure) {
        auto battle = std::make_unique<ClientBattle>();
        battle->seed = static_cast<std::uint64_t>(announced_->battleId);
        battle->gameId = announced_->id;
        battle->link = std::make_unique<CountingLink>(WSGame::current());
        battle->pollsBefore = GameMessageService::pollsSent;
        try {
            battle->sim =
                std::make_unique<sim::SimBattle>(body_, User::getCurrentUserId(), false, false);
        } catch (const std::exception& e) {
            failure = e.what();
            return battle;
        }
        // Presentation only: the battle's pauses would make the run wait in real time.
        battle->sim->screen().bloodManaPauseSeconds = 0;
        if (BattleSettings* settings = BattleSettings::Instance()) {
            settings->AnimMultip1x = settings->AnimMultip2x = settings->AnimMultip4x = kPace;
        }
        const std::uint64_t seed = battle->seed;
        const bool ai = options_.aiPlayer;
        if (ai)
            engine::Random::seed(sim::sideSeed(seed, 2));
        Opponent::computerPlayerFactory = [seed, ai](BattleController& c) -> OpponentPtr {
            if (ai)
                return std::make_unique<AIPlayer>(c);
            return std::make_unique<sim::RandomPlayer>(c, sim::sideSeed(seed, 0));
        };
        battle->sim->useServerLink(battle->link.get());
        BattleController& controller = battle->sim->controller();
        controller.useLocalEngine = false;
        controller.setServerLink(battle->link.get());
        battle->duties = std::make_unique<ServerBattleDuties>(battle->sim->screen(), controller);
        sim::SimBattle* sim = battle->sim.get();
        battle->duties->open([sim] { sim->start(true); });
        return battle;
    }

    void close(std::unique_ptr<ClientBattle>& battle) {
        if (battle) {
            battle->duties.reset();
            battle->sim.reset();
            battle.reset();
        }
        Opponent::computerPlayerFactory = nullptr;
        BattleBridge::current().removeGameInstance();
        if (WSController* controller = WSController::Instance())
            controller->removeGame();
        announced_ = nullptr;
    }

    const NetBattleOptions& options_;
    std::ostream& out_;
    std::shared_ptr<GameInstance> announced_;
    nlohmann::json body_;
    std::uint64_t lastSignature_ = 0;
    int winsA_ = 0, winsB_ = 0, failed_ = 0;
};

}  // namespace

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
