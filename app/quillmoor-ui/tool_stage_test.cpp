// Commands sharing one process (the tests, a script's runs) print what each prints alone.
#include "tool_stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "campaign_command.h"
#ifdef QM_DEVTOOLS
#include "dialogs_command.h"
#endif
#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/device_info.h"
#include "platform/test_data_folder.h"
#include "purchase_commands.h"
#include "rank_command.h"
#include "market/buying/buying_hooks.h"
#include "rewards_command.h"
#include "ui/ui_hooks.h"
#include "ui_tool.h"
#include "widget_commands.h"

namespace qm::tools {
namespace {

using Command = std::function<std::optional<UiToolResult>()>;

// A command prints the same after another command ran in the process as it does first: what
// the earlier one loaded must not answer the later one's loads sooner (a sound or a panel one
// frame early), and what it chose must not stay chosen.
TEST(ToolStage, ACommandPrintsTheSameAfterAnotherRanInTheProcess) {
    platform::TempFolder folder("qm-stage");
    const std::string reward = (folder.path / "reward.json").string();
    std::ofstream(reward) << R"({"resources": {"Gold": 1500},
                                "cardRewards": [{"card": {"id": "ally_spirit_falcon"}}]})";
    const std::string out = folder.path.string();
    const std::string returning = std::string(QM_SOURCE_FIXTURES) + "/returning.json";
    const std::string fens = "5c87dcc4b6c9d86e993f17a1";
    const Command campaignMap = [&] {
        return runCampaignCommand(
            {"campaign", "map", "--status", returning, "--campaign", fens, "--out", out});
    };
    struct Case {
        const char* name;
        Command run;
        Command earlier = {};  // none: the command itself
    };
    std::vector<Case> cases = {
        {.name = "a reward claim's sounds come after the dialog opens",
         .run =
             [&] {
                 return runRewardsCommand({"rewards", "claim", "--reward", reward, "--dt", "0.1",
                                           "--frames", "4"});
             }},
        {.name = "an elixir's ascension sounds keep their frames",
         .run =
             [&] {
                 return runRankCommand({"ascension", "--from", "1", "--to", "2", "--elixir",
                                        "--dt", "0.25", "--frames", "6", "--out", out});
             }},
        {.name = "a tooltip keeps its delay",
         .run =
             [&] {
                 return runWidgetCommand(
                     {"tooltip", "--dt", "0.125", "--frames", "8", "--mobile", "--out", out});
             }},
        {.name = "the map selects the player's mission after a brief of another",
         .run = campaignMap,
         .earlier =
             [&] {
                 return runCampaignCommand({"campaign", "brief", "--status", returning,
                                            "--campaign", fens, "--mission", "7", "--out", out});
             }},
    };
#ifdef QM_DEVTOOLS
    cases.push_back(
        {.name = "a zoom's details show as its growth ends, after the client ran",
         .run =
             [&] {
                 return runWidgetCommand({"zoom", "--card", "ally_risen_skeleton", "--dt",
                                          "0.125", "--frames", "5", "--out", out});
             },
         .earlier =
             [&] {
                 return runDialogsCommand(
                     {"dialogs", "--only", "sign_up", "--out", out, "--timeout", "120"});
             }});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto first = c.run();
        ASSERT_TRUE(first);
        ASSERT_EQ(first->exitCode, 0) << first->err;
        const auto earlier = c.earlier ? c.earlier() : c.run();
        ASSERT_TRUE(earlier);
        ASSERT_EQ(earlier->exitCode, 0) << earlier->err;
        const auto later = c.run();
        ASSERT_TRUE(later);
        EXPECT_EQ(later->out, first->out);
    }
}

// A command's hooks go with it: after a purchase or a market run the popups' parent is the next
// command's own (not the finished command's canvas), the device is the one the next command
// sets, and no market screen of the finished command is current.
TEST(ToolStage, ACommandLeavesItsHooksToTheNextCommand) {
    platform::TempFolder folder("qm-stage");
    const std::string status = (folder.path / "status.json").string();
    std::ofstream(status) << R"({"userResources": {"resources": {"Gold": 2000}},
                                "inventory": {"userChampions": [], "consumables": {},
                                              "cosmetics": [], "packs": {}}})";
    const std::string out = folder.path.string();
    struct Case {
        const char* name;
        Command run;
    };
    const Case cases[] = {
        {"a purchase",
         [&] {
             return runPurchaseCommand({"buy", "--status", status, "--kind", "champion", "--id",
                                        "champion_oren", "--dt", "0.05", "--frames", "2", "--out",
                                        out});
         }},
        {"the market",
         [&] {
             return std::optional(runMarketCommand(
                 {"--status", std::string(QM_SOURCE_FIXTURES) + "/market_offers.json",
                  "--dt", "0.25", "--frames", "2", "--out", out}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ran = c.run();
        ASSERT_TRUE(ran);
        ASSERT_EQ(ran->exitCode, 0) << ran->err;
        engine::Engine next;
        const engine::GameObject* modal = UiHooks::current().modalViews();
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->name(), "ModalViews");
        platform::DeviceInfo phone;
        phone.platform = platform::RuntimePlatform::Android;
        const platform::DeviceInfo before = platform::Device::info();
        platform::Device::set(phone);
        EXPECT_TRUE(UiHooks::current().isMobileDevice()) << "the device asked, not the command's";
        platform::Device::set(before);
        // The market asked for is the menus' current one, as the defaults find it.
        const std::type_info& asked = BuyingHooks::current().currentMarket.target_type();
        BuyingHooks::restoreDefaults();
        EXPECT_EQ(asked, BuyingHooks::current().currentMarket.target_type());
    }
}

}  // namespace
}  // namespace qm::tools
