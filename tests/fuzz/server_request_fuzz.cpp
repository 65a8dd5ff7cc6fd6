// The local server's request handlers, fed frames straight into its frame step (no socket): the
// input is one frame a line, answered in order on one connection (a login holds for the lines
// after it), with the market, progression, modes, packs, tutorial, friends and account records
// installed over the sample content as the program installs them. Whatever a frame holds, the
// step returns (no exception, no crash, no sanitizer report), and every frame it answers with is
// JSON: its part before the body marker an object naming its "message".
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "server/account_records.h"
#include "server/friend_records.h"
#include "server/market_records.h"
#include "server/mode_records.h"
#include "server/pack_openings.h"
#include "server/progression_records.h"
#include "server/test_game_server.h"
#include "server/tutorial_records.h"

namespace {
using nlohmann::json;
using namespace qm::testing;

constexpr std::string_view kSeparator = "#BODY_SEPARATOR#";

// A list of the sample content; empty when it does not read.
json contentList(const char* name) {
    std::ifstream in(std::filesystem::path(QM_SOURCE_DIR) / "content" / (std::string(name) + ".json"));
    json list = json::parse(in, nullptr, false);
    return list.is_array() ? list : json::array();
}

struct Server {
    TestGameServer server;
    AccountRecords accounts;
    ProgressionRecords progression;
    MarketRecords market{progression, contentList("MonetizationPack"), contentList("Cosmetic")};
    PackOpenings openings{market,
                          contentList("CardPackDefinition"),
                          {contentList("Ally"), contentList("Spell")},
                          [](const std::string&) {}};
    ModeRecords modes{ModeRecordOptions{}};
    TutorialRecords tutorial{json{{"checkpoint", 1}}};
    FriendRecords friends{json()};

    Server() {
        market.setCatalogue(contentList("Champion"), contentList("Consumable"),
                            contentList("ChampionAscension"));
        accounts.install(server);
        progression.install(server);
        market.install(server);
        openings.install(server);
        modes.install(server);
        tutorial.install(server);
        friends.install(server);
    }
};

Server* server = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    server = new Server();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string frame(input.substr(start, end - start));
        start = end + 1;
        if (frame.empty())
            continue;
        for (const std::string& reply : server->server.answerFrame(frame)) {
            const json head = json::parse(reply.substr(0, reply.find(kSeparator)), nullptr, false);
            if (!head.is_object() || !head.contains("message") || !head["message"].is_string())
                qm::fuzz::fail("a reply that is no frame", frame + "\n-> " + reply);
        }
    }
    return 0;
}
