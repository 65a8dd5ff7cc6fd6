// Runs the local game server on loopback until standard input closes (or Ctrl+C):
//   quillmoor-test-server [PORT] [--content SOURCE] [--seed S] [--bot random|ai] [--frames FILE]
//                         [--drop-result K] [--turn-seconds T] [--http-root DIR] [--script FILE]
//                         [--seek-wait S] [--seek-match S] [--idle-seconds S] [--send-queue-mb M]
//                         [--hang-after NAME]
// and prints the controller address to connect to and, with --http-root, the address of the
// HTTP server that serves DIR as its second line. Battles against its bots are played here on
// the project's rules (battle_peer.h); each prints its line, the total comes at the end. Each
// line of standard input is a command (server_script.h); a bad one is reported on standard error
// and the server goes on.
// As a server facing many clients it keeps no received frame (only --frames writes them, secrets
// masked), closes connections idle for --idle-seconds, drops a client with more than
// --send-queue-mb waiting to be sent, and logs each on standard error; an --accounts file it
// cannot write ends it at start (exit 1).
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "collection/model/craft_manager.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_tools.h"
#include "core/user/user_services.h"
#include "platform/command_line.h"
#include "server/account_records.h"
#include "server/battle_peer.h"
#include "server/battle_results.h"
#include "server/http_fixture_server.h"
#include "server/market_records.h"
#include "server/friend_records.h"
#include "server/mode_records.h"
#include "server/new_account.h"
#include "server/pack_openings.h"
#include "server/progression_records.h"
#include "server/server_script.h"
#include "server/test_game_server.h"
#include "server/tutorial_records.h"
#include "sim_setup.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) {
    stopRequested = 1;
}

// A finite number, above 0 or (with `zero`) at least 0: CLI11's own number checks let NaN and
// infinity through, and a timer of either never fires.
CLI::Validator finiteSeconds(bool zero) {
    return CLI::Validator(
        [zero](std::string& text) -> std::string {
            double value = 0;
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) ||
                value < 0 || (!zero && value == 0))
                return "Value " + text + (zero ? " is not a finite number of seconds at or above 0"
                                               : " is not a finite number of seconds above 0");
            return {};
        },
        zero ? "SECONDS>=0" : "SECONDS>0");
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Runs the local game server on loopback until standard input closes.",
                 "quillmoor-test-server");
    app.footer(
        "usage: quillmoor-test-server [PORT] [--content SOURCE] [--seed S] [--bot random|ai]\n"
        "       [--frames FILE] [--drop-result K] [--turn-seconds T] [--http-root DIR]\n"
        "       [--script FILE] [--seek-wait S] [--seek-match S] [--status FILE]\n"
        "       [--accounts FILE] [--mail-code CODE] [--fixture-player]\n"
        "       [--idle-seconds S] [--send-queue-mb M] [--hang-after NAME]\n"
        "       (PORT 0 or nothing: a free port)\n"
        "standard input: ping | push FRAME | drop | close CODE REASON | hang on|off | stop | "
        "start");
    int port = 0;
    std::string content = QM_TEST_SERVER_CONTENT;
    std::string bot = "random";
    std::string httpRoot;
    std::string script;
    std::string statusFile;
    std::string accountsFile;
    qm::testing::BattlePeerOptions peer;
    app.add_option("PORT", port, "the port to listen on")->check(CLI::Range(0, 65535));
    app.add_option("--content", content, "the content folder or archive the battles use");
    app.add_option("--seed", peer.seed, "battle i (from 0) is made from seed S+i");
    app.add_option("--bot", bot, "how the bot plays")->check(CLI::IsMember({"random", "ai"}));
    app.add_option("--frames", peer.framesFile, "appends every received frame, one a line");
    app.add_option("--drop-result", peer.dropResult, "withholds every K-th live result")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--turn-seconds", peer.turnSeconds,
                   "every turn and conjure choice lasts T seconds (default 25 s at turn 0, then "
                   "60 s, 20 s for a conjure choice)")
        ->check(finiteSeconds(false));
    app.add_option("--http-root", httpRoot,
                   "serves the files below DIR over HTTP (its address is the second line)");
    app.add_option("--script", script,
                   "a JSON object from request name to an answer merged into the default reply");
    app.add_option("--status", statusFile,
                   "a JSON object merged into every account's full status at login "
                   "over a new player's (fixtures/returning.json: a returning player)");
    app.add_option("--accounts", accountsFile,
                   "keeps the accounts (ids, guest ids, tokens) in this file across runs");
    bool fixturePlayer = false;
    app.add_flag("--fixture-player", fixturePlayer,
                 "new accounts are the guest fixture's player, not a new player (tools that "
                 "check requests against the fixture)");
    qm::testing::AccountRecords::Options mailing;
    app.add_option("--mail-code", mailing.mailCode,
                   "the code every sign-up and password reset mails (printed; default ABC123)");
    qm::testing::ModeRecordOptions modes;
    double seekMatch = -1;
    app.add_option("--seek-wait", modes.seekWaitSeconds,
                   "the wait a search is told (\"postSeekResult\"; default 90 s)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seek-match", seekMatch, "a search finds a bot game after S seconds")
        ->check(finiteSeconds(true));
    int idleSeconds = 120;
    app.add_option("--idle-seconds", idleSeconds,
                   "a connection from which nothing came for S seconds closes (pinged at half of "
                   "it; default 120)")
        ->check(CLI::Range(1, 86400));
    int sendQueueMb = 32;
    app.add_option("--send-queue-mb", sendQueueMb,
                   "a client with more than M MB of frames waiting to be sent is dropped "
                   "(default 32)")
        ->check(CLI::Range(1, 4096));
    std::string hangAfter;
    app.add_option("--hang-after", hangAfter,
                   "the server hangs once a frame of this name comes: it answers, pushes and pings "
                   "nothing more and opens no connection (NAME: a message, an inner message such "
                   "as gameJoined, or MESSAGE:TYPE such as gameMessage:5)");
    if (const auto done = qm::platform::parseCommandLine(app, argc, argv))
        return qm::platform::finish(*done);
    peer.aiBot = bot == "ai";
    try {
        qm::sim::installContent(content);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    // The computer player reads the champions' unlocked blood abilities from the levels.
    if (peer.aiBot)
        qm::UserServices::installCardServices();
    qm::testing::TestGameServer server;
    // Frames go only to the --frames file, as they come.
    server.setKeepReceived(false);
    server.setLog([](const std::string& line) { std::cerr << line << std::endl; });
    server.setIdleTimeout(std::chrono::seconds(idleSeconds));
    server.setSendQueueLimit(static_cast<std::size_t>(sendQueueMb) << 20);
    server.hangAfter(hangAfter);
    // The "mail" is this line: the address and the code.
    mailing.onMail = [](const std::string& to, const std::string& code) {
        std::cout << "mail: " << to << " code " << code << std::endl;
    };
    qm::testing::AccountRecords registrations(mailing);
    registrations.install(server);
    qm::testing::ProgressionRecords progression;
    progression.install(server);
    // Prices are read once here: the server's thread must not fill the content caches.
    std::map<std::string, qm::testing::CollectionAccounts::Prices> prices;
    for (const auto& card : qm::JsonCardsManager::getCards()) {
        if (!card)
            continue;
        using qm::CraftManager;
        prices[card->idString] = {
            .craft = CraftManager::isCraftableCard(*card) ? CraftManager::getCostCraft(*card) : -1,
            .gain = CraftManager::isBreakableCard(*card) ? CraftManager::getCostBreak(*card) : -1};
    }
    server.setCardPrices([prices](const std::string& id) {
        const auto it = prices.find(id);
        return it == prices.end() ? std::nullopt : std::optional(it->second);
    });
    // The market's catalogue: the content's offer and cosmetic lists as they stand.
    const auto listOf = [](const char* name) {
        const auto text = qm::JsonTools::getJsonsText(name);
        auto list = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json::array();
        return list.is_array() ? list : nlohmann::json::array();
    };
    progression.setQuests(listOf("Quest"));
    qm::testing::MarketRecords market(progression, listOf("MonetizationPack"), listOf("Cosmetic"));
    market.setCatalogue(listOf("Champion"), listOf("Consumable"), listOf("ChampionAscension"));
    market.install(server);
    qm::testing::PackOpenings openings(market, listOf("CardPackDefinition"),
                                       {listOf("Ally"), listOf("Spell")},
                                       [](const std::string& line) { std::cerr << line << std::endl; });
    openings.install(server);
    // Solo runs and searches; the opponents are the sample champions.
    if (seekMatch >= 0)
        modes.seekMatchSeconds = seekMatch;
    for (const auto& champion : listOf("Champion"))
        if (champion.is_object() && champion.contains("idString") && champion["idString"].is_string())
            modes.champions.push_back(champion["idString"].get<std::string>());
    qm::testing::ModeRecords modeRecords(modes);
    modeRecords.install(server);
    // A new account starts as a new player's; a --status file goes over that.
    nlohmann::json overlay =
        fixturePlayer ? nlohmann::json::object()
                      : qm::testing::NewAccount::overlay(qm::testing::TestGameServer::fullStatusFor(
                            qm::testing::TestGameServer::Account{}));
    if (!fixturePlayer)
        overlay["monetizationPacks"] = qm::testing::NewAccount::offers(listOf("MonetizationPack"));
    nlohmann::json friendLists;  // none: the server's own friends fixture answers
    if (!statusFile.empty()) {
        std::ifstream in(statusFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto given = nlohmann::json::parse(text.str(), nullptr, false);
        if (!in || !given.is_object())
            return qm::platform::finish(
                qm::platform::usageError(app, "--status: " + statusFile + " is not a JSON object"));
        overlay.merge_patch(given);
        qm::testing::ProgressionRecords::stampQuestHistory(
            overlay, std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count());
        if (given.contains("userFriends"))
            friendLists = given["userFriends"];
    }
    server.setStatusOverlay(overlay);
    market.setStatusOverlay(overlay);
    progression.setStatusOverlay(overlay);
    const nlohmann::json tutorialStart = overlay.value("tutorialProgression", nlohmann::json());
    // The friend requests answered over the status's lists.
    qm::testing::FriendRecords friends(friendLists);
    friends.install(server);
    // Hints seen and the skip, from the progression the status gives.
    qm::testing::TutorialRecords tutorial(tutorialStart);
    tutorial.install(server);
    // The first-time pack moves a new player on when it is bought and when it is opened.
    const auto inventoryOf = [&market, &server] {
        return market.recordsOf(server.lastLoginAccountId()).value("inventory", nlohmann::json());
    };
    server.onRequest("backend/buy", [&](const qm::testing::TestGameServer::Request& request) {
        return tutorial.aroundPackRequest(server.lastLoginAccountId(), inventoryOf, [&] {
            if (auto frames = market.handle(request, server.lastLoginAccountId()))
                return *frames;
            return server.cannedAnswer(request);
        });
    });
    server.onRequest("backend/OpenPack", [&](const qm::testing::TestGameServer::Request& request) {
        return tutorial.aroundPackRequest(server.lastLoginAccountId(), inventoryOf, [&] {
            const auto credit = [&server](std::int64_t account, const std::vector<std::string>& kept,
                                          const std::vector<std::string>& broken) {
                return server.addOpenedPack(account, kept, broken);
            };
            if (auto frames = openings.handle(request, server.lastLoginAccountId(), credit))
                return *frames;
            return server.cannedAnswer(request);
        });
    });
    // Last, so that a script's replies take the place of every handler above.
    if (!script.empty()) {
        std::string error;
        if (!qm::testing::loadServerScriptFile(script, server, error))
            return qm::platform::finish(qm::platform::usageError(app, error));
    }
    if (!accountsFile.empty()) {
        std::string error;
        if (!server.setAccountsFile(accountsFile, &error))
            return qm::platform::finish(qm::platform::usageError(app, "--accounts: " + error));
        // Found now, not at the first login, whose new account would then be lost.
        if (!server.checkAccountsFileWritable(&error)) {
            std::cerr << "--accounts: " << error << "\n";
            return 1;
        }
    }
    if (!server.start(static_cast<std::uint16_t>(port))) {
        std::cerr << "cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    qm::testing::HttpFixtureServer http;
    if (!httpRoot.empty()) {
        http.setRoot(httpRoot);
        if (!http.start()) {
            std::cerr << "cannot listen for HTTP on 127.0.0.1\n";
            return 1;
        }
    }
    qm::testing::BattlePeer battles(server, peer, std::cout);
    battles.setTutorialRecords(&tutorial);
    battles.setModeRecords(&modeRecords);
    qm::testing::BattleResults results(market, progression);
    battles.setBattleResults(&results);
    battles.setFriendRecords(&friends);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << server.url() << std::endl;
    if (!httpRoot.empty())
        std::cout << http.url() << std::endl;
    // Standard input is read on a thread of its own so that a signal also ends the wait.
    std::thread reader([&server] {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (line.empty())
                continue;
            std::string error;
            if (!qm::testing::runServerCommand(line, server, error))
                std::cerr << error << std::endl;
        }
        stopRequested = 1;
    });
    reader.detach();
    // As the game server does, so that a client busy with a battle on its own rules keeps its
    // connection (it closes one that is silent for a minute of its game time, which a run at
    // four times the pace spends in 15 s).
    constexpr auto kPingEvery = std::chrono::seconds(10);
    auto nextPing = std::chrono::steady_clock::now() + kPingEvery;
    while (!stopRequested) {
        if (std::chrono::steady_clock::now() >= nextPing) {
            server.sendPing();
            nextPing += kPingEvery;
        }
        for (const std::string& frame : modeRecords.takePushes())
            server.push(frame);
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        for (const auto& match : modeRecords.takeDueMatches(now))
            battles.startBotGame(match.account, match.deckId);
        battles.tick();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    server.stop();
    battles.printTotal();
    return 0;
}
