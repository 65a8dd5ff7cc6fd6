// The cosmetic views: the zooms by what the user has, the favourite choice and its callback, the
// skin zoom's two looks, the favourite card back image and the deck bar's items.
#include "market/screen/cosmetic/cosmetic_zoom_controller.h"

#include <gtest/gtest.h>

#include "collection/model/deck_for_edit.h"
#include "collection/view/collection_view_hooks.h"
#include "collection/view/deck_editor/edit_deck_cosmetic_ui.h"
#include "core/user/user_deck.h"
#include "engine/engine.h"
#include "core/content/json_enum.h"
#include "engine/log_capture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/buying/buy_button_champion.h"
#include "market/champions/champion_icon_ui.h"
#include "market/screen/cosmetic/cosmetic_image_ui.h"
#include "market/screen/cosmetic/cosmetic_test_fixture.h"

namespace qm {
namespace {

// Runs the zooms and the deck bar views against the fixture's cosmetic list. zoom() makes a popup
// from its registered template, while shown() and prices() turn its visible state into values that
// a table row can be compared with.
class CosmeticZoomTest : public testing::CosmeticViewTest {
  protected:
    void SetUp() override {
        CosmeticViewTest::SetUp();
        // The list is set after the base SetUp and before any test reads it. cardBacks = 1 adds
        // just "cb_01", twoPrices adds "cb_two", and the skins and badges stay for sale by
        // default.
        useCosmetics({.cardBacks = 1, .twoPrices = true});
    }
    template <class Zoom = CosmeticZoomController>
    Zoom* zoom(const char* templateName = "CardBackZoom Popup") {
        // A null result means that the template could not be made or that its root lacks the Zoom
        // component, so a caller that asserts on it catches both.
        engine::GameObject* object = world.engine.instantiate(templateName, world.canvas);
        return object ? object->getComponent<Zoom>() : nullptr;
    }
    // An unset reference counts as hidden, the same as an inactive object.
    static bool shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
    // The prices of the buy buttons shown, in order, as "AMOUNT TYPE".
    static std::vector<std::string> prices(const CosmeticZoomController& z) {
        std::vector<std::string> out;
        // Hidden buttons are skipped before their price is read, so a button that was not given a
        // monetization is not dereferenced.
        for (const auto& b : z._buyButtons)
            if (b && b->gameObject().activeSelf())
                out.push_back(std::to_string(static_cast<int>(b->getAmountPrice())) + " " +
                              std::string(enumName(b->_monetization->type)));
        return out;
    }
    // An empty card back or skin id stands for a deck without a choice of its own. The champion id
    // goes both into the UserDeck and into the DeckForEdit around it.
    static std::shared_ptr<DeckForEdit> deck(const std::string& champion, const std::string& cardBack,
                                             const std::string& skin) {
        auto d = std::make_shared<UserDeck>(true, champion, "d1");
        d->cardBackId = cardBack;
        d->skinId = skin;
        return std::make_shared<DeckForEdit>(d, champion);
    }
};

// Takes one row for each outcome of checkIsOnInventory, each on a new popup, and checks the
// favourite button, the container, the unlock text and the prices together, so that a part left
// showing by mistake fails the row too.
TEST_F(CosmeticZoomTest, WhatTheZoomOffersFollowsWhatTheUserHas) {
    struct Case {
        const char* name;
        const char* cosmetic;
        bool disablePurchase;
        bool favourite, container;
        std::string unlock;  // empty: hidden
        std::vector<std::string> buttons;
    };
    // "cb_two" appears twice to separate the flag from the price list: with purchases on, its 300
    // Gold and 40 Emeralds fill the two buttons and the 9 Shards are left out; with purchases off,
    // the same prices give no button at all.
    const Case cases[] = {
        {"owned, not the favourite", "cb_owned", false, true, false, "", {}},
        {"the favourite", "cb_default", false, false, false, "", {}},
        {"a glory card back with an unlock text", "cb_glory", false, false, true,
         "Reach the glory path's end", {}},
        {"three prices, two buttons: in price order", "cb_two", false, false, true, "",
         {"300 Gold", "40 Emeralds"}},
        {"purchases off: an empty container", "cb_two", true, false, true, "", {}},
        {"purchases off beats the unlock text", "cb_glory", true, false, true, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* z = zoom();
        ASSERT_NE(z, nullptr);
        z->init(CosmeticManager::getCosmetic(c.cosmetic), {}, c.disablePurchase);
        EXPECT_EQ(shown(z->_favoriteButton), c.favourite);
        EXPECT_EQ(shown(z->_purchaseButtons), c.container);
        // A hidden text is read as "", so the comparison does not depend on what a hidden text
        // object still holds.
        EXPECT_EQ(z->_unlockText->gameObject().activeSelf() ? z->_unlockText->text() : "", c.unlock);
        EXPECT_EQ(prices(*z), c.buttons);
        // The fixture translates none of these name keys, so the title is expected to be the key
        // itself, such as "cb_owned_name".
        EXPECT_EQ(textOf(z->_title), std::string(c.cosmetic) + "_name");
        // The sprite follows the image field and not the id: "cb_default" has the image
        // "cb_classic", so "cb_classic_big" is expected.
        EXPECT_EQ(spriteOf(z->cosmeticImage->image()), CosmeticManager::getCosmetic(c.cosmetic)->image + "_big");
        destroyNow(&z->gameObject());
    }
}

// "cb_two" has three prices and the template two buttons. The matching lines are counted, as a
// plain search would also pass if the error were logged once per skipped price.
TEST_F(CosmeticZoomTest, PricesBeyondTheButtonsAreSkippedWithOneErrorLine) {
    engine::LogCapture log;
    auto* z = zoom();
    z->init(CosmeticManager::getCosmetic("cb_two"), {}, false);
    EXPECT_EQ(prices(*z).size(), 2u);
    std::size_t errors = 0;
    // Each comparison adds 0 or 1, which makes the sum the number of matching lines.
    for (const auto& line : log.lines())
        errors += line.find("3 prices for 2 buy buttons") != std::string::npos;
    EXPECT_EQ(errors, 1u);
}

// Records the close and the refresh in one list, so their order is checked as well as their
// presence. The callback asks CosmeticManager itself, which proves that the favourite was set
// before the refresh ran.
TEST_F(CosmeticZoomTest, TheFavouriteButtonSetsItClosesAndThenRefreshesTheBook) {
    auto* z = zoom();
    std::vector<std::string> steps;
    // The hook stands in for the screen's exit: it notes the step and destroys the popup, so the
    // refresh has to arrive although the controller is going away.
    UiHooks::current().exitScreen = [&](engine::GameObject* object) {
        steps.push_back("close");
        engine::Object::destroy(object);
    };
    z->init(CosmeticManager::getCosmetic("cb_owned"), [&] {
        const bool favourite = CosmeticManager::isFavorite(*CosmeticManager::getCosmetic("cb_owned"));
        steps.push_back(favourite ? "refresh after the choice" : "refresh before the choice");
    }, false);
    z->onClickMakeFavorite();
    // The steps are compared after a frame has run, since the refresh waits for the popup's close.
    frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"close", "refresh after the choice"}));
    flush();
    // This has to be an ASSERT, because back() on an empty list would be undefined.
    ASSERT_FALSE(frames().empty());
    EXPECT_NE(frames().back().find("cb_owned"), std::string::npos);
    EXPECT_EQ(popup("CardBackZoom Popup"), nullptr);
}

// Checks that exactly one of the two containers is shown and that the sprite sits on the image
// belonging to it. In "vessa_Frost_banner" the champion's name is in lower case while the skin's
// image keeps its capital.
TEST_F(CosmeticZoomTest, TheSkinZoomShowsTheDefaultLookAsAPortraitAndOthersAsABanner) {
    struct Case {
        const char* name;
        const char* skin;
        bool banner;
        std::string sprite;
    };
    const Case cases[] = {
        {"the default look", "v_default", false, "vessa_large[portraitSquare]"},
        {"a skin of its own", "v_frost", true, "vessa_Frost_banner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* z = zoom<SkinZoomController>("SkinZoom Popup");
        ASSERT_NE(z, nullptr);
        z->init(CosmeticManager::getCosmetic(c.skin), {}, false);
        EXPECT_EQ(shown(z->_bannerContainer), c.banner);
        EXPECT_EQ(shown(z->_championContainer), !c.banner);
        // The sprite is read from the image that the row's mode draws on; the other image is not
        // checked.
        EXPECT_EQ(spriteOf(c.banner ? z->_bannerImage.get() : z->_championIcon->_image.get()), c.sprite);
        destroyNow(&z->gameObject());
    }
}

// The hook takes no purchase flag, so this pins that the installed function passes it as true.
// "v_frost" has prices of 800 Gold and 150 Emeralds here, so the empty button list comes from the
// flag and not from a lack of prices.
TEST_F(CosmeticZoomTest, AnOffersSkinOpensItsZoomWithPurchasesOff) {
    // Installed before the hook is called, as this provides initSkinZoom.
    MarketScreenServices::install();
    auto* z = zoom<SkinZoomController>("SkinZoom Popup");
    MarketScreenHooks::current().initSkinZoom(&z->gameObject(), CosmeticManager::getCosmetic("v_frost"));
    EXPECT_EQ(z->_cosmetic->idString, "v_frost");
    EXPECT_TRUE(z->_forceDisablePurchase);
    EXPECT_TRUE(shown(z->_purchaseButtons));
    EXPECT_TRUE(prices(*z).empty());
}

// No init or draw call follows addComponent, so the sprite must come from the component's own
// start. The second half passes a null cosmetic to the plain image view.
TEST_F(CosmeticZoomTest, TheFavouriteCardBackImageDrawsOnCreation) {
    // The favourite has to be set before the component is added, because the image is drawn at
    // that point.
    inventory()->favoriteCosmetics = {"cb_owned"};
    engine::Image* image = engine::UiFactory::image("Back", world.canvas);
    image->gameObject().addComponent<CardBackImageUI>();
    EXPECT_EQ(spriteOf(image), "cb_owned_small");
    engine::Image* none = engine::UiFactory::image("Nothing", world.canvas);
    none->gameObject().addComponent<CosmeticImageUI>()->init(nullptr);
    EXPECT_EQ(none->sprite(), nullptr) << "a null cosmetic draws nothing";
}

// Covers the fallback for both a missing id and an id that the list does not hold. The favourite
// is "cb_default", marked as such in the fixture, whose image gives "cb_classic_small".
TEST_F(CosmeticZoomTest, TheDeckBarShowsTheDecksCardBackElseTheFavourite) {
    struct Case {
        const char* name;
        std::string cardBack;
        std::string sprite;
    };
    const Case cases[] = {
        {"none chosen: the favourite", "", "cb_classic_small"},
        {"its own", "cb_owned", "cb_owned_small"},
        {"an id naming nothing: the favourite", "cb_gone", "cb_classic_small"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Image* image = engine::UiFactory::image("Item", world.canvas);
        auto* bar = engine::UiFactory::object("Bar", world.canvas)->addComponent<CardBackOnBarUI>();
        // The test wires _item by hand, as this bar is built from bare objects and not from a
        // template.
        bar->_item = image->gameObject().addComponent<CosmeticImageUI>();
        bar->setDeck(*deck("c_vessa", c.cardBack, ""));
        EXPECT_EQ(spriteOf(image), c.sprite);
        // Every row then puts "cb_01" on the same bar, which shows that a direct choice replaces
        // what the deck had drawn.
        bar->setCosmetic(CosmeticManager::getCosmetic("cb_01"));
        EXPECT_EQ(spriteOf(image), "cb_01_small") << "a chosen card back shows at once";
    }
}

// The order of choice is the deck's skin, then the champion's favourite, then the default look.
// With "v_frost" as a favourite, a deck that names "v_default" must still draw the default look,
// and Alba must not be affected by Vessa's favourite.
TEST_F(CosmeticZoomTest, TheDeckBarDrawsTheChampionInTheDecksSkinElseItsFavourite) {
    inventory()->favoriteCosmetics = {"v_frost"};
    // The expected name comes from the manager's own function, so this test pins which skin is
    // chosen and not how its sprite is named.
    const std::string frost = ChampionsManager::portraitBigSpriteName("Vessa", CosmeticManager::getCosmetic("v_frost").get());
    struct Case {
        const char* name;
        std::string champion, skin;
        std::string sprite;  // empty: nothing drawn
    };
    const Case cases[] = {
        {"the deck's skin", "c_vessa", "v_default", "vessa_large[portraitSquare]"},
        {"no skin: the champion's favourite", "c_vessa", "", frost},
        {"a champion without a favourite: the default look", "c_alba", "", "alba_large[portraitSquare]"},
        {"an unknown champion: nothing", "c_nobody", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = engine::UiFactory::object("Skin", world.canvas);
        auto* bar = object->addComponent<SkinOnBarUI>();
        auto* icon = object->addComponent<ChampionIconUI>();
        icon->_image = engine::UiFactory::image("Portrait", object);
        icon->_type = ChampionIconUI::type::CollectionChamp;
        bar->_icon = icon;
        bar->setDeck(*deck(c.champion, "", c.skin));
        // The id is kept even for "c_nobody", where nothing is drawn.
        EXPECT_EQ(bar->_championId, c.champion);
        EXPECT_EQ(spriteOf(icon->_image.get()), c.sprite);
    }
}

// Goes through the hooks with slots that have no view component yet. The type on the enclosing bar
// decides what is drawn, so each row sets it on the parent and passes the child item to the hook.
TEST_F(CosmeticZoomTest, TheDeckEditorsBareBarSlotsGetTheirViewsThroughTheHooks) {
    inventory()->favoriteCosmetics = {"v_frost"};
    struct Case {
        const char* name;
        Cosmetic::type type;
        std::shared_ptr<DeckForEdit> deck;
        std::string drawn;
        const char* chosen;  // a cosmetic put on the bar afterwards, and what it draws
        std::string chosenDrawn;
    };
    const Case cases[] = {
        {"the card back bar", Cosmetic::type::CardBack, deck("c_vessa", "cb_owned", ""),
         "cb_owned_big", "cb_01", "cb_01_big"},
        {"the skin bar", Cosmetic::type::Skin, deck("c_vessa", "", "v_default"),
         "vessa_large[portraitSquare]", "v_frost",
         ChampionsManager::portraitBigSpriteName("Vessa",
                                                 CosmeticManager::getCosmetic("v_frost").get())},
    };
    const auto& hooks = CollectionViewHooks::current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* barObject = engine::UiFactory::object("Bar", world.canvas);
        // The type is set before the first hook call, since the slot's view is made during that
        // call.
        barObject->addComponent<EditDeckCosmeticUI>()->type = c.type;
        engine::Image* item = engine::UiFactory::image("Item", barObject);
        // Drawing twice shows that the second call finds the existing view: the slot must end with
        // one component, not two.
        for (int showing = 0; showing < 2; ++showing)
            hooks.setCosmeticBarDeck(&item->gameObject(), *c.deck);
        EXPECT_EQ(item->gameObject().getComponents<CosmeticItemOnBarUI>().size(), 1u)
            << "made on the first drawing only";
        EXPECT_EQ(spriteOf(item), c.drawn);
        // The chosen cosmetic goes to the view made above and must replace the deck's:
        // "cb_owned_big" becomes "cb_01_big" on the card back bar.
        hooks.setCosmeticBarCosmetic(&item->gameObject(), CosmeticManager::getCosmetic(c.chosen));
        EXPECT_EQ(spriteOf(item), c.chosenDrawn);
    }
    engine::LogCapture log;
    // This slot hangs directly under the canvas, with no EditDeckCosmeticUI above it to give a
    // type. It is expected to get no view and to leave a log line.
    engine::Image* loose = engine::UiFactory::image("Loose", world.canvas);
    // The deck is the one that drew correctly in the first row, so the missing bar is the only
    // thing that differs in kind.
    hooks.setCosmeticBarDeck(&loose->gameObject(), *cases[0].deck);
    EXPECT_EQ(loose->gameObject().getComponent<CosmeticItemOnBarUI>(), nullptr);
    EXPECT_TRUE(log.contains("outside a bar"));
}

}  // namespace
}  // namespace qm
