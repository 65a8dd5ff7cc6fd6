/*
 * Drives the realm dialog, the realm price rule and the tutorial popup as real components built on
 * the fixture's canvas. SetUp supplies the content lists, one owned champion and a sprite hook
 * that notes names without loading anything. A test then builds the component it needs, wires its
 * references, acts on it, and compares active flags, stored preferences or recorded engine lines.
 * Where recorded lines are compared, the recorder is cleared right before the action, so lines
 * from building the screen do not count.
 */
#include "market/champions/realms.h"

#include <gtest/gtest.h>

#include <map>

#include "core/content/card_reference.h"
#include "core/services/user_prefs.h"
#include "core/user/user_champion.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/buying_test_fixture.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions/champion_icon_ui.h"

namespace qm {
namespace {

class RealmsTest : public testing::BuyingTest {
  protected:
    void SetUp() override {
        BuyingTest::SetUp();
        setList("Lore", R"([{"idString": "l_order", "name": "Order"}, {"idString": "l_chaos", "name": "Chaos"},
            {"idString": "l_neutral", "name": "Neutral"}, {"idString": "l_wild", "name": "Wild"},
            {"idString": "l_deep", "name": "Deep"}])");
        // c_vessa refers to two of the five realms, which with Neutral leaves Wild and Deep to
        // choose from. The second champion carries the id that RealmsInfoController::kChampion
        // holds.
        setList("Champion", R"([{"idString": "c_vessa", "name": "Vessa", "nameKey": "n_vessa", "cardType": "CHAMPION",
            "itemType": "Champion", "loreSpheres": [{"lore": {"refId": "l_order"}}, {"lore": {"refId": "l_chaos"}}]},
            {"idString": "4fbd7927e4b0886cec4e295c", "name": "Tutor", "cardType": "CHAMPION", "itemType": "Champion"}])");
        // The fraction separates truncation from rounding: 1500.9 must give 1500, not 1501. The
        // other row comes first, so taking the first unlock instead of looking up the key would
        // give 10.
        setList("Unlock", R"([{"key": "OTHER", "cost": {"price": 10, "type": "Gold"}},
            {"key": "BUY_REALM", "cost": {"price": 1500.9, "type": "Gold"}}])");
        ownChampion("c_vessa", 1);
        // Keeps the name only. The completion callback is dropped, so nothing that waits for a
        // loaded sprite runs in these tests.
        UiHooks::current().setSprite = [this](const std::string& name, engine::Image*,
                                              std::function<void(engine::Image*)>, bool) {
            sprites.push_back(name);
        };
    }
    std::vector<std::string> sprites;
};

TEST_F(RealmsTest, TheChampionsOwnRealmsAndNeutralAreHiddenTheOthersShownUnlocked) {
    auto* dialog = engine::UiFactory::object("ChoseRealm", world.canvas)->addComponent<ChoseRealmController>();
    dialog->_realms = engine::UiFactory::object("Realms", &dialog->gameObject());
    std::map<std::string, RealmUI*> buttons;
    for (const char* name : {"Order", "Chaos", "Neutral", "Wild", "Deep", "Nowhere"}) {
        auto* button = engine::UiFactory::button(name, dialog->_realms.get(), name);
        button->gameObject().setName(name);
        auto* realm = button->gameObject().addComponent<RealmUI>();
        realm->_lock = engine::UiFactory::object("Lock", &button->gameObject());
        buttons[name] = realm;
    }
    std::vector<std::string> chosen;
    dialog->init(inventory()->userChampions.front(),
                 [&](const std::string& id, const std::string& realm) { chosen.push_back(id + "|" + realm); });
    for (const auto& [name, realm] : buttons) {
        SCOPED_TRACE(name);
        // "Nowhere" is not in this set: a button without a realm is still expected to be shown and
        // unlocked.
        const bool standard = name == "Order" || name == "Chaos" || name == "Neutral";
        EXPECT_EQ(realm->gameObject().activeSelf(), !standard);
        EXPECT_EQ(realm->_lock->activeSelf(), standard) << "shown buttons lose their lock";
    }
    EXPECT_EQ(buttons["Wild"]->_lore->idString, "l_wild");
    EXPECT_FALSE(buttons["Nowhere"]->_lore) << "a button named after no realm keeps none";
    buttons["Wild"]->gameObject().getComponent<engine::Button>()->press();
    EXPECT_TRUE(chosen.empty()) << "a realm click chooses nothing";

    // Called directly, because the press above does not lead here. The callback receives the
    // champion's id but the realm's name, hence "c_vessa|Wild" and not "c_vessa|l_wild".
    dialog->selectedRealm(*buttons["Wild"]->_lore);
    EXPECT_EQ(chosen, std::vector<std::string>{"c_vessa|Wild"});
}

TEST_F(RealmsTest, ThePriceIsTheTruncatedUnlockCostAndGoldDecides) {
    EXPECT_EQ(ChoseRealmController::getGoldCostRealm(), 1500);
    auto* dialog = engine::UiFactory::object("ChoseRealm", world.canvas)->addComponent<ChoseRealmController>();
    struct Case {
        int gold;
        bool can;
    } cases[] = {{.gold = 1500, .can = true}, {.gold = 1499, .can = false}};
    // Both sides of the boundary: gold equal to the truncated price is enough, one less is not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        setResource("Gold", c.gold);
        EXPECT_EQ(dialog->canPurchaseLore(), c.can);
    }
    engine::Recorder::current().clear();
    dialog->goToStore();
    // The last case left 1499 gold, so this also shows that the whole price is suggested, not the
    // 1 gold still lacking.
    EXPECT_EQ(UserPrefs::GetInt("suggest"), 1500);
    EXPECT_EQ(UserPrefs::GetString("suggestType"), "GOLD");
    EXPECT_EQ(recordedLines({"open"}), std::vector<std::string>{"open MARKET_COINS"});
}

TEST_F(RealmsTest, TheInfoPopupShowsTheTutorialChampionAndReportsItsClose) {
    auto* popup = engine::UiFactory::object("RealmsInfo", world.canvas)->addComponent<RealmsInfoController>();
    auto* entry = engine::UiFactory::object("Champion", &popup->gameObject())->addComponent<ChampionOnBookUI>();
    auto* icon = engine::UiFactory::image("Portrait", &entry->gameObject())->gameObject().addComponent<ChampionIconUI>();
    icon->_type = ChampionIconUI::type::CollectionChamp;
    entry->_championIcon = icon;
    popup->_championFrame = entry;
    // Frame and icon must be wired before this step, in which the popup starts and shows its
    // champion through them.
    world.engine.step(1.0 / 60);
    EXPECT_EQ(sprites, std::vector<std::string>{"tutor_large[portraitSquare]"});
    ASSERT_TRUE(entry->_champion);
    EXPECT_EQ(entry->_champion->idString, "4fbd7927e4b0886cec4e295c");
    EXPECT_FALSE(entry->_zoomOnClick) << "the entry does not zoom";
    engine::Recorder::current().clear();
    popup->onClickClose();
    // The comparison is ordered: the exit is recorded before the tutorial action.
    EXPECT_EQ(recordedLines({"exit", "tutorial ui action"}),
              (std::vector<std::string>{"exit Canvas/RealmsInfo", "tutorial ui action"}));
}

}  // namespace
}  // namespace qm
