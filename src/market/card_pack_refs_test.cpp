/*
 * Checks the pack card view on widgets built in a test world, without the real screen. One group
 * of cases runs setup with different owned counts and compares button, icons, title and info
 * button. The other tests follow a click into the session data store and the sign-up callback, and
 * build cards from registered templates. Pack definitions and texts come from the fixture, and
 * makeView supplies the widgets.
 */
#include "market/card_pack_refs.h"

#include <gtest/gtest.h>

#include "core/content/card_pack_definition.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_test_world.h"
#include "market/card_pack_manager.h"
#include "market/market_test_fixture.h"
#include "market/pack_info_popup.h"

namespace qm {
namespace {

// Joins the market fixture, which holds definitions and texts, with a UI world that offers a
// canvas and a template registry.
class CardPackRefsTest : public testing::MarketTest {
  protected:
    void SetUp() override {
        MarketTest::SetUp();
        // The core pack has a price and an info text. The plain pack has neither, so it covers the
        // empty price and the hidden info button.
        setList("CardPackDefinition", R"([
            {"idString": "core", "name": "Core Pack", "itemType": "CardPack", "nameKey": "core_name",
             "imagePath": "pack_core", "packInfoKey": "core_info", "monetization": {"price": 1500, "type": "Gold"}},
            {"idString": "plain", "name": "Plain Pack", "itemType": "CardPack", "nameKey": "plain_name"}])");
        setTexts({{"core_name", "Core Pack"}, {"core_info", "Five cards"}, {"plain_name", "Plain"},
                  {"button_open", "Open ({0})"}});
    }

    // Leaves packImage and descriptionText unset, so setup also runs through its checks for
    // missing widgets.
    CardPackRefs* makeView() {
        auto* root = engine::UiFactory::object("PackView", world.canvas);
        auto* view = root->addComponent<CardPackRefs>();
        view->title = engine::UiFactory::text("Title", root, "");
        view->buttonText = engine::UiFactory::text("ButtonText", root, "");
        view->bottomButton = engine::UiFactory::object("Bottom", root);
        view->goldIcon = engine::UiFactory::object("Gold", root);
        view->silverIcon = engine::UiFactory::object("Silver", root);
        view->infoButton = engine::UiFactory::object("Info", root);
        // Gold starts switched off, so finding it on later proves that setup did it. Silver starts
        // on, so finding it off proves the opposite change.
        view->goldIcon->setActive(false);
        return view;
    }

    engine::testing::UiWorld world;
};

// The price 1500 is expected as "1,500", and three owned packs as "Open (3)". In the case without
// button and title, gold off and silver on are simply the starting states, because that path does
// not touch the icons.
TEST_F(CardPackRefsTest, TheButtonShowsThePriceOrTheOwnedCountAndInfoOnlyWithADescription) {
    struct Case {
        const char* name;
        std::string pack;
        int owned;
        bool showButtonAndTitle;
        std::string button;
        bool gold, silver, bottom, titleShown, info, confirmation;
    } cases[] = {
        {.name = "none owned: the price with the gold icon", .pack = "core", .owned = 0,
         .showButtonAndTitle = true, .button = "1,500", .gold = true, .silver = true,
         .bottom = true, .titleShown = true, .info = true, .confirmation = true},
        {.name = "owned: open with the count, no currency icons", .pack = "core", .owned = 3,
         .showButtonAndTitle = true, .button = "Open (3)", .gold = false, .silver = false,
         .bottom = true, .titleShown = true, .info = true, .confirmation = false},
        {.name = "without button and title", .pack = "core", .owned = 3,
         .showButtonAndTitle = false, .button = "", .gold = false, .silver = true,
         .bottom = false, .titleShown = false, .info = true, .confirmation = true},
        {.name = "no long description: no info button", .pack = "plain", .owned = 0,
         .showButtonAndTitle = true, .button = "", .gold = true, .silver = true, .bottom = true,
         .titleShown = true, .info = false, .confirmation = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each case matters because setup changes flags such as showConfirmation,
        // which would otherwise carry over into the next case.
        auto* view = makeView();
        view->setup(CardPackManager::getPackDefinition(c.pack), c.owned, c.showButtonAndTitle, {});
        EXPECT_EQ(view->buttonText->text(), c.button);
        EXPECT_EQ(view->goldIcon->activeSelf(), c.gold);
        EXPECT_EQ(view->silverIcon->activeSelf(), c.silver);
        EXPECT_EQ(view->bottomButton->activeSelf(), c.bottom);
        EXPECT_EQ(view->title->gameObject().activeSelf(), c.titleShown);
        EXPECT_EQ(view->infoButton->activeSelf(), c.info);
        EXPECT_EQ(view->showConfirmation, c.confirmation);
        // Holds although no image widget is attached, since setup sets the flag itself.
        EXPECT_TRUE(view->imageLoaded);
        EXPECT_FALSE(view->isSignUpPack);
    }
}

TEST_F(CardPackRefsTest, InfoStoresThePackAndTheSignUpVariantRunsItsCallback) {
    auto* view = makeView();
    // With no pack set the click must store nothing, which the next line checks before setup gives
    // the view a pack.
    view->onClickInfo();
    EXPECT_EQ(DataStore::session().GetData<CurrentPackInfo>(), nullptr) << "no pack yet";
    view->setup(CardPackManager::getPackDefinition("core"), 0, true, {});
    view->onClickInfo();
    // Stops the test here if nothing was stored, as the following line reads through the pointer.
    ASSERT_NE(DataStore::session().GetData<CurrentPackInfo>(), nullptr);
    EXPECT_EQ(DataStore::session().GetData<CurrentPackInfo>()->pack->idString, "core");

    int bought = 0;
    // The view already went through setup with none owned, which switched the gold icon on.
    // Finding it off below is therefore the work of the sign-up call.
    view->setupSignUpPack([&bought](CardPackRefs&) { ++bought; });
    EXPECT_TRUE(view->isSignUpPack);
    EXPECT_EQ(view->title->text(), "Free Pack");
    EXPECT_EQ(view->buttonText->text(), "Sign Up!");
    EXPECT_FALSE(view->goldIcon->activeSelf());
    // The callback counts its runs, so the 1 expected next means that a single click runs it
    // exactly once.
    view->onClickBuy();
    EXPECT_EQ(bought, 1);
}

// Covers the three outcomes of createPackObject: a usable template, a template without the view
// component, and a name that was not registered.
TEST_F(CardPackRefsTest, MadeFromATemplateItIsNamedAfterThePack) {
    // The builder adds only the button text, so the other widgets are missing and setup must get
    // by without them.
    world.engine.registerTemplate("PackCard", [](engine::GameObject& root) {
        auto* view = root.addComponent<CardPackRefs>();
        view->buttonText = engine::UiFactory::text("ButtonText", &root, "");
    });
    world.engine.registerTemplate("Bare", [](engine::GameObject&) {});
    // Two owned packs lead to "Open (2)", which shows that the count reaches setup through the
    // factory call.
    auto* made = CardPackRefs::createPackObject("PackCard", CardPackManager::getPackDefinition("core"),
                                                2, true, world.canvas, {});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Core Pack");
    EXPECT_TRUE(made->gameObject().activeSelf());
    EXPECT_EQ(made->buttonText->text(), "Open (2)");
    EXPECT_EQ(CardPackRefs::createPackObject("Bare", CardPackManager::getPackDefinition("core"), 0,
                                             true, world.canvas, {}),
              nullptr);
    EXPECT_EQ(CardPackRefs::createPackObject("Nowhere", CardPackManager::getPackDefinition("core"),
                                             0, true, world.canvas, {}),
              nullptr);
}

}  // namespace
}  // namespace qm
