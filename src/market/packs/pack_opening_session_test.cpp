// The opening over the socket, against the local server's pack openings.
#include <gtest/gtest.h>

#include <memory>

#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/content/open_pack_data.h"
#include "core/services/data_store.h"
#include "engine/recorder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_factory.h"
#include "market/card_pack_manager.h"
#include "market/market_hooks.h"
#include "market/market_services.h"
#include "market/packs/pack_selected_ui.h"
#include "market/packs/pack_templates.h"
#include "market/packs/pack_ui.h"
#include "market/packs/packs_controller.h"
#include "market/packs/packs_ui.h"
#include "net/login_manager.h"
#include "net/session_test_support.h"
#include "server/market_records.h"
#include "server/pack_openings.h"
#include "server/progression_records.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

// The same text feeds the client's definitions and the server's openings, so both agree on the
// packs. The core pack's quantities add up to its card amount, 3 + 1 + 1 = 5, the number the test
// expects in the reply.
constexpr const char* kPacks = R"([
    {"idString": "4fe333af17ff31fea7cf6b88", "name": "Core Pack", "itemType": "CardPack", "amountOfCards": 5,
     "imagePath": "pack_core", "distributionRules": [
       {"quantity": 3, "expression": "rarity@COMMON", "probability": 100, "description": "Common"},
       {"quantity": 1, "expression": "rarity@RARE", "probability": 30, "description": "Rare"},
       {"quantity": 1, "expression": "rarity@COMMON", "probability": 100, "description": "*filler"}]},
    {"idString": "pack_single", "name": "Single", "itemType": "CardPack", "amountOfCards": 1,
     "distributionRules": [{"quantity": 1, "expression": "rarity@RARE", "probability": 100}]}])";
// Both rarities named in the pack rules have at least one card here. With three cards in all, a
// pack of five has to repeat some.
constexpr const char* kAllies = R"([
    {"idString": "ally_whispering_imp", "name": "Imp", "cardType": "ALLY", "itemType": "Card", "rarity": "COMMON"},
    {"idString": "ally_satyr_bard", "name": "Bard", "cardType": "ALLY", "itemType": "Card", "rarity": "COMMON"},
    {"idString": "ally_void_mage", "name": "Mage", "cardType": "ALLY", "itemType": "Card", "rarity": "RARE"}])";

// Joins the client's card tables, market services and screen templates to a local server that
// answers pack openings, so a test can go from login to reveal over the socket.
class PackOpeningSessionTest : public testing::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Parsed tables and hooks are shared across tests, so leftovers are cleared before this
        // test's own source is set.
        JsonTools::resetForTests();
        JsonCardsManager::clearCachedJsons();
        auto entries = std::make_shared<JsonTableSource>();
        entries->texts = {
            {"CardPackDefinition", kPacks}, {"Ally", kAllies}, {"Spell", "[]"}, {"Champion", "[]"}};
        JsonTools::setEntrySource(entries);
        UiHooks::restoreDefaults();
        MarketHooks::restoreDefaults();
        MarketServices::install();
        // Starts the recorded events from nothing, since the test waits for a count of exactly one
        // "open".
        engine::Recorder::current().clear();
        registerPackTemplates();
        market.install(server);
        openings.install(server);
    }
    void TearDown() override {
        // The reference stays empty if a test stops before it creates the screen.
        if (screen.get())
            engine::Object::destroy(&screen->gameObject());
        // A frame runs between destroying the screen and uninstalling the services, so work left
        // for that frame still finds them. The rest undoes SetUp in reverse order.
        world.engine.frame();
        MarketServices::uninstall();
        MarketHooks::restoreDefaults();
        UiHooks::restoreDefaults();
        JsonTools::resetForTests();
        JsonCardsManager::clearCachedJsons();
        SessionTest::TearDown();
    }

    // The order of these members matters: market is built from resources and openings from market,
    // and C++ initializes members in the order they are declared.
    testing::ProgressionRecords resources;
    testing::MarketRecords market{resources, nlohmann::json::array(), nlohmann::json::array()};
    testing::PackOpenings openings{
        market, nlohmann::json::parse(kPacks), {nlohmann::json::parse(kAllies)}};
    engine::Ref<PacksController> screen;
};

TEST_F(PackOpeningSessionTest, TheGuestOpensACorePackAndTheRevealGetsItsCards) {
    startSession();
    ASSERT_TRUE(connect());
    session->loginManager().doGuestLogin(false);
    // The packs belong to the guest account, so the screen is created only once the login has
    // finished.
    ASSERT_TRUE(
        pump([&] { return session->loginManager().status == LoginManagerStatus::LOGGED_IN; }));

    auto* canvas = engine::UiFactory::canvas("Canvas");
    screen = world.engine.instantiate("Packs View", canvas)->getComponent<PacksController>();
    world.engine.step(0.05);
    ASSERT_EQ(screen->_packs->_packs.size(), 3u) << "the guest's packs, one without definition";
    auto* core = screen->_packs->getPack(
        CardPackManager::getPackDefinition("4fe333af17ff31fea7cf6b88").get());
    ASSERT_NE(core, nullptr);
    // The starting count, which one opening should bring down to 1 at the end.
    EXPECT_EQ(core->countPacks, 2);

    // Taken before the click, so the wait below is for one message more than the login had already
    // caused.
    const auto before = server.receivedCount();
    core->onClick();
    // No frame or network step has run since the click, so the block has to be set within onClick
    // itself.
    EXPECT_FALSE(screen->canvasGroup->interactable) << "input blocked while opening";
    ASSERT_TRUE(settle(before + 1));
    const auto sent = framesNamed("backendMessage");
    ASSERT_FALSE(sent.empty());
    // Takes the latest message of this name and compares its whole content, so an extra field
    // would fail as well as a wrong pack id.
    EXPECT_EQ(
        sent.back()["content"],
        nlohmann::json::parse(R"({"message":"OpenPack","packId":"4fe333af17ff31fea7cf6b88"})"));
    // Game time runs while the reply travels: part 2 follows the later of the two.
    ASSERT_TRUE(pump([&] { return engine::Recorder::current().count("open") == 1; }, 0.05));
    EXPECT_TRUE(screen->canvasGroup->interactable) << "input back";
    auto data = DataStore::session().GetData<OpenPackData>();
    ASSERT_NE(data, nullptr) << "the status came before the reply";
    EXPECT_EQ(data->cards.size(), 5u);
    // The entry is looked up again because the list has been rebuilt, and the earlier pointer may
    // no longer be valid.
    auto rebuilt = screen->_packs->getPack(
        CardPackManager::getPackDefinition("4fe333af17ff31fea7cf6b88").get());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->countPacks, 1) << "the list was rebuilt from the pushed inventory";
}

}  // namespace
}  // namespace qm
