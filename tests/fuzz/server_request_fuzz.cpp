// The local server's request handlers, fed frames straight into its frame step (no socket): the
// input is one frame a line, answered in order on one connection (a login holds for the lines
// after it), with the market, progression, modes, packs, tutorial, friends and account records
// installed over the sample content as the program installs them, afresh for each input. Whatever a frame holds, the
// step returns (no exception, no crash, no sanitizer report), and every frame it answers with is
// JSON: its part before the body marker an object naming its "message".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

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

// A list of the sample content, read once; empty when it does not read.
const json& contentList(const std::string& name) {
    static std::map<std::string, json> lists;
    if (const auto it = lists.find(name); it != lists.end())
        return it->second;
    std::ifstream in(std::filesystem::path(QM_SOURCE_DIR) / "content" / (name + ".json"));
    json list = json::parse(in, nullptr, false);
    return lists[name] = list.is_array() ? std::move(list) : json::array();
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


// As fuzz_support.h reports a broken invariant; the server stands on none of the client's
// libraries, so neither does its harness.
[[noreturn]] void fail(const std::string& what, const std::string& detail) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n%s\n", what.c_str(), detail.c_str());
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const char* name : {"MonetizationPack", "Cosmetic", "CardPackDefinition", "Ally", "Spell",
                             "Champion", "Consumable", "ChampionAscension"})
        contentList(name);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each input on a server of its own: what one input leaves in the records never decides the
    // next, and the records do not grow over the run.
    const auto server = std::make_unique<Server>();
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
                fail("a reply that is no frame", frame + "\n-> " + reply);
        }
    }
    return 0;
}
