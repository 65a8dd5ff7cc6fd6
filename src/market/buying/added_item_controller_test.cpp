/*
 * Exercises the buying popups and price buttons in a test world whose hooks record what they are
 * asked to do. Tests open a view or build a component, fill it, step the world where a frame is
 * needed and compare widgets and recorded lines with the expected values. The sprite hook from
 * SetUp answers at once, so a picture requested in init can be checked right after it. Finish
 * callbacks depend on the popup's destruction, so a test that counts them steps the world after a
 * tap or destroys the popup itself.
 */
#include "market/buying/added_item_controller.h"

#include <gtest/gtest.h>

#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/services/date_utils.h"
#include "core/content/cosmetic.h"
#include "core/content/glory_path.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/buying/added_cosmetic_controller.h"
#include "market/buying/buy_button_campaign.h"
#include "market/buying/buying_test_fixture.h"
#include "market/buying/edit_name_button.h"
#include "market/buying/monetization_price_ui.h"
#include "market/buying/purchase_campaign_frame_ui.h"
#include "market/buying/purchase_season_controller.h"
#include "market/buying/purchased_champion_controller.h"
#include "market/items_manager.h"
#include "ui/timer_text.h"

namespace qm {
namespace {

// Adds texts, one champion, one cosmetic for each branch of the cosmetic popup and an instant
// sprite loader to the buying fixture. The loader notes each requested name in `sprites`, so a
// test can prove both which picture was asked for and that nothing else was.
class AddedItemTest : public testing::BuyingTest {
  protected:
    void SetUp() override {
        BuyingTest::SetUp();
        setTexts({{"reward_purchase_complete_title", "Done"},
                  {"reward_purchase_complete_body", "Added"},
                  {"go_open_pack_button", "Open packs"},
                  {"new_champion_banner", "New champion"},
                  {"oren_name", "Oren"},
                  {"oren_description", "A sturdy champion."},
                  {"season_ends", "Ends in "}});
        setList("Champion", R"([{"idString": "champion_oren", "name": "Oren", "cardType": "CHAMPION",
            "itemType": "Champion", "nameKey": "oren_name", "descriptionKey": "oren_description"}])");
        // The card back covers the branch of AddedCosmeticController::init that is neither Skin
        // nor Badge.
        setList("Cosmetic", R"([
            {"idString": "skin_oren_frost", "name": "Oren Frost", "itemType": "Skin", "image": "Frost", "champion": {"id": "champion_oren"}},
            {"idString": "back_1", "name": "Back", "itemType": "CardBack", "image": "back_gold"},
            {"idString": "badge_1", "name": "Badge", "itemType": "Badge", "image": "badge_star"}])");
        // Every sprite loads at once at 64 x 48.
        UiHooks::current().setSprite = [this](const std::string& name, engine::Image* image,
                                              std::function<void(engine::Image*)> done, bool) {
            sprites.push_back(name);
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = name;
            sprite->rect = {0.f, 0.f, 64.f, 48.f};
            // The sprite has to be on the image before `done` runs, since `done` may call
            // setNativeSize, which takes the size from the sprite.
            image->setSprite(sprite);
            if (done)
                done(image);
        };
    }
    // Such a sprite goes straight into init without the loader, and its size tells whether the
    // native size was applied.
    std::shared_ptr<engine::Sprite> picture(float w, float h) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = "picture";
        sprite->rect = {0.f, 0.f, w, h};
        return sprite;
    }
    // The init callback runs while the view opens, so the popup found by its template name is
    // already filled.
    template <class T = AddedItemController>
    T* openPopup(ViewType type, const std::string& templateName, std::function<void(T&)> init) {
        AddedItemController::open<T>(std::move(init), type);
        return popupOf<T>(templateName);
    }
    static engine::Vector2 size(engine::Image* image) {
        return image->gameObject().rectTransform()->sizeDelta();
    }

    std::vector<std::string> sprites;
};

// Follows one popup through its life: filled on opening, sounds after the first step, exit on the
// tap, finish on the step after it.
TEST_F(AddedItemTest, ThePopupPlaysItsSoundsClosesOnATapAndFinishesOnceWhenDestroyed) {
    int finished = 0;
    auto* popup = openPopup<AddedItemController>(
        ViewType::ADDED_ITEM, "AddedItem Popup", [&](AddedItemController& p) {
            p.init("reward_purchase_complete_title", "reward_purchase_complete_body",
                   picture(120.f, 80.f), [&] { ++finished; });
        });
    ASSERT_TRUE(popup);
    EXPECT_EQ(recordedLines({"open"}), (std::vector<std::string>{"open ADDED_ITEM"}));
    EXPECT_EQ(popup->_title->text(), "Done");
    EXPECT_EQ(popup->_textDescription->text(), "Added");
    EXPECT_TRUE(popup->_itemImage->gameObject().activeSelf());
    EXPECT_EQ(size(popup->_itemImage.get()), (engine::Vector2{120.f, 80.f})) << "native size";
    EXPECT_FALSE(popup->_button->gameObject().activeSelf());
    // The sounds are played by start, which needs a frame of the world to run.
    world.engine.step(1.0 / 60);
    EXPECT_EQ(recordedLines({"loop sfx", "sfx"}),
              (std::vector<std::string>{"loop sfx ui_reward_shimmer_loop", "sfx ui_gen_reward:UI_GAME"}));
    engine::PointerEventData tap;
    popup->onPointerClick(tap);
    EXPECT_EQ(finished, 0) << "the end callback waits for the destroy";
    world.engine.step(1.0 / 60);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(recordedLines({"stop audio"}), (std::vector<std::string>{"stop audio ui_reward_shimmer_loop"}));
    EXPECT_FALSE(BuyingTest::popup("AddedItem Popup"));
    // One more frame shows that the finish callback is not run again.
    world.engine.step(1.0 / 60);
    EXPECT_EQ(finished, 1);
}

// There is no tap here: destroying the popup is enough to run the callback that went in through
// ItemsManager.
TEST_F(AddedItemTest, TheItemsManagerOpensThePurchaseCompletePopup) {
    int finished = 0;
    ItemsManager::showPopupAddedItem([&] { ++finished; }, picture(10.f, 20.f));
    auto* popup = popupOf<AddedItemController>("AddedItem Popup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->_title->text(), "Done");
    EXPECT_EQ(popup->_itemImage->sprite()->name, "picture");
    destroyNow(&popup->gameObject());
    EXPECT_EQ(finished, 1);
}

// A claimed reward's icon comes by its name in the set, over the popup's picture.
TEST_F(AddedItemTest, ThePopupShowsAnIconNamedInTheSet) {
    auto* popup = openPopup<AddedItemController>(
        ViewType::ADDED_ITEM, "AddedItem Popup", [](AddedItemController& p) {
            // The null picture sends init to showStandIn; setIconSprite then puts the named sprite
            // over it.
            p.init("reward_purchase_complete_title", "reward_purchase_complete_body", nullptr, {});
            p.setIconSprite("campaign_unlock_fens");
        });
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->_itemImage->gameObject().activeSelf()) << "shown, never left hidden or blank";
    // A single entry, so the null picture of init did not go through the setSprite hook.
    EXPECT_EQ(sprites, (std::vector<std::string>{"campaign_unlock_fens"}));
    ASSERT_NE(popup->_itemImage->sprite(), nullptr);
    EXPECT_EQ(popup->_itemImage->sprite()->name, "campaign_unlock_fens");
}

TEST_F(AddedItemTest, TheExtraButtonOpensThePacksScreenAfterTheClose) {
    auto* popup = openPopup<AddedItemController>(ViewType::ADDED_ITEM, "AddedItem Popup",
                                                 [](AddedItemController& p) {
                                                     p.init("reward_purchase_complete_title", "reward_purchase_complete_body", nullptr, {});
                                                     // Has to come after init, which hides the button.
                                                     p.setGoToPackOpenerDialog();
                                                 });
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->_button->gameObject().activeSelf());
    EXPECT_EQ(popup->_textButton->text(), "Open packs");
    // Drops the line written when the popup itself opened, which would make three entries below
    // instead of two.
    engine::Recorder::current().clear();
    popup->_button->press();
    EXPECT_EQ(recordedLines({"exit", "open"}).back(), "open PACKS");
    EXPECT_EQ(recordedLines({"exit", "open"}).size(), 2u) << "the close comes first";
}

// Runs the three branches of AddedCosmeticController::init. The loader gives 64 x 48 each time, so
// an image of that size was set to native size, while 160 x 160 on the badge shows that its own
// size was kept.
TEST_F(AddedItemTest, TheCosmeticPopupChoosesItsImageByKind) {
    struct Case {
        const char* name;
        std::string cosmetic;
        std::string panel;  // the panel shown; empty: the item image
        bool nativeSize;
    } cases[] = {
        {"a skin on the champion panel at native size", "skin_oren_frost", "ChampionPanel", true},
        {"a card back on the item image at native size", "back_1", "", true},
        {"a badge keeps its image's own size", "badge_1", "BadgePanel", false},
    };
    std::vector<std::string> posted;
    // Records each post made by init. It writes to a local vector, so it is removed from the
    // shared manager at the end of the test.
    NotificationCallback added([&] { posted.push_back("ADDED_COSMETIC"); });
    NotificationManager::Instance()->addObserver(NotificationManager::ADDED_COSMETIC, added);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied so that the one-entry checks below speak for this case alone.
        sprites.clear();
        posted.clear();
        auto cosmetic = CosmeticManager::getCosmetic(c.cosmetic);
        ASSERT_TRUE(cosmetic);
        auto* popup = openPopup<AddedCosmeticController>(
            ViewType::ADDED_ITEM_COSMETIC, "AddedCosmetic Popup", [&](AddedCosmeticController& p) {
                p.init(*cosmetic, "reward_purchase_complete_title", "reward_purchase_complete_body", {});
            });
        ASSERT_TRUE(popup);
        engine::Image* image = c.panel == "ChampionPanel" ? popup->_championImage.get()
                               : c.panel == "BadgePanel"  ? popup->_badgeImage.get()
                                                          : popup->_itemImage.get();
        // Demands active parents as well, so an image left inside a hidden panel would fail.
        EXPECT_TRUE(image->gameObject().activeInHierarchy());
        EXPECT_EQ(popup->_championPanel->activeSelf(), c.panel == "ChampionPanel");
        EXPECT_EQ(popup->_badgePanel->activeSelf(), c.panel == "BadgePanel");
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(sprites[0], CosmeticManager::spriteName(*cosmetic, CosmeticManager::SizeImage::big));
        if (c.nativeSize)
            EXPECT_EQ(size(image), (engine::Vector2{64.f, 48.f}));
        else
            EXPECT_EQ(size(image), (engine::Vector2{160.f, 160.f}));
        EXPECT_EQ(posted, (std::vector<std::string>{"ADDED_COSMETIC"}));
        // The next case looks its popup up by the same template name, so this one has to go first.
        destroyNow(&popup->gameObject());
    }
    NotificationManager::Instance()->removeObserver(NotificationManager::ADDED_COSMETIC, added);
}

TEST_F(AddedItemTest, TheNewChampionPopupFillsATenthOfASecondAfterInit) {
    auto* popup = openPopup<PurchasedChampionController>(
        ViewType::PURCHASED_CHAMPION, "PurchasedChampion Popup",
        [](PurchasedChampionController& p) { p.init(ChampionsManager::getChampion("champion_oren"), {}); });
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->_textChampionName->text(), "");
    advance(0.05);
    EXPECT_EQ(popup->_textChampionName->text(), "") << "not before 0.1 s";
    advance(0.07);
    EXPECT_EQ(popup->_textChampionName->text(), "Oren");
    EXPECT_EQ(popup->_textChampionSubtitle->text(), "A sturdy champion.");
    EXPECT_EQ(popup->_title->text(), "New champion");
    EXPECT_EQ(sprites, (std::vector<std::string>{ChampionsManager::portraitSpriteName("Oren", nullptr)}))
        << "the default look, not the favourite skin";
}

// The expected end is the path's end minus the user's offset: with 3600 seconds, a path that ends
// at 18:00 counts down to 17:00.
TEST_F(AddedItemTest, TheSeasonPopupCountsDownToThePathsEndLessTheServerOffset) {
    auto path = std::make_shared<GloryPath>();
    path->idString = "gp_1";
    path->monetization = Monetization{.price = 400, .type = MonetizationType::Emeralds};
    BuyingHooks::current().currentGloryPath = [path] { return path; };
    auto user = std::make_shared<User>();
    user->globalTimeOffsetInSeconds = 3600;
    DataStore::session().UpdateOrAddData(user);
    // No init is called here: the popup finds the path and the user itself, so both have to be in
    // place before it is created and stepped.
    auto* root = world.engine.instantiate("PurchaseSeason Popup", world.canvas);
    auto* season = root->getComponent<PurchaseSeasonController>();
    world.engine.step(1.0 / 60);
    ASSERT_TRUE(season->_buyButton);
    EXPECT_EQ(season->_buyButton->_id, "gp_1");
    EXPECT_EQ(season->_buyButton->_textPriceWithIcon->text(), "400");
    EXPECT_EQ(season->_timerText->prefix, "Ends in ");
    EXPECT_EQ(season->_timerText->endTime,
              DateUtils::add(path->validDateTo(), -TimeSpan::of(0, 0, 0, 3600)));
    season->onClickClose();
    EXPECT_EQ(recordedLines({"exit"}).size(), 1u);
}

// The first price goes to the first button, and a price beyond the second is dropped: gold, gems,
// gold shows two buttons. A campaign that is already available shows none, whatever its prices.
TEST_F(AddedItemTest, TheCampaignFrameShowsOneButtonPerPriceUpToTwo) {
    using M = Monetization;
    const M gold{.price = 300, .type = MonetizationType::Gold};
    const M gems{.price = 50, .type = MonetizationType::Emeralds};
    struct Case {
        const char* name;
        std::vector<Monetization> prices;
        bool available;
        int shown;
    } cases[] = {
        {"one price", {gold}, false, 1},
        {"two prices", {gold, gems}, false, 2},
        {"a third is not shown", {gold, gems, gold}, false, 2},
        {"an available campaign shows none", {gold}, true, 0},
        {"no price, no button", {}, false, 0},
    };
    auto* root = engine::UiFactory::object("Frame", world.canvas);
    auto* frame = root->addComponent<PurchaseCampaignFrameUI>();
    for (const char* name : {"Buy1", "Buy2"}) {
        auto* object = engine::UiFactory::object(name, root);
        (name == std::string("Buy1") ? frame->_buyButton1 : frame->_buyButton2) =
            makeBuyButton<BuyButtonCampaign>(*object);
    }
    // Called once both buttons are assigned, since it has to hide them until a campaign is
    // selected.
    frame->init();
    EXPECT_FALSE(frame->_buyButton1->gameObject().activeSelf());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto campaign = std::make_shared<Campaign>();
        campaign->idString = "camp";
        campaign->name = "Story";
        campaign->monetizations = c.prices;
        BuyingHooks::current().isCampaignAvailable = [&](const Campaign&) { return c.available; };
        frame->selected(campaign);
        const int shown = int(frame->_buyButton1->gameObject().activeSelf()) +
                          int(frame->_buyButton2->gameObject().activeSelf());
        EXPECT_EQ(shown, c.shown);
        // The button's content is checked only where one is shown; 300 is the gold price, which
        // comes first in each of those lists.
        if (c.shown > 0) {
            EXPECT_EQ(frame->_buyButton1->_campaign, campaign);
            EXPECT_EQ(frame->_buyButton1->_monetization->price, 300);
        }
    }
    // onSuccess is called directly, so no purchase has to be played through; clearing first leaves
    // only the lines that this call causes.
    engine::Recorder::current().clear();
    frame->_buyButton1->onSuccess("");
    EXPECT_EQ(recordedLines({"campaign update on purchase"}).size(), 1u) << "a purchase re-selects";
}

// The price comes from a hook as an optional value, and a press is expected to open the name
// change view and no other.
TEST_F(AddedItemTest, TheNameButtonShowsThePriceAndOpensTheNameChange) {
    BuyingHooks::current().monetizationChangeName = [] {
        return std::optional<Monetization>({.price = 50, .type = MonetizationType::Emeralds});
    };
    auto* button = engine::UiFactory::button("EditName", world.canvas, "Edit");
    auto* edit = button->gameObject().addComponent<EditNameButton>();
    auto* label = button->gameObject().addComponent<MonetizationPriceUI>();
    label->textValue = engine::UiFactory::text("Price", &button->gameObject(), "");
    // The label is linked before the step, after which the price has to be filled in.
    edit->_monetizationUI = label;
    world.engine.step(1.0 / 60);
    // The label wraps the price in a colour tag, so the whole markup string is compared.
    EXPECT_EQ(label->textValue->text(), "<color=#03F8ADFF>50</color>");
    button->press();
    EXPECT_EQ(recordedLines({"open"}), (std::vector<std::string>{"open CHANGE_USERNAME"}));
}

}  // namespace
}  // namespace qm
