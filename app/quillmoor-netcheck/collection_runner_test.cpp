/*
 * Checks the collection mode end to end, and its argument parser alone. The fixture writes a list
 * of steps to a JSON file, runs it against a server process and keeps the exit code, the error
 * text and the output lines, in which the tests look for expected lines in order. The long test
 * runs two scripts on one server and one data folder, so the second login shows what the first
 * left on the account. The parser test needs neither server nor folder.
 */
#include "collection_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/test_data_folder.h"
#include "server_process.h"

namespace qm {
namespace {

using nlohmann::json;

class CollectionRunnerTest : public ::testing::Test {
  protected:
    // Runs the steps against the server program, as the account of the data folder.
    std::vector<std::string> run(ServerProcess& server, const std::string& url, const json& steps) {
        // Fields not set below keep their defaults: seed 1, and 35 seconds for a step.
        CollectionRunOptions options;
        options.session.url = url;
        options.session.dataDir = folder.root().string();
        options.content = QM_NETCHECK_CONTENT;
        // The script goes beside the data folder, not into it, so it does not mix with the
        // account's data.
        options.file = (folder.root().parent_path() / "steps.json").string();
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the runner opens the file. A named stream could still hold the text in its buffer by
        // then.
        std::ofstream(options.file) << steps.dump();
        std::ostringstream out, err;
        code = runCollection(options, out, err);
        errors = err.str();
        (void)server;
        return linesOf(out.str());
    }
    // The lines that must come in this order among the output (others may come between).
    static void expectInOrder(const std::vector<std::string>& lines,
                              const std::vector<std::string>& expected) {
        // The search resumes after the last match, so a line expected twice must be printed twice.
        // Lines in between are skipped without a word: this proves presence and order, not that
        // nothing else was printed.
        auto at = lines.begin();
        for (const auto& line : expected) {
            SCOPED_TRACE(line);
            const auto found = std::find(at, lines.end(), line);
            // ASSERT leaves only this helper, at the first missing line; the calling test goes on.
            ASSERT_NE(found, lines.end()) << "output:\n" << joined(lines);
            at = found + 1;
        }
    }
    static std::string joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines)
            text += line + "\n";
        return text;
    }

    platform::TestDataFolder folder;
    // Starts at -1 so that a test which never reached the runner cannot pass for exit code 0.
    int code = -1;
    std::string errors;
};

TEST_F(CollectionRunnerTest, ScriptedOperationsChangeTheAccountOnTheServerAndItsPushesReachTheModel) {
    ServerProcess server({});
    const auto url = server.line();
    // Stops the test here when the server gave no line, since the address is dereferenced below.
    ASSERT_TRUE(url);
    // The order matters. The frost sprite is added while no copy is owned, so the add is refused;
    // it is crafted only after the save. The unknown deck near the end shows that a bad step is
    // printed and the run goes on, still with exit code 0.
    const json steps = json::parse(R"([
        {"step": "collection"},
        {"step": "decks"},
        {"step": "sort", "mode": "Champion", "screen": "collection"},
        {"step": "select", "deck": "deck_oren"},
        {"step": "card", "card": "ally_frost_sprite"},
        {"step": "edit", "champion": "champion_vessa"},
        {"step": "add", "card": "ally_gloom_sprite"},
        {"step": "add", "card": "ally_frost_sprite"},
        {"step": "rename", "name": "Fresh"},
        {"step": "save"},
        {"step": "decks", "screen": "default"},
        {"step": "craft", "card": "ally_frost_sprite"},
        {"step": "card", "card": "ally_frost_sprite"},
        {"step": "surplus"},
        {"step": "break", "card": "spell_cull_the_weak"},
        {"step": "markSeen", "card": "spell_far_sight"},
        {"step": "breakAll"},
        {"step": "edit", "deck": "nope"},
        {"step": "collection"}
    ])");
    const auto lines = run(server, *url, steps);
    ASSERT_EQ(code, 0) << errors;
    // The essence can be followed through the lines: 120 - 40 for the craft = 80, + 100 for the
    // broken spell = 180, + 3 surplus copies at 5 each = 195. The count of entries ends at 37
    // again because one card came in and another lost its only copy.
    expectInOrder(
        lines,
        {
            // The guest's sample: 37 owned entries (the once-owned one left out), glimmer and
            // unviewed copies.
            "collection: 37 entries, essence 120",
            "  ally_void_mage amount:0 glimmer:2",
            "  spell_far_sight amount:2 glimmer:0 new",
            "decks (Alphabetically): 3",
            "  deck_vessa \"Shadow Court\" champion:champion_vessa cards:24 complete selected solo",
            "  deck_corvin \"Shield Wall\" champion:champion_corvin cards:23",
            "pref: DeckSort 1001 Collection = Champion",
            "pref: selected_deck_id 1001 = deck_oren",
            // Never owned, no icon: nothing blocks it; a common costs 40 and gives 5.
            "card ally_frost_sprite: copies 0, new no, obtained no, craft 40, break 5, can craft "
            "yes, can break no",
            // No texts are loaded here: the champion's name key stands for its name.
            "edit: (new) \"champion_vessa_name\" champion:champion_vessa realm:- cards:0",
            "add ally_gloom_sprite: 1 in the deck, 1 cards",
            "add ally_frost_sprite: refused",
            "add ally_frost_sprite: 0 in the deck, 1 cards",
            "rename: \"Fresh\", changed yes",
            "sent: NewDeck",
            "save: done",
            // The server's deck, under its new id, once the reply is in.
            "decks (Alphabetically): 4",
            "  deck_1001_1 \"Fresh\" champion:champion_vessa cards:1",
            "craft ally_frost_sprite: essence 80",
            "sent: CraftCard",
            "craft: done",
            "card ally_frost_sprite: copies 1, new yes, obtained yes, craft 40, break 5, can craft "
            "yes, can break yes",
            "surplus: ally_gloom_sprite ally_gloom_sprite ally_gloom_sprite (essence 15)",
            // The only copy: the deck holding it gives it up; a rare spell gives 100.
            "event: REMOVED_CARDS_FROM_DECK",
            "break spell_cull_the_weak: copies 0, essence 180",
            "sent: BreakCard",
            "sent: MarkAsSeen",
            "breakAll: 3 copies, essence 195",
            "sent: BreakMass",
            "breakAll: done",
            "edit: bad step: no deck nope",
            // Crafted in, broken out: the server's collection after the last reply.
            "collection: 37 entries, essence 195",
            "  ally_gloom_sprite amount:2 glimmer:0",
            "  spell_far_sight amount:2 glimmer:0",
            "  ally_frost_sprite amount:1 glimmer:0 new",
        });

    // The next login finds what the account did.
    const auto again = run(server, *url, json::parse(R"([{"step": "decks"}, {"step": "collection"},
        {"step": "card", "card": "spell_cull_the_weak"}])"));
    ASSERT_EQ(code, 0) << errors;
    // Corvin's deck has 22 cards instead of 23, having given up the broken spell. The decks step
    // names no screen and still expects Alphabetically, so the Champion mode saved for the
    // collection screen does not show here. Crafting the spell back would cost 400 with 195 in
    // hand.
    expectInOrder(again, {"decks (Alphabetically): 4",
                          "  deck_1001_1 \"Fresh\" champion:champion_vessa cards:1",
                          "  deck_corvin \"Shield Wall\" champion:champion_corvin cards:22",
                          "  deck_oren \"Wild Growth\" champion:champion_oren cards:24 complete "
                          "selected",
                          "collection: 37 entries, essence 195",
                          // Owned once: obtained, and too dear now.
                          "card spell_cull_the_weak: copies 0, new no, obtained yes, craft 400, "
                          "break 100, can craft no, can break no"});
}

TEST(CollectionRunnerArguments, TheSeedIsAWholeNumberAndTheRestIsTheRequestModes) {
    struct Case {
        const char* name = "";
        std::vector<const char*> args = {};
        bool ok = false;
        std::uint64_t seed = 0;
        std::string file = {};
    };
    // The file is given last in one accepted case and first in the other, so its place among the
    // options must not matter.
    const Case cases[] = {
        {.name = "defaults", .args = {"--url", "ws://x/", "--data", "d", "steps.json"},
         .ok = true, .seed = 1, .file = "steps.json"},
        {.name = "a seed", .args = {"steps.json", "--seed", "42", "--url", "ws://x/", "--data", "d"},
         .ok = true, .seed = 42, .file = "steps.json"},
        {.name = "a negative seed", .args = {"--seed", "-1", "--url", "ws://x/", "--data", "d", "f"},
         .ok = false},
        {.name = "no file", .args = {"--url", "ws://x/", "--data", "d"}, .ok = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The program's name and the mode come first, as the parser expects; each case lists only
        // what follows them.
        std::vector<const char*> argv{"quillmoor-netcheck", "collection"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        CollectionRunOptions options;
        std::string error;
        EXPECT_EQ(parseCollectionRunArguments(static_cast<int>(argv.size()), argv.data(), options,
                                              error),
                  c.ok)
            << error;
        // The options are compared only after a successful parse; a refused one promises nothing
        // about them.
        if (c.ok) {
            EXPECT_EQ(options.seed, c.seed);
            EXPECT_EQ(options.file, c.file);
        }
    }
}

}  // namespace
}  // namespace qm
