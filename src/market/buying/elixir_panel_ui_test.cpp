/*
 * Drives the elixir panel with a small catalogue, a recorder of hook calls and a fake server
 * reply. The fixture builds the panel, its content object and an icon to fly to, and the tests
 * then call init themselves. Time moves only when a test steps the engine, so the delays can be
 * checked from both sides. The cases cover repeated init, a full use, the two refusals and a reply
 * that finds no panel.
 */
#include "market/buying/elixir_panel_ui.h"

#include <gtest/gtest.h>

#include "core/services/notification_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buying_test_fixture.h"
#include "market/buying/elixir_item_ui.h"
#include "market/buying/item_image_ui.h"
#include "market/items_manager.h"

namespace qm {
namespace {

class ElixirPanelTest : public testing::BuyingTest {
  protected:
    void SetUp() override {
        BuyingTest::SetUp();
        // The second consumable has another item type, so it shows that init filters the catalogue
        // instead of listing all consumables.
        setList("Consumable", R"([
            {"idString": "elixir_100", "name": "100 XP", "nameKey": "elixir_100_name", "itemType": "ElixirXP", "imagePath": "elixir_100", "amount": 100},
            {"idString": "not_elixir", "name": "Other", "itemType": "Resource"}])");
        setList("Champion", R"([{"idString": "ch_a", "name": "Vessa", "cardType": "CHAMPION", "itemType": "Champion"}])");
        // Level 2 is the final one: "ch_a" owned at level 1 may use an elixir, at level 2 only the
        // toast appears.
        setList("ChampionAscension", R"([
            {"idString": "asc_1", "level": 1, "xpRequired": 0, "finalLevel": false},
            {"idString": "asc_2", "level": 2, "xpRequired": 100, "finalLevel": true}])");
        setTexts({{"elixir_use_button", "Use ({0})"}, {"elixir_100_name", "100 XP"}});
        ownChampion("ch_a", 1);
        inventory()->consumables = {{"elixir_100", 1}};
        world.engine.registerTemplate("UseVfx", [](engine::GameObject& g) { g.setName("UseVfx"); });
        // Answers inside the call and only for imagePath plus suffix, "elixir_100" + "_use_a_vfx";
        // another name gets an empty template and so no effect.
        UiHooks::current().loadTemplate = [](const std::string& name, const std::string&,
                                             std::function<void(const std::string&)> done) {
            done(name == "elixir_100_use_a_vfx" ? "UseVfx" : "");
        };
        auto* root = engine::UiFactory::object("ElixirPanel", world.canvas);
        panel = root->addComponent<ElixirPanelUI>();
        panel->_content = engine::UiFactory::object("Content", root);
        panel->entryTemplate = kElixirItemTemplate;
        icon = engine::UiFactory::object("AscensionIcon", world.canvas);
        BuyingHooks::current().ascensionIcon = [this](engine::GameObject*) { return icon; };
    }
    // Needs a panel->init first: at(0) throws while the list is empty.
    ElixirItemUI& entry() { return *panel->_items.at(0).get(); }
    std::string useText() { return entry()._textButton->text(); }

    ElixirPanelUI* panel = nullptr;
    engine::GameObject* icon = nullptr;
};

TEST_F(ElixirPanelTest, EntriesAreMadeOnceAndInventoryUpdatesRegisterOnce) {
    panel->init("ch_a");
    ASSERT_EQ(panel->_items.size(), 1u) << "only experience elixirs";
    EXPECT_EQ(useText(), "Use (1)");
    EXPECT_EQ(entry()._textName->text(), "100 XP");
    panel->init("ch_a");
    EXPECT_EQ(panel->_items.size(), 1u);
    EXPECT_EQ(panel->_content->children().size(), 1u);
    // One observer after two init calls shows that the remove before the add finds the earlier
    // registration.
    EXPECT_EQ(NotificationManager::Instance()->observerCount(NotificationManager::UPDATE_INVENTORY), 1u);
    // The ascension hook, unlike the entries, runs on each init, since the champion may have
    // changed.
    EXPECT_EQ(recordedLines({"ascension init"}),
              (std::vector<std::string>{"ascension init ch_a", "ascension init ch_a"}));
}

// Follows a use through the states in order: waiting, animation, Idle. Hiding is tried in each of
// them and takes effect only in the last.
TEST_F(ElixirPanelTest, UsingTheLastElixirRunsTheWholeSequence) {
    panel->init("ch_a");
    entry()._button->press();
    EXPECT_EQ(panel->_state, ElixirPanelUI::State::ElixirXpWaitServer);
    EXPECT_EQ(ItemsManager::getItemsConsumableOwnsCount("elixir_100"), 0) << "one less at once";
    EXPECT_EQ(useText(), "Use (1)") << "the entry follows UPDATE_INVENTORY only";
    // The manager's count has already dropped, but the entry learns of it from this notification
    // alone, which turns "Use (1)" into "Use (0)" and locks the button.
    NotificationManager::post(NotificationManager::UPDATE_INVENTORY);
    EXPECT_EQ(useText(), "Use (0)");
    EXPECT_FALSE(entry()._button->enabled()) << "locked at 0";
    flush();
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames().back(),
              R"({"message":"backendMessage", "id":N, "content":{"message":"useItem", "itemId":"elixir_100", "toId":"ch_a"}})");
    panel->show(false);
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "no hide while waiting";

    answerLast("useItem");
    EXPECT_EQ(panel->_state, ElixirPanelUI::State::ElixirXpAnim);
    EXPECT_EQ(recordedLines({"loading popup closed", "block input"}),
              (std::vector<std::string>{"loading popup closed", "block input on"}));
    // One frame lets the entry's task fire the missile; the effect itself was there at once
    // because the fake loader answers immediately.
    world.engine.step(1.0 / 60);
    EXPECT_EQ(recordedLines({"missile"}),
              (std::vector<std::string>{"missile ElixirItem(Clone) -> AscensionIcon 0.7"}));
    ASSERT_TRUE(entry()._useVFX);
    EXPECT_EQ(entry()._useVFX->parent(), &entry()._itemImageUI->gameObject());
    panel->show(false);
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "no hide during the animation";
    // Together with the frame above this makes about 2.22 s, just short of the 2.3 s delay; the
    // 0.15 s below brings it to about 2.37 s, just past it.
    advance(2.2);
    EXPECT_TRUE(recordedLines({"ascension bar"}).empty());
    advance(0.15);
    // The order matters: input comes back only after the bar has been started.
    EXPECT_EQ(recordedLines({"ascension bar", "block input"}),
              (std::vector<std::string>{"block input on", "ascension bar", "block input off"}));
    EXPECT_EQ(panel->_state, ElixirPanelUI::State::Idle) << "the default bar ends at once";
    panel->show(false);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(ElixirPanelTest, AtTheFinalLevelOrWithoutElixirsNothingIsSent) {
    struct Case {
        const char* name;
        int level;
        int held;
        std::vector<std::string> toasts;
    } cases[] = {
        {"the final level shows only the toast", 2, 1, {"toast toast_elixir_champion_maxed_level"}},
        {"an elixir the user lacks is refused", 1, 0, {}},
    };
    // One panel serves both cases; init keeps its entry and resets the state, while the recorder,
    // champion and inventory are set anew.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Recorder::current().clear();
        inventory()->userChampions.clear();
        ownChampion("ch_a", c.level);
        inventory()->consumables = {{"elixir_100", c.held}};
        panel->init("ch_a");
        // Called directly instead of through the button, so the panel's own checks are tested
        // whatever the entry's lock says.
        panel->onClickItem(entry());
        flush();
        EXPECT_TRUE(frames().empty());
        EXPECT_EQ(recordedLines({"toast"}), c.toasts);
        EXPECT_EQ(ItemsManager::getItemsConsumableOwnsCount("elixir_100"), c.held);
        EXPECT_EQ(panel->_state, ElixirPanelUI::State::Idle);
    }
}

TEST_F(ElixirPanelTest, AReplyAfterThePanelIsGoneIsLogged) {
    panel->init("ch_a");
    panel->onClickItem(entry());
    flush();
    // The request has been sent but not answered, so the callback finds an empty Ref and must log
    // instead of calling into the panel.
    destroyNow(&panel->gameObject());
    answerLast("useItem");
    EXPECT_TRUE(log.contains("useItem: the reply came after the panel"));
}

}  // namespace
}  // namespace qm
