/*
 * Fills a RewardsLoaderUI from JSON rewards and checks what its views show and what a claim sets
 * off. The shown helper reduces the live views to plain records, so whole lists can be compared in
 * view order. Popups are checked through ManagerCallLog, which records calls in order, and flights
 * through the amount a header item shows. Tests that count child objects step the engine after a
 * refill and before counting.
 */
#include "progression/view/rewards_loader_ui.h"

#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "progression/view/reward_cards_box.h"
#include "progression/view/reward_view_test_fixture.h"

namespace qm {
namespace {

using RewardsLoaderUITest = testing::RewardViewTest;

// What one item view shows.
struct Shown {
    std::string kind;  // the component: "item", "cosmetic", "box"
    std::string itemName;
    std::string text;  // "-" when the text is hidden
    std::string sprite;

    // Lets EXPECT_EQ compare whole vectors of views, order and length included.
    bool operator==(const Shown&) const = default;
};

// Used by the test library to print the fields of both lists when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "{" << s.kind << ", " << s.itemName << ", " << s.text << ", " << s.sprite << "}";
}

std::vector<Shown> shown(const RewardsLoaderUI& list) {
    std::vector<Shown> out;
    for (RewardItemUI* view : list.getRewards()) {
        Shown s;
        // Boxes and cosmetics are recognised by their derived class; a view that is neither counts
        // as "item". Packs, elixirs and campaigns therefore all read as "item" in the table.
        s.kind = dynamic_cast<RewardItemCardsBoxUI*>(view) ? "box"
                 : dynamic_cast<RewardCosmeticUI*>(view)   ? "cosmetic"
                                                           : "item";
        s.itemName = view->getItemName();
        auto* text = view->_text.get();
        // A missing or inactive text gives "-", while an active text with nothing in it gives an
        // empty string. The table relies on the difference: a pack hides its text, a closed card
        // box has an empty one.
        s.text = text && text->gameObject().activeSelf() ? text->text() : "-";
        s.sprite = view->iconSpriteName();
        out.push_back(s);
    }
    return out;
}

// Each row goes from JSON through the reward's consolidation to the finished views, so the
// expected order is that of the consolidated entries, not of the JSON. In the second row essence
// comes before emeralds although the JSON names emeralds first. Amounts of zero disappear, but
// negative ones stay, so -1500 reads as "-1,500".
TEST_F(RewardsLoaderUITest, EachEntryGetsTheViewAndTextOfItsKind) {
    const struct Case {
        const char* name;
        const char* reward;
        bool onlyResources = false;
        bool showNamePack = false;
        std::vector<Shown> views;
    } cases[] = {
        {.name = "gold shows its amount with commas and the gold sprite",
         .reward = R"({"resources": {"Gold": 1500}})",
         .views = {{"item", "Gold", "1,500", "gold_big"}}},
        {.name = "emeralds and essence find their sprites by their short names",
         .reward = R"({"resources": {"Emeralds": 20, "CraftingEssence": 5}})",
         .views = {{"item", "CraftingEssence", "5", "craftingessence_big"},
                   {"item", "Emeralds", "20", "emeralds_big"}}},
        {.name = "a zero resource is dropped",
         .reward = R"({"resources": {"Gold": 0, "Shards": 50}})",
         .views = {{"item", "Shards", "50", "shards_big"}}},
        {.name = "two small elixirs read as the small elixir text times two",
         .reward = R"({"items": [{"item": {"id": "el_small"}, "amount": 2}]})",
         .views = {{"item", "100 XP", "Small elixir x2", ""}}},
        {.name = "a campaign can be owned once and shows its name",
         .reward = R"({"items": [{"item": {"id": "cp_story"}, "amount": 1}]})",
         .views = {{"item", "Story", "The Story", ""}}},
        {.name = "a pack hides its text without showNamePack",
         .reward = R"({"cardPack": {"id": "pk_core"}})",
         .views = {{"item", "CardPack", "-", ""}}},
        {.name = "a pack names itself with showNamePack",
         .reward = R"({"cardPack": {"id": "pk_core"}})",
         .showNamePack = true,
         .views = {{"item", "CardPack", "Core Pack", ""}}},
        {.name = "a card back is a cosmetic item with its name key's text",
         .reward = R"({"cosmetic": {"id": "cb_red"}})",
         .views = {{"cosmetic", "Red Back", "Red Back", ""}}},
        {.name = "a skin names its champion",
         .reward = R"({"cosmetics": [{"id": "sk_vessa_frost"}]})",
         .views = {{"cosmetic", "Vessa Frost", "Vessa skin", ""}}},
        {.name = "a champion is a cosmetic item with its name",
         .reward = R"({"items": [{"item": {"id": "ch_vessa"}, "amount": 1}]})",
         .views = {{"cosmetic", "Vessa", "Vessa", ""}}},
        {.name = "a card is a closed box",
         .reward = R"({"cardRewards": [{"card": {"id": "c_wolf"}}]})",
         .views = {{"box", "", "", ""}}},
        {.name = "only resources drops the pack, the card and the card back",
         .reward = R"({"resources": {"Gold": 10}, "cardPack": {"id": "pk_core"},
                       "cosmetic": {"id": "cb_red"},
                       "cardRewards": [{"card": {"id": "c_wolf"}}]})",
         .onlyResources = true,
         .views = {{"item", "Gold", "10", "gold_big"}}},
        {.name = "an unknown item id is dropped by the consolidation",
         .reward = R"({"items": [{"item": {"id": "nope"}, "amount": 3}],
                       "resources": {"Glory": 7}})",
         .views = {{"item", "Glory", "7", "glory_big"}}},
        {.name = "a negative amount is shown as it is",
         .reward = R"({"resources": {"Gold": -1500}})",
         .views = {{"item", "Gold", "-1,500", "gold_big"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardsLoaderUI* list = listView();
        // Set before setReward, which reads the flag while it makes the views; a later change
        // would not filter a list already filled.
        list->_showOnlyResources = c.onlyResources;
        list->setReward(reward(c.reward), false, nullptr);
        // showNamePack is the template's flag: set it and fill the pack view again.
        if (c.showNamePack)
            for (RewardItemUI* view : list->getRewards()) {
                view->showNamePack = true;
                // Filling again with the view's own item is enough, since initPack is what applies
                // the flag to the text.
                view->initPack(view->getItem());
            }
        EXPECT_EQ(shown(*list), c.views);
        // The list is destroyed and the engine stepped before the next case, so no views are left
        // over from the last one.
        engine::Object::destroy(&list->gameObject());
        step();
    }
}

// The JSON names the pack first, but the consolidated entries put cosmetics ahead of it. The card
// back is therefore view 0, the skin view 1 and the pack view 2, and the indexes below depend on
// that.
TEST_F(RewardsLoaderUITest, APackPictureIsScaledAndCosmeticsZoomByKind) {
    RewardsLoaderUI* list = listView();
    list->setReward(reward(R"({"cardPack": {"id": "pk_core"},
                               "cosmetics": [{"id": "cb_red"}, {"id": "sk_vessa_frost"}]})"),
                    false, nullptr);
    auto views = list->getRewards();
    ASSERT_EQ(views.size(), 3u);
    // The scale is taken up by initPack, so the pack is filled again after the change; its icon
    // must then measure 1.5.
    views[2]->scalePack = 1.5f;
    views[2]->initPack(views[2]->getItem());
    EXPECT_TRUE(views[2]->isPackItem());
    EXPECT_FLOAT_EQ(views[2]->getIcon()->gameObject().transform().localScale().x, 1.5f);
    // The views come from the cosmetic template, so the cast to RewardCosmeticUI is expected to
    // succeed; a wrong view order would give a null pointer here.
    for (RewardItemUI* view : {views[0], views[1]})
        dynamic_cast<RewardCosmeticUI*>(view)->onClickZoom();
    // Each zoom opens its view before initialising it. The card back and the skin use different
    // views, and the skin passes true where the card back passes false.
    EXPECT_EQ(ManagerCallLog::calls(),
              (std::vector<std::string>{"ViewManager.openView(CARD_BACK_ZOOM)",
                                        "CARD_BACK_ZOOM.init(cb_red, false)",
                                        "ViewManager.openView(SKIN_ZOOM)",
                                        "SKIN_ZOOM.init(sk_vessa_frost, true)"}));
}

// A champion shares the cosmetic template but not the cosmetic claim: playAnimClaim tests for a
// champion before a cosmetic. The exact list of two calls also shows that the general reward
// dialog stays closed.
TEST_F(RewardsLoaderUITest, AChampionOpensItsPopupOnTheClaim) {
    RewardsLoaderUI* list = listView();
    list->setReward(reward(R"({"items": [{"item": {"id": "ch_vessa"}, "amount": 1}]})"), false,
                    nullptr);
    list->playAnimClaim();
    EXPECT_EQ(ManagerCallLog::calls(),
              (std::vector<std::string>{"ViewManager.openView(PURCHASED_CHAMPION)",
                                        "PURCHASED_CHAMPION.init(ch_vessa)"}));
}

// Counts the children of the list's game object as well as its views, so an old object left in the
// scene would be noticed even after rewardItems had forgotten it. The count goes from 2 to 1 and,
// with a null reward, to 0.
TEST_F(RewardsLoaderUITest, ARefillDestroysTheViewsOfTheLastFill) {
    RewardsLoaderUI* list = listView();
    list->setReward(reward(R"({"resources": {"Gold": 5, "Emeralds": 1}})"), false, nullptr);
    step();
    ASSERT_EQ(list->gameObject().childCount(), 2u);
    list->setReward(reward(R"({"resources": {"Shards": 3}})"), false, nullptr);
    // The engine is stepped so that the destroyed views are gone before the children are counted.
    step();
    EXPECT_EQ(list->gameObject().childCount(), 1u);
    EXPECT_EQ(shown(*list), (std::vector<Shown>{{"item", "Shards", "3", "shards_big"}}));
    list->setReward(nullptr, false, nullptr);
    step();
    EXPECT_EQ(list->gameObject().childCount(), 0u);
    EXPECT_TRUE(list->getRewards().empty());
}

TEST_F(RewardsLoaderUITest, AMissingTemplateMakesNoViewAndOneError) {
    RewardsLoaderUI* list = listView();
    // Only the amount template is replaced. The card back uses _cosmeticTemplate, so its view must
    // still appear, which shows that a failed entry does not stop the fill.
    list->rewardItemTemplate = "NoSuchTemplate";
    // Created before setReward so that it catches the error line logged at the end of the fill.
    engine::LogCapture log;
    list->setReward(reward(R"({"resources": {"Gold": 5, "Emeralds": 1},
                               "cosmetic": {"id": "cb_red"}})"),
                    false, nullptr);
    EXPECT_EQ(shown(*list), (std::vector<Shown>{{"cosmetic", "Red Back", "Red Back", ""}}));
    int errors = 0;
    // The comparison adds 1 for a line holding the message and 0 otherwise. Gold and emeralds both
    // fail, yet the total must be 1 because the loader logs after its loop.
    for (const auto& line : log.lines())
        errors += line.find("Reward item template missing: NoSuchTemplate") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

// Both boxes get the same reward, so a box picking its card from the reward alone could show the
// same one twice. The loader passes each entry's card along, and the test expects the wolf and
// then the owl.
TEST_F(RewardsLoaderUITest, EachCardBoxShowingItsContentShowsItsOwnEntrysCard) {
    RewardsLoaderUI* list = listView();
    list->setReward(reward(R"({"cardRewards": [{"card": {"id": "c_wolf"}}, {"card": {"id": "c_owl"}}]})"),
                    true, nullptr);
    std::vector<std::string> cards;
    for (RewardItemUI* view : list->getRewards()) {
        auto* box = dynamic_cast<RewardItemCardsBoxUI*>(view);
        ASSERT_NE(box, nullptr);
        // A box without an item adds "none", so the fault shows up in the list comparison below
        // instead of as a null dereference.
        cards.push_back(box->getItem() ? box->getItem()->idString : "none");
        // One copy: no count, the closed box's picture gone, the roll-over off.
        EXPECT_FALSE(box->_countCards->activeSelf());
        EXPECT_FALSE(box->_icon->gameObject().activeSelf());
        EXPECT_FALSE(box->_rollOver->enabled());
    }
    EXPECT_EQ(cards, (std::vector<std::string>{"c_wolf", "c_owl"}));
}

// One reward covers three ways of claiming: a campaign popup, the general dialog for the card back
// and the card, and a flight for the gold. The calls must follow the order of the views, not that
// of the JSON.
TEST_F(RewardsLoaderUITest, TheClaimPlaysEachViewInOrder) {
    headerItem("Gold", {500.f, 500.f}, 100);
    RewardsLoaderUI* list = listView();
    list->setReward(reward(R"({"cardRewards": [{"card": {"id": "c_wolf"}}],
                               "cosmetic": {"id": "cb_red"},
                               "items": [{"item": {"id": "cp_story"}, "amount": 1}],
                               "resources": {"Gold": 50}})"),
                    false, nullptr);
    step();
    list->playAnimClaim();
    // Entry order: items, cosmetics, cards, resources. The card back and the card each open the
    // general dialog (the view manager reuses it); its body names the kind of the reward's
    // first item.
    const std::string dialog =
        "REWARD_ITEM.initWithDynamicTitle(general_reward_popup_title, You got a new campaign)";
    // The campaign's second argument is empty because its icon has no sprite. The general dialog
    // appears twice with the same text, since the card back and the card both pass the whole
    // reward. The gold adds no call here, as it flies instead of opening a view.
    EXPECT_EQ(ManagerCallLog::calls(),
              (std::vector<std::string>{"CampaignManager.showPopupUnlockedCampaign(cp_story, )",
                                        "ViewManager.openView(REWARD_ITEM)", dialog,
                                        "ViewManager.openView(REWARD_ITEM)", dialog}));
    // 0.6 seconds is enough for the flight to land. _amountsAdded is left at false, so the 50 gold
    // is added to the 100 already shown, giving 150.
    advance(0.6);
    EXPECT_EQ(header.at("Gold").shown, 150);
}

}  // namespace
}  // namespace qm
