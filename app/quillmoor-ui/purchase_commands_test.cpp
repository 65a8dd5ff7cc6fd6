// The buy and elixir commands over a status, answered by the local server's market records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/test_data_folder.h"
#include "purchase_commands.h"
#include "tool_test_support.h"

namespace qm::tools {
namespace {

using testing::lines;

// Each test builds one status file in a temporary folder, runs the tool in process with the same
// arguments a shell would give, and checks the exit code and the printed trace line by line. The
// folder is a member, so every test gets its own.
class PurchaseCommands : public ::testing::Test {
  protected:
    // The trace depends on these amounts: 2000 Gold for the champion bought below, 100 Emeralds
    // for the offer that is declined, and exactly one elixir, so that a single use brings the
    // count to 0.
    void SetUp() override {
        std::ofstream(folder.path / "status.json") << R"({
            "userResources": {"resources": {"Gold": 2000, "Emeralds": 100}},
            "inventory": {"userChampions": [{"championReference": {"id": "champion_vessa"}, "level": 1, "xp": 0}],
                          "consumables": {"consumable_elixir_xp_100": 1}, "cosmetics": [], "packs": {}}})";
    }
    // A helper that returns a value cannot use ASSERT_TRUE, so an unrecognised command is recorded
    // as a failure and a default result is handed back; the test then goes on without
    // dereferencing an empty optional.
    UiToolResult run(std::vector<std::string> args) {
        auto r = runPurchaseCommand(args);
        EXPECT_TRUE(r.has_value());
        return r ? *r : UiToolResult{};
    }
    std::string status() const { return (folder.path / "status.json").string(); }
    static bool has(const std::vector<std::string>& out, const std::string& line) {
        return std::find(out.begin(), out.end(), line) != out.end();
    }
    // Gives the index of the first equal line, or out.size() when there is none. In
    // EXPECT_LT(at(a), at(b)) a missing a therefore fails, as its index cannot be below another.
    static std::ptrdiff_t at(const std::vector<std::string>& out, const std::string& line) {
        return std::find(out.begin(), out.end(), line) - out.begin();
    }

    platform::TempFolder folder{"qm-buy"};
};

TEST_F(PurchaseCommands, AChampionForGoldIsBoughtAndPresented) {
    const auto r = run({"buy", "--status", status(), "--kind", "champion", "--id", "champion_oren",
                        "--click", "--dt", "0.05", "--frames", "6", "--out", folder.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = lines(r.out);
    // The look is printed before the click, so it is the first line and still shows the button as
    // untouched.
    EXPECT_EQ(out.front(), R"(look: price="1,500" interactable=yes colour=white confirm=no)");
    EXPECT_TRUE(has(out, R"(request: {"message":"buy","purchase":{"id":"champion_oren","platform":"ANDROID","purchaseWith":"Gold","type":"CHAMPION"}})"));
    EXPECT_TRUE(has(out, "reply: OK"));
    // The two comparisons together fix the order: the reply arrives, then the popup opens, and the
    // success callback comes last.
    EXPECT_LT(at(out, "reply: OK"), at(out, "open: PURCHASED_CHAMPION"));
    EXPECT_LT(at(out, "open: PURCHASED_CHAMPION"), at(out, "callback: success"));
    EXPECT_TRUE(std::filesystem::exists(folder.path / "buy.png"));
}

TEST_F(PurchaseCommands, AnEmeraldPriceAsksAndANoBuysNothing) {
    const auto r = run({"buy", "--status", status(), "--kind", "offer", "--id", "offer_gold_chest",
                        "--click", "--answer", "no", "--dt", "0.05", "--frames", "2", "--out",
                        folder.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = lines(r.out);
    EXPECT_TRUE(has(out, "answer: no"));
    // The question line goes on with the popup's texts, so it is matched by its prefix; the count
    // of 1 also proves that it was asked only once.
    EXPECT_EQ(std::count_if(out.begin(), out.end(),
                            [](const std::string& l) { return l.rfind("yes or no resources ", 0) == 0; }),
              1);
    // Declining must stop the purchase before anything is sent, so no line may start with a
    // request.
    EXPECT_FALSE(std::any_of(out.begin(), out.end(),
                             [](const std::string& l) { return l.rfind("request:", 0) == 0; }));
}

TEST_F(PurchaseCommands, AnOffersOwnPictureShowsInItsSuccessPopup) {
    // The fixture's status has 100 Emeralds; this test writes its own with 400 and passes that
    // path instead.
    std::ofstream(folder.path / "rich.json") << R"({"userResources": {"resources": {"Emeralds": 400}}})";
    const auto r = run({"buy", "--status", (folder.path / "rich.json").string(), "--kind", "offer",
                        "--id", "offer_champion_solenne", "--click", "--dt", "0.05", "--frames", "3",
                        "--out", folder.path.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = lines(r.out);
    EXPECT_TRUE(has(out, "answer: yes"));
    EXPECT_LT(at(out, "reply: OK"), at(out, "open: ADDED_ITEM"));
    std::ifstream dump(folder.path / "buy.txt");
    const std::string tree((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
    EXPECT_NE(tree.find("AddedItem Popup(Clone)/Panel/Item rect="), std::string::npos);
    EXPECT_NE(tree.find("sprite=offer_champion_solenne"), std::string::npos) << tree;
}

TEST_F(PurchaseCommands, TheElixirPanelUsesTheElixirHeld) {
    const auto r = run({"elixir", "--status", status(), "--champion", "champion_vessa", "--click", "1",
                        "--dt", "0.5", "--frames", "6"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto out = lines(r.out);
    EXPECT_TRUE(has(out, "click: consumable_elixir_xp_100"));
    EXPECT_TRUE(has(out, "reply: OK"));
    EXPECT_TRUE(has(out, "event: USED_ELIXIR"));
    // The held count went from 1 to 0, and an entry with none left is shown locked.
    EXPECT_NE(r.out.find(R"x(consumable_elixir_xp_100="Use (0)" locked)x"), std::string::npos);
    EXPECT_NE(r.out.find("state=Idle"), std::string::npos);
}

TEST_F(PurchaseCommands, BadArgumentsAreRefused) {
    // The three refusals differ: an unknown kind is a bad argument (2), an unreadable status is a
    // file error (1), and a foreign command name gives no result at all, which leaves it to
    // another command.
    EXPECT_EQ(run({"buy", "--status", status(), "--kind", "nothing", "--id", "x", "--out",
                   folder.path.string()}).exitCode, 2);
    EXPECT_EQ(run({"buy", "--status", (folder.path / "missing.json").string(), "--kind", "offer",
                   "--id", "x", "--out", folder.path.string()}).exitCode, 1);
    EXPECT_FALSE(runPurchaseCommand({"other"}).has_value());
}

}  // namespace
}  // namespace qm::tools
