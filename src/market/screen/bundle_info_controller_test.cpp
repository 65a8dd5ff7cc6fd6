/*
 * Tests two popups of the market. The offer info popup is opened as a player would, by setting the
 * user's records, opening the market and clicking the info button on the offer's tile; its texts,
 * skin zoom, purchase, expiry and pack lines are then checked. The season pack popup is
 * instantiated directly and given a pack id, and the checks cover which cards it shows and how it
 * marks the ones already had.
 */
#include "market/screen/bundle_info_controller.h"

#include <gtest/gtest.h>

#include "core/content/card.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/buying/buy_button.h"
#include "market/buying/buy_button_champion.h"
#include "market/screen/cosmetic/cosmetic_zoom_controller.h"
#include "market/screen/item_bundle_timer_ui.h"
#include "market/screen/market_panel_offer_ui.h"
#include "market/screen/market_screen_test_fixture.h"
#include "market/screen/seasons_pack_info_controller.h"
#include "shell/menu_controller.h"
#include "collection/model/cards_manager.h"
#include "core/user/card_count.h"
#include "ui/card_factory.h"
#include "ui/card_view_templates.h"
#include "ui/card_info_refs.h"

namespace qm {
namespace {

using Tab = MarketTab;

class OfferPopupsTest : public testing::MarketScreenTest {
  protected:
    void SetUp() override {
        MarketScreenTest::SetUp();
        setList("Cosmetic", R"([{"idString": "skin1", "name": "Skin", "itemType": "Skin", "image": "skin_art"}])");
        // The two offers are opposites: plain has no bonus, no purchase limit and no reward, while
        // skinned has a bonus of 30, a limit of 3, a skin and one card pack entry with amount 2.
        setList("MonetizationPack", R"([
            {"idString": "plain", "name": "Plain", "nameKey": "plain_name", "descriptionKey": "plain_desc", "descriptionLongKey": "plain_long",
             "section": "MarketOffer", "icon": "plain_icon", "monetization": {"price": 40, "type": "Emeralds"}},
            {"idString": "skinned", "name": "Skinned", "section": "MarketOffer", "bonus": 30, "maxPurchases": 3,
             "monetization": {"price": 40, "type": "Emeralds"},
             "reward": {"cosmetics": [{"id": "skin1"}], "cardPacks": [{"item": {"id": "pA"}, "amount": 2}]}}])");
        // In this raw string the \n is a backslash and an n, not a line break, which is what
        // breakLines has to convert.
        setTexts({{"plain_name", "Plain offer"}, {"plain_desc", R"(Line one\nLine two)"},
                  {"plain_long", "All of it"}, {"amount_purchases_left", "{0} left"}});
    }
    // The market's tile of the offer and its info popup, opened.
    BundleInfoController* openInfo(const std::string& offer) {
        // Records have to be set before this call, because the tiles searched below carry them.
        openMarket();
        for (MarketItemUI* item : pageOf<MarketPanelOfferUI>(Tab::MarketOffer)->liveItems())
            if (item->getUserMonetizationPack()->monetizationPackId == offer) {
                tile = item;
                item->onClickInfo();
            }
        return popupOf<BundleInfoController>("BundleInfo Popup");
    }
    MarketItemUI* tile = nullptr;
};

TEST_F(OfferPopupsTest, TheInfoPopupShowsTheOffer) {
    struct Case {
        const char* name;
        const char* offer;
        bool discount;
        const char* discountText;
        bool moreInfo;
        // The expected text of the purchases left; "<hidden>" is what textOf gives for the offer
        // without a limit.
        const char* left;
    } cases[] = {
        {.name = "bonus 0, no skin, no limit", .offer = "plain", .discount = false, .discountText = "", .moreInfo = false, .left = "<hidden>"},
        {.name = "bonus 30 and a skin", .offer = "skinned", .discount = true, .discountText = "-30%", .moreInfo = true, .left = "3 left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing has been bought in this record, so a maxPurchases of 3 and the text "{0} left"
        // give "3 left".
        setRecords({{.offer = c.offer}});
        auto* info = openInfo(c.offer);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->discountContainer->activeSelf(), c.discount);
        // Checked just for a shown discount, because init does not write the text when the bonus
        // is 0.
        if (c.discount) {
            EXPECT_EQ(info->discountText->text(), c.discountText);
        }
        EXPECT_EQ(info->buttonMoreInfo->activeSelf(), c.moreInfo);
        EXPECT_EQ(textOf(info->amountLeftText), c.left);
        EXPECT_FALSE(info->timerSection->activeSelf()) << "no expiry: no timer";
        EXPECT_EQ(info->buyButton->getAmountPrice(), 40.0);
        // Each row opens a market and a popup of its own, so both are removed and a frame is run
        // before the next row looks for them.
        destroyNow(&info->gameObject());
        engine::Object::destroy(screenObject);
        frame();
    }
}

TEST_F(OfferPopupsTest, TheInfoPopupBreaksTheDescriptionAndLoadsTheIcon) {
    setRecords({{.offer = "plain"}});
    auto* info = openInfo("plain");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->nameText->text(), "Plain offer");
    // Here \n is a real line break, unlike in the raw string of SetUp, so a match proves the
    // conversion.
    EXPECT_EQ(info->description->text(), "Line one\nLine two");
    EXPECT_EQ(info->descriptionLong->text(), "All of it");
    EXPECT_EQ(spriteOf(info->icon.get()), "plain_icon");
    EXPECT_EQ(info->icon->color().a, 1.f) << "the loaded icon draws";
}

TEST_F(OfferPopupsTest, MoreInfoOpensTheSkinZoomWithPurchaseDisabled) {
    setRecords({{.offer = "skinned"}});
    auto* info = openInfo("skinned");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->getSkinReward(), nullptr);
    info->onClickMoreInfo();
    EXPECT_EQ(engine::Recorder::current().last("open")->payload, "SKIN_ZOOM");
    ASSERT_NE(engine::Recorder::current().last("skin zoom"), nullptr);
    // The payload names the offer's skin and shows that the zoom was opened with buying switched
    // off.
    EXPECT_EQ(engine::Recorder::current().last("skin zoom")->payload, "skin1 purchase off");
}

TEST_F(OfferPopupsTest, MoreInfoFillsTheRealSkinZoomWithTheOffersSkin) {
    MarketScreenServices::install();  // the screen's own skin zoom hook, not the recording one
    setRecords({{.offer = "skinned"}});
    auto* info = openInfo("skinned");
    ASSERT_NE(info, nullptr);
    info->onClickMoreInfo();
    auto* zoom = popupOf<SkinZoomController>("SkinZoom Popup");
    // Asserted because the lines below go through the pointer, as they do through the cosmetic.
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(zoom->_cosmetic, nullptr);
    EXPECT_EQ(zoom->_cosmetic->idString, "skin1");
    EXPECT_TRUE(zoom->_forceDisablePurchase) << "the offer sells it, not the zoom";
    // A button slot may be empty; those that are filled must be inactive.
    for (const auto& button : zoom->_buyButtons)
        EXPECT_FALSE(button && button->gameObject().activeSelf());
}

TEST_F(OfferPopupsTest, BuyingClosesThePopupThenRunsTheTilesButtonWithItsEmeraldPrompt) {
    setRecords({{.offer = "plain"}});
    auto* info = openInfo("plain");
    ASSERT_NE(info, nullptr);
    info->onClickPurchase();
    // The exit has begun but the popup object still exists, so the purchase handed to close() has
    // to be waiting.
    EXPECT_TRUE(info->getComponent<MenuController>()->isExiting());
    EXPECT_TRUE(recordedLines({"yes or no"}).empty()) << "nothing before the popup has gone";
    // Destroying the popup completes the exit and runs the waiting step, which presses the tile's
    // button. The offer costs 40 emeralds.
    destroyNow(&info->gameObject());
    EXPECT_EQ(recordedLines({"yes or no"}).size(), 1u) << "0 emeralds held: the not-enough prompt";
}

TEST_F(OfferPopupsTest, AnExpiringOfferClosesThePopupUnlessInTestMode) {
    struct Case {
        const char* name;
        bool test;
        bool closed;
    } cases[] = {
        {.name = "normal", .test = false, .closed = true},
        {.name = "test mode", .test = true, .closed = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The offer ends half a second from now, so the popup opens with a visible timer and the
        // 0.6 seconds advanced below go past its end.
        setRecords({{.offer = "plain", .expiresOn = localMsIn(0.5)}});
        auto* info = openInfo("plain");
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->timerSection->activeSelf());
        // Set after init on purpose: onExpired reads the flag when the countdown ends, not when
        // the timer is started.
        info->setTest(c.test);
        engine::Recorder::current().clear();
        // The test clock is moved on as well as the frames, so the expiry lies in the past by the
        // clock too.
        clockMs += kDayMs;
        advance(0.6);
        EXPECT_EQ(info->getComponent<MenuController>()->isExiting(), c.closed);
        destroyNow(&info->gameObject());
        engine::Object::destroy(screenObject);
        frame();
        // Puts the clock back so that the next row starts from the same moment.
        clockMs = kNowUtcMs;
    }
}

TEST_F(OfferPopupsTest, PackLinesListTheRewardsPacks) {
    setRecords({{.offer = "skinned"}});
    auto* info = openInfo("skinned");
    ASSERT_NE(info, nullptr);
    // The reward does hold a pack, so the hidden container shows that listing waits for setPacks.
    EXPECT_FALSE(info->cointainerPack->activeSelf()) << "init does not list them";
    info->setPacks(*info->monetization);
    EXPECT_TRUE(info->cointainerPack->activeSelf());
    // The reward has one entry with amount 2, which makes one line and not two.
    ASSERT_EQ(info->cointainerPack->childCount(), 1u);
    EXPECT_EQ(info->cointainerPack->child(0)->name(), "MarketPackLine(Clone)");
}

class SeasonPackPopupTest : public testing::MarketScreenTest {
  protected:
    void SetUp() override {
        MarketScreenTest::SetUp();
        // The name "Ember Fox" belongs to an ally here and to a spell in the list below, so a rule
        // with that name could match either. The test expects the ally, a_fox, and s_fox is not
        // shown.
        setList("Ally", R"([{"idString": "a_fox", "name": "Ember Fox", "cardType": "ALLY", "itemType": "Card", "rarity": "COMMON"},
                            {"idString": "a_oak", "name": "Old Oak", "cardType": "ALLY", "itemType": "Card", "rarity": "EPIC_RARE"}])");
        setList("Spell", R"([{"idString": "s_bolt", "name": "Frost Bolt", "cardType": "SPELL", "itemType": "Card", "rarity": "RARE"},
                             {"idString": "s_fox", "name": "Ember Fox", "cardType": "SPELL", "itemType": "Card", "rarity": "RARE"}])");
        setList("Champion", "[]");
    }
};

TEST_F(SeasonPackPopupTest, EveryRuleNamingACardShowsItAndCardsHadAreCheckedAndTinted) {
    // Rules: Ember Fox, Nobody, Frost Bolt, Old Oak; the user had the bolt once and holds none.
    auto collection = std::make_shared<UserCollection>();
    // An entry with count 0 stands for a card that was had once and is no longer held. The other
    // cards have no entry at all.
    collection->cards.push_back(std::make_shared<UserCardInfo>("s_bolt", 0));
    CardsManager::updateCollection(collection);
    // The card view templates and the factory have to be in place before init, which builds a view
    // for each card it shows.
    registerCardViewTemplates();
    ASSERT_NE(world.engine.instantiate("CardFactory"), nullptr);
    ASSERT_NE(CardFactory::instance(), nullptr);
    auto* root = world.engine.instantiate("SeasonsPackInfo Popup", world.canvas);
    auto* popup = root->getComponent<SeasonsPackInfoController>();
    popup->init("pSeason");
    std::vector<std::string> shown;
    std::vector<std::string> checked;
    for (engine::GameObject* child : popup->contentCards->children()) {
        auto* view = child->getComponent<CardInfoRefs>();
        ASSERT_NE(view, nullptr);
        shown.push_back(view->cardDataInfo->idString);
        // A child named "Check" marks a card the user has had, so finding one is enough to tell.
        if (child->find("Check")) {
            checked.push_back(view->cardDataInfo->idString);
            auto* image = child->getComponent<engine::Image>();
            // The tint passes over fully transparent images, so the colour is compared just for
            // one that is visible.
            if (image && image->color().a > 0.f) {
                EXPECT_EQ(image->color(), SeasonsPackInfoController::kHadCardTint);
            }
        }
    }
    // The order follows the rules and not the card lists: a_oak comes last although it is in the
    // ally list, because its rule is the fourth. "Nobody" matches no card, so four rules give
    // three views.
    EXPECT_EQ(shown, (std::vector<std::string>{"a_fox", "s_bolt", "a_oak"}))
        << "allies before spells; a rule naming no card adds nothing";
    EXPECT_EQ(checked, (std::vector<std::string>{"s_bolt"})) << "had once, none now";
}

// Three nested images, with the invisible one in the middle. The deepest one must still be tinted,
// which shows that the walk goes on below an image it leaves alone.
TEST_F(SeasonPackPopupTest, TheTintReachesEveryVisibleImage) {
    auto* root = engine::GameObject::createUI("View", world.canvas);
    auto* visible = root->addComponent<engine::Image>();
    auto* child = engine::GameObject::createUI("Child", root);
    auto* clear = child->addComponent<engine::Image>();
    clear->setColor({1.f, 1.f, 1.f, 0.f});
    auto* grandchild = engine::GameObject::createUI("Grandchild", child);
    auto* deep = grandchild->addComponent<engine::Image>();
    // Called on the class itself, so the test needs no popup and no cards.
    SeasonsPackInfoController::setColorImages(*root, SeasonsPackInfoController::kHadCardTint);
    EXPECT_EQ(visible->color(), SeasonsPackInfoController::kHadCardTint);
    EXPECT_EQ(clear->color().a, 0.f) << "an invisible image keeps its colour";
    EXPECT_EQ(deep->color(), SeasonsPackInfoController::kHadCardTint);
}

// An id that matches no pack must leave the card area empty and init must return normally.
TEST_F(SeasonPackPopupTest, AnUnknownPackFillsNothing) {
    auto* root = world.engine.instantiate("SeasonsPackInfo Popup", world.canvas);
    auto* popup = root->getComponent<SeasonsPackInfoController>();
    popup->init("pNowhere");
    EXPECT_EQ(popup->contentCards->childCount(), 0u);
}

}  // namespace
}  // namespace qm
