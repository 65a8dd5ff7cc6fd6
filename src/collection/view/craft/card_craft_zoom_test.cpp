/*
 * Drives the craft zoom popup through the collection view and checks its texts, panels,
 * animations, notifications and outgoing messages. A typical case sets the owned cards, opens the
 * popup with zoomOn, presses a panel button or taps the popup, then advances time past a delay to
 * see what changed. Callbacks registered in SetUp fill the shared lists posts, craftSentAtPost and
 * questions, which the tests read and clear between steps. A reply counts as received once a test
 * calls answerAll, so the waiting state can be held open as long as a case needs. The last test
 * uses no popup and drives CraftPanelAdjust alone with its own engine.
 */
#include "collection/view/craft/card_craft_zoom.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "collection/model/craft_manager.h"
#include "collection/view/card_fx.h"
#include "collection/view/collection_view_fixture.h"
#include "collection/view/craft/card_description_zoom_ui.h"
#include "collection/view/craft/craft_ui.h"
#include "collection/view/craft/crafting_controller.h"
#include "core/services/notification_manager.h"
#include "engine/anim/animator.h"
#include "engine/recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite_effect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui/tooltip_core.h"

namespace qm {
namespace {

// Collects what the popup posts and asks during one test. The observer callbacks and the yes/no
// hook capture this object and write to its lists, so the observers have to be removed before it
// goes away.
class CardCraftZoomTest : public testing::CollectionViewTest {
  protected:
    void SetUp() override {
        CollectionViewTest::SetUp();
        // Expected strings in the tests come from these entries. In the blocked-card test {0}
        // takes the enemy name and {1} the campaign name, giving "Beat Ogre in Hills".
        setTexts({{"collection_popup_confirm_break_title", "Break this card?"},
                  {"collection_popup_confirm_break_body", "These decks lose a copy:"},
                  {"button_break", "Break"}, {"button_cancel", "Cancel"},
                  {"toast_max_copies_of_rune", "You hold every copy a deck can use"},
                  {"locked_rune_campaign", "Beat {0} in {1}"}});
        // The card named single has a deck limit of 1, so one owned copy already reaches its
        // limit. The other two leave the limit at its default.
        setCards({{.id = "common1", .mana = 1}, {.id = "rare1", .mana = 2, .rarity = "RARE"},
                  {.id = "single", .mana = 3, .deckLimit = 1}});
        // Enough for a common craft at 40, which leaves 460. Breaking a common adds 5 and gives
        // 505.
        setEssence(500);
        // These names must equal the posted strings letter for letter, otherwise the event never
        // reaches posts.
        for (const char* name :
             {"ENABLE_UPDATE_HEADER_VALUES", "DISALBE_UPDATE_HEADER_VALUES", "ANIM_HEADER_VALUES",
              "FINISH_CRAFT_BREAK"}) {
            std::string event = name;
            // The name is captured by value because the loop's string is gone by the time the
            // callback runs.
            observers.emplace_back(event, NotificationCallback([this, event](const std::any&) {
                                       posts.push_back(event);
                                       // Records whether a CraftCard message had already been sent
                                       // at the moment of this post. Entry i belongs to posts[i]
                                       // only while both lists are cleared together.
                                       craftSentAtPost.push_back(!sentNamed("CraftCard").empty());
                                   }));
            // Registers the stored callback, so that TearDown can pass the same one to
            // removeObserver.
            NotificationManager::Instance()->addObserver(event, observers.back().second);
        }
        // Stands in for the dialog: the question is stored and nothing is answered. A test plays
        // the user by calling onYes or onNo on the stored copy.
        UiHooks::current().showYesOrNo = [this](UiHooks::YesOrNo popup) {
            questions.push_back(popup);
        };
    }
    void TearDown() override {
        for (auto& [event, callback] : observers)
            NotificationManager::Instance()->removeObserver(event, callback);
        CollectionViewTest::TearDown();
    }

    // Opens the popup the way a user would, from the card's view in the book, and returns null
    // when no popup came up. Cards and essence have to be set before the call, as the popup is
    // built from them. The id must be among the cards the book currently shows, otherwise no view
    // matches and nothing is opened.
    CardCraftZoom* zoomOn(const std::string& id) {
        openCollection();
        frames(12);
        // A reference may be empty and a view may have no card yet, so both are checked before the
        // ids are compared.
        for (const auto& ref : book()->currentCardsUI)
            if (auto* v = ref.get(); v && v->cardDataInfo && v->cardDataInfo->idString == id)
                v->gameObject().getComponent<CardOnBookUI>()->showCardCraftZoom();
        frames(3);
        engine::GameObject* popup = DefineViews::find(ViewType::CARD_CRAFT)->getView();
        return popup ? popup->getComponent<CardCraftZoom>() : nullptr;
    }
    // False for a missing animator too, so a lost reference fails the expectation instead of
    // crashing the test.
    static bool playing(engine::anim::Animator* animator, const char* state) {
        return animator && animator->currentState().isName(state);
    }
    static engine::anim::Animator* animatorOf(CardCraftZoom& zoom) {
        return zoom.getComponent<engine::anim::Animator>();
    }
    static CraftSectionUI& craft(CardCraftZoom& zoom) { return *zoom._craftingController->_craftUI; }
    static BreakSectionUI& breaking(CardCraftZoom& zoom) {
        return *zoom._craftingController->_breakUI;
    }
    // Tells whether a panel's button is drawn grey, which is separate from whether it accepts
    // presses. A button without the effect component counts as not grey.
    static bool looksOff(const CraftUI& panel) {
        const auto* grey = panel._button->gameObject().getComponent<engine::SpriteEffect>();
        return grey && grey->enabled();
    }
    static std::size_t count(const std::vector<std::string>& list, const std::string& name) {
        return static_cast<std::size_t>(std::count(list.begin(), list.end(), name));
    }

    std::vector<std::pair<std::string, NotificationCallback>> observers;
    std::vector<std::string> posts;
    std::vector<bool> craftSentAtPost;
    std::vector<UiHooks::YesOrNo> questions;
};

TEST_F(CardCraftZoomTest, OpeningShowsTheCardItsCopiesEssenceAndPanels) {
    setCollection({{.id = "common1", .amount = 2}});
    CardCraftZoom* zoom = zoomOn("common1");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->_card->idString, "common1");
    ASSERT_NE(zoom->_cardUI.get(), nullptr);
    EXPECT_EQ(zoom->_cardUI->cardDataInfo->idString, "common1");
    // The card back stands for a second copy, so it depends on the amount being at least 2, not on
    // the card being owned.
    EXPECT_TRUE(zoom->_cardBack->activeSelf()) << "two copies: the second card shows";
    EXPECT_EQ(zoom->_cardAmountUI->text->text(), "2");
    EXPECT_EQ(zoom->_essenceTotal->text(), "500");
    EXPECT_TRUE(zoom->_essence->activeSelf());
    // The two descriptions exclude each other: the craft variant shows with the panels, the plain
    // one when both panels are missing.
    EXPECT_TRUE(zoom->_descriptionCraftUI->gameObject().activeSelf());
    EXPECT_FALSE(zoom->_descriptionUI->gameObject().activeSelf());
    EXPECT_EQ(craft(*zoom)._essenceGivesText->text(), "-40");
    EXPECT_EQ(breaking(*zoom)._essenceGivesText->text(), "+5");
    EXPECT_FALSE(zoom->_craftingController->_blockedCraft->activeSelf());
    EXPECT_TRUE(playing(animatorOf(*zoom), "CardCraftZoomInAnim"));
}

TEST_F(CardCraftZoomTest, CraftingRunsItsStepsInOrderAndWaitsForTheReply) {
    setCollection({{.id = "common1", .amount = 1}});
    CardCraftZoom* zoom = zoomOn("common1");
    ASSERT_NE(zoom, nullptr);
    // Opening the popup may already have made sounds and posts. All three records are emptied so
    // that the exact comparisons below see the craft alone.
    engine::Recorder::current().clear();
    posts.clear();
    craftSentAtPost.clear();
    craft(*zoom)._button->onClick.invoke();
    EXPECT_EQ(posts, (std::vector<std::string>{"ENABLE_UPDATE_HEADER_VALUES",
                                               "DISALBE_UPDATE_HEADER_VALUES"}));
    // Both posts were made while no CraftCard message was out, which fixes the order as enable,
    // disable, then send.
    EXPECT_EQ(craftSentAtPost, (std::vector<bool>{false, false})) << "the posts come first";
    ASSERT_EQ(sentNamed("CraftCard").size(), 1u);
    EXPECT_EQ(sentNamed("CraftCard")[0]["cardId"], "common1");
    // The 40 essence is taken at the press, before any reply: 500 becomes 460.
    EXPECT_EQ(CraftManager::getUserCraftingEssence(), 460);
    EXPECT_TRUE(playing(animatorOf(*zoom), "StartCraft"));
    EXPECT_FALSE(craft(*zoom)._button->interactable);
    std::vector<std::string> sounds;
    for (const auto& e : engine::Recorder::current().eventsNamed("sfx"))
        sounds.push_back(e.payload);
    EXPECT_EQ(sounds, std::vector<std::string>{"ui_collection_craft:UI_GAME"});

    // The temporary event lives until the end of this full expression, which covers the call.
    zoom->onPointerClick(*std::make_unique<engine::PointerEventData>());
    EXPECT_TRUE(craft(*zoom).animating()) << "no skip before the reply";
    EXPECT_TRUE(zoom->gameObject().activeSelf()) << "and no close";

    // The two steps bracket the end of the craft animation: nothing at 2.9 s, finished at 3.1 s.
    advance(2.9);
    EXPECT_EQ(count(posts, "FINISH_CRAFT_BREAK"), 0u);
    advance(0.2);
    EXPECT_EQ(count(posts, "FINISH_CRAFT_BREAK"), 1u);
    EXPECT_TRUE(playing(animatorOf(*zoom), "FinishCraft"));
    EXPECT_TRUE(craft(*zoom)._button->interactable);
    // The end of the animation frees the button but not the loading indicator, which waits for the
    // reply. The two states are independent.
    EXPECT_TRUE(craft(*zoom)._loading->activeSelf()) << "the reply has not come";
    EXPECT_EQ(count(posts, "ANIM_HEADER_VALUES"), 0u);
    // The header animation is a separate delayed post: absent at 3.1 s, present once at 4.6 s.
    advance(1.5);
    EXPECT_EQ(count(posts, "ANIM_HEADER_VALUES"), 1u);
    answerAll();
    EXPECT_FALSE(craft(*zoom)._loading->activeSelf());
    EXPECT_FALSE(craft(*zoom)._waitingServer);
}

TEST_F(CardCraftZoomTest, ACraftWhoseReplyNeverComesKeepsWaitingAndTapsStillClose) {
    setCollection({{.id = "common1", .amount = 1}});
    CardCraftZoom* zoom = zoomOn("common1");
    ASSERT_NE(zoom, nullptr);
    // No answerAll follows in this test, so the first craft stays unanswered to the end.
    craft(*zoom).onClickCraft();
    advance(3.1);
    EXPECT_TRUE(craft(*zoom)._waitingServer);
    EXPECT_TRUE(craft(*zoom)._loading->activeSelf()) << "the indicator stays after the animation";
    // The button works again after the first animation, so a second craft can start while the
    // first reply is still due. This one cannot be skipped by a tap either.
    craft(*zoom).onClickCraft();
    EXPECT_TRUE(craft(*zoom).animating());
    engine::PointerEventData tap;
    zoom->onPointerClick(tap);
    EXPECT_TRUE(craft(*zoom).animating()) << "a later animation cannot be skipped";
    // Once no animation runs, a tap closes the popup even though the reply is still missing. The
    // 0.1 s covers the short closing delay, and the extra frames let the view go.
    advance(3.1);
    zoom->onPointerClick(tap);
    advance(0.1);
    frames(2);
    EXPECT_EQ(DefineViews::find(ViewType::CARD_CRAFT)->getView(), nullptr) << "the tap closes";
}

TEST_F(CardCraftZoomTest, ATapSkipsACraftOnlyOnceTheReplyHasCome) {
    setCollection({{.id = "common1", .amount = 1}});
    CardCraftZoom* zoom = zoomOn("common1");
    ASSERT_NE(zoom, nullptr);
    craft(*zoom)._button->onClick.invoke();
    // The reply arrives while the animation still runs, which is the condition for a tap to skip
    // it.
    answerAll();
    posts.clear();
    engine::PointerEventData tap;
    zoom->onPointerClick(tap);
    EXPECT_FALSE(craft(*zoom).animating());
    EXPECT_EQ(posts, (std::vector<std::string>{"FINISH_CRAFT_BREAK", "ANIM_HEADER_VALUES"}))
        << "the finish step at once, the header at once";
    EXPECT_FALSE(craft(*zoom)._loading->activeSelf());
    EXPECT_TRUE(zoom->gameObject().activeSelf()) << "the skipping tap does not close";
    // Skipping does not cancel the delayed header post. One comes from the skip itself and one
    // from the delay, hence two.
    advance(1.6);
    EXPECT_EQ(count(posts, "ANIM_HEADER_VALUES"), 2u) << "the delayed post follows as well";
}

TEST_F(CardCraftZoomTest, PanelsFollowWhatTheCardAllows) {
    struct Case {
        const char* name;
        std::string card;
        // Rows that leave this out get an empty string, which matches neither flag name below.
        std::string skip{};  // "skipForge", "skipBreak" or ""
        int owned;
        // The two Off values are compared for a shown panel only, so in rows with a hidden panel
        // they have no effect.
        bool craftShown, breakShown, craftOff, breakOff, plainDescription;
    };
    const Case cases[] = {
        {.name = "owned once, essence enough: both on", .card = "common1", .owned = 1,
         .craftShown = true, .breakShown = true, .craftOff = false, .breakOff = false,
         .plainDescription = false},
        {.name = "skipForge: only the break panel", .card = "common1", .skip = "skipForge",
         .owned = 1, .craftShown = false, .breakShown = true, .craftOff = false,
         .breakOff = false, .plainDescription = false},
        {.name = "skipBreak: neither panel, the plain description", .card = "common1",
         .skip = "skipBreak", .owned = 1, .craftShown = false, .breakShown = false,
         .craftOff = false, .breakOff = false, .plainDescription = true},
        {.name = "not enough essence and none to break", .card = "rare1", .owned = 0,
         .craftShown = true, .breakShown = true, .craftOff = true, .breakOff = true,
         .plainDescription = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With 100 essence the rare craft is out of reach, while 500 is enough for the common
        // card.
        setEssence(c.card == "rare1" ? 100 : 500);
        // An amount of 0 becomes an empty collection and not an entry with a zero count.
        setCollection(c.owned ? std::vector<testing::OwnedCard>{{.id = c.card, .amount = c.owned}}
                              : std::vector<testing::OwnedCard>{});
        // The flags are written to the card definition that the popup reads, so they must be in
        // place before zoomOn.
        auto definition = JsonCardsManager::getCard(c.card);
        definition->skipForge = c.skip == "skipForge";
        definition->skipBreak = c.skip == "skipBreak";
        CardCraftZoom* zoom = zoomOn(c.card);
        ASSERT_NE(zoom, nullptr);
        EXPECT_EQ(craft(*zoom).gameObject().activeSelf(), c.craftShown);
        EXPECT_EQ(breaking(*zoom).gameObject().activeSelf(), c.breakShown);
        if (c.craftShown) {
            EXPECT_EQ(looksOff(craft(*zoom)), c.craftOff);
        }
        if (c.breakShown) {
            EXPECT_EQ(looksOff(breaking(*zoom)), c.breakOff);
        }
        EXPECT_EQ(zoom->_descriptionUI->gameObject().activeSelf(), c.plainDescription);
        EXPECT_EQ(zoom->_essence->activeSelf(), !c.plainDescription);
        // Three rows use the same common1 definition. Without this reset a flag would carry over
        // to the next row.
        definition->skipForge = definition->skipBreak = false;
        // The popup has to be closed and its delay passed before the next row opens one, or zoomOn
        // could return the old one.
        zoom->Exit();
        advance(0.1);
    }
}

TEST_F(CardCraftZoomTest, AtTheCopyLimitThePressShowsTheToastAndCraftsNothing) {
    setCollection({{.id = "single", .amount = 1}});
    CardCraftZoom* zoom = zoomOn("single");
    ASSERT_NE(zoom, nullptr);
    // The grey look here comes from the copy limit, as 500 essence is available.
    EXPECT_TRUE(looksOff(craft(*zoom))) << "one copy of a one-copy card: grey";
    craft(*zoom).onClickCraft();
    EXPECT_EQ(toasts("You hold every copy a deck can use"), 1u);
    EXPECT_TRUE(sentNamed("CraftCard").empty());
    // With the limit still reached but no essence, the press stays silent: the toast count remains
    // at 1 from the first press.
    setEssence(0);
    craft(*zoom).onClickCraft();
    EXPECT_EQ(toasts("You hold every copy a deck can use"), 1u) << "without essence, nothing";
}

TEST_F(CardCraftZoomTest, BreakingACopyADeckUsesAsksFirstNamingTheDecksEscaped) {
    setCollection({{.id = "common1", .amount = 2}});
    // The deck name contains markup on purpose, to show that it reaches the dialog as plain text.
    auto used = deck("d1", "champ", "<i>Main</i>", 0);
    used->addCard(std::make_shared<UserDeckCard>("common1", 2));
    auto spare = deck("d2", "champ", "Spare", 0);
    spare->addCard(std::make_shared<UserDeckCard>("common1", 1));
    setDecks({used, spare});
    CardCraftZoom* zoom = zoomOn("common1");
    ASSERT_NE(zoom, nullptr);
    breaking(*zoom).onClickBreak();
    // Breaking one of two copies leaves one. d1 uses 2, more than 1, so it is named; d2 uses 1,
    // which still fits, so it is not.
    ASSERT_EQ(questions.size(), 1u) << "d1 holds 2 of the 1 left";
    EXPECT_EQ(questions[0].title, "Break this card?");
    // A zero-width space after each "<" of the deck name keeps it from being read as a tag, while
    // the bold tags around the name stay active.
    EXPECT_EQ(questions[0].message,
              "These decks lose a copy:\n<b><\u200Bi>Main<\u200B/i></b>");
    EXPECT_EQ(questions[0].yesText, "Break");
    EXPECT_EQ(questions[0].noText, "Cancel");
    EXPECT_TRUE(sentNamed("BreakCard").empty());
    questions[0].onNo();
    EXPECT_TRUE(sentNamed("BreakCard").empty()) << "cancel changes nothing";
    EXPECT_EQ(CardsManager::getUserCount("common1"), 2);

    // The stored question can still be answered after the refusal, so one popup covers both
    // branches.
    questions[0].onYes();
    EXPECT_EQ(sentNamed("BreakCard").size(), 1u);
    EXPECT_EQ(CardsManager::getUserCount("common1"), 1);
    EXPECT_EQ(CraftManager::getUserCraftingEssence(), 505);
    // Unlike a craft, a break does not wait for the server, although its message was sent.
    EXPECT_FALSE(breaking(*zoom)._waitingServer);
    // The card back starts to hide when the break animation ends at about 3 s, and is switched off
    // half a second later so that the hide animation can be seen.
    advance(3.1);
    EXPECT_TRUE(playing(zoom->_cardBackAnim.get(), "secondCardHide"));
    EXPECT_TRUE(zoom->_cardBack->activeSelf()) << "hidden 0.5 s after the hide starts";
    advance(0.5);
    EXPECT_FALSE(zoom->_cardBack->activeSelf());
    EXPECT_EQ(zoom->_cardAmountUI->text->text(), "1");
}

TEST_F(CardCraftZoomTest, ABreakNoDeckNeedsHappensAtOnce) {
    // Three copies and no decks: nothing needs a third copy, so no question comes up, and the two
    // left keep the card back visible.
    setCollection({{.id = "common1", .amount = 3}});
    CardCraftZoom* zoom = zoomOn("common1");
    ASSERT_NE(zoom, nullptr);
    posts.clear();
    breaking(*zoom)._button->onClick.invoke();
    EXPECT_TRUE(questions.empty());
    // A break posts the disable event alone, whereas a craft posts the enable event before it.
    EXPECT_EQ(posts, std::vector<std::string>{"DISALBE_UPDATE_HEADER_VALUES"});
    EXPECT_EQ(sentNamed("BreakCard").size(), 1u);
    EXPECT_TRUE(breaking(*zoom).animating());
    zoom->onPointerClick(*std::make_unique<engine::PointerEventData>());
    EXPECT_FALSE(breaking(*zoom).animating()) << "a break never waits: the tap skips it";
    EXPECT_TRUE(zoom->_cardBack->activeSelf()) << "two copies left";
}

TEST_F(CardCraftZoomTest, CraftingASecondCopyRevealsTheSecondCard) {
    setCollection({{.id = "common1", .amount = 1}});
    CardCraftZoom* zoom = zoomOn("common1");
    ASSERT_NE(zoom, nullptr);
    EXPECT_FALSE(zoom->_cardBack->activeSelf());
    craft(*zoom).onClickCraft();
    answerAll();
    setCollection({{.id = "common1", .amount = 2}});  // the server's collection push
    // The second card appears with the finish step, so time must pass the 3 s animation first.
    advance(3.1);
    EXPECT_TRUE(zoom->_cardBack->activeSelf());
    EXPECT_TRUE(playing(zoom->_cardBackAnim.get(), "secondCardReveal"));
}

TEST_F(CardCraftZoomTest, AnUnownedCardOpensWithTheUnownedLookAndLosesItWhenCrafted) {
    setCollection({});
    CardCraftZoom* zoom = zoomOn("common1");
    ASSERT_NE(zoom, nullptr);
    auto* look = zoom->_cardUI->gameObject().getComponent<CardFXCraft>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->_isApplied) << "craftable: the craft-ready look";
    // With no copy owned the count label is hidden instead of showing 0.
    EXPECT_FALSE(zoom->_cardAmountUI->gameObject().activeSelf());
    craft(*zoom).onClickCraft();
    answerAll();
    setCollection({{.id = "common1", .amount = 1}});
    advance(3.1);
    // Finishing the craft builds a new card view, so the view is read from the popup again; the
    // pointer taken before the craft may no longer be valid.
    ASSERT_NE(zoom->_cardUI.get(), nullptr);
    EXPECT_EQ(zoom->_cardUI->gameObject().getComponent<CardFXCraft>(), nullptr)
        << "the rebuilt view has the normal look";
    EXPECT_EQ(zoom->_cardAmountUI->text->text(), "1");
}

TEST_F(CardCraftZoomTest, ATapClosesUnlessATooltipShows) {
    setCollection({{.id = "common1", .amount = 1}});
    CardCraftZoom* zoom = zoomOn("common1");
    ASSERT_NE(zoom, nullptr);
    auto* tooltip = engine::UiFactory::object("Tip", world.canvas)->addComponent<TooltipCore>();
    // The popup looks at this static pointer to learn whether a tooltip shows. It outlives the
    // test's objects, so it is set back to null below.
    TooltipCore::_currentShow = tooltip;
    engine::PointerEventData tap;
    zoom->onPointerClick(tap);
    // Longer than the 0.05 s closing delay, so a close started by the tap would have shown by now.
    advance(0.1);
    EXPECT_TRUE(zoom->gameObject().activeSelf()) << "a tooltip shows: the tap only closes it";
    TooltipCore::_currentShow = nullptr;

    posts.clear();
    zoom->onPointerClick(tap);
    // At 0.02 s the closing animation plays and the popup still exists. The next step brings the
    // total to 0.07 s, past the delay.
    advance(0.02);
    EXPECT_TRUE(playing(animatorOf(*zoom), "CardCraftZoomOutAnim"));
    EXPECT_TRUE(zoom->gameObject().activeSelf()) << "closed only after 0.05 s";
    advance(0.05);
    frames(2);
    EXPECT_EQ(DefineViews::find(ViewType::CARD_CRAFT)->getView(), nullptr);
    // Each destroyed panel lets the header's counters follow the resources again.
    EXPECT_EQ(posts, (std::vector<std::string>{"ANIM_HEADER_VALUES", "ENABLE_UPDATE_HEADER_VALUES",
                                               "ANIM_HEADER_VALUES",
                                               "ENABLE_UPDATE_HEADER_VALUES"}));
}

TEST_F(CardCraftZoomTest, ABlockedCardShowsWhyAndBothButtonsStayOff) {
    setCollection({});
    auto definition = JsonCardsManager::getCard("rare1");
    // The icon marks the card as a campaign reward and the hook below supplies the mission, which
    // together give the text that explains the block.
    definition->cardIcon = {"campaign"};
    CollectionHooks::current().getMissionsWithReward = [](const Card&) {
        return CollectionHooks::MissionReward{.enemyName = "Ogre", .campaignName = "Hills"};
    };
    CardCraftZoom* zoom = zoomOn("rare1");
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->_craftingController->_blockedCraft->activeSelf());
    EXPECT_EQ(zoom->_craftingController->_blockedCraftText->text(), "Beat Ogre in Hills");
    EXPECT_TRUE(looksOff(craft(*zoom)));
    EXPECT_TRUE(looksOff(breaking(*zoom)));
    // The craft button is really disabled here and not just drawn grey.
    EXPECT_FALSE(craft(*zoom)._button->interactable);
}

// Runs without the collection fixture, since the component needs nothing but a panel and its
// content. The rows build on each other: positions add up, and the last height that counted is the
// base for the next change.
TEST(CraftPanelAdjust, TheBlockMovesByHalfTheHeightChangeCappedAtTheMaximum) {
    struct Case {
        const char* name;
        float height;
        float expectedY;  // from 0, cumulative
    };
    engine::Engine engine;
    engine::GameObject* root = engine::UiFactory::canvas("Canvas");
    engine::GameObject* panel = engine::UiFactory::object("Panel", root);
    engine::GameObject* content = engine::UiFactory::object("Content", panel);
    auto* adjust = panel->addComponent<CraftPanelAdjust>();
    adjust->_craftPanel = engine::Ref<engine::GameObject>(panel);
    adjust->_content = engine::Ref<engine::GameObject>(content);
    // Positions are compared relative to this value, so the panel's initial placement does not
    // matter.
    const float start = panel->transform().localPosition().y;
    // The cap applies to the change, not to the height: 100 to 400.05 is about 300, cut to 190,
    // which moves the panel 95 down, from -50 to -145. The full 400.05 is still remembered, so
    // going to 300.05 is a change of -100 and moves it 50 up, to -95.
    const Case cases[] = {
        {.name = "0 to 100: down 50", .height = 100.f, .expectedY = -50.f},
        {.name = "a change of 0.05 is ignored", .height = 100.05f, .expectedY = -50.f},
        {.name = "100 to 400: capped at 190, down 95 more", .height = 400.05f, .expectedY = -145.f},
        {.name = "400 to 300: up 50", .height = 300.05f, .expectedY = -95.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content->rectTransform()->setSizeDelta({100.f, c.height});
        adjust->update();
        // The tolerance is smaller than the 0.025 that the ignored change of 0.05 would cause, so
        // that row does test the threshold.
        EXPECT_NEAR(panel->transform().localPosition().y - start, c.expectedY, 0.01f);
        EXPECT_EQ(panel->transform().localPosition().z, 0.f);
    }
}

}  // namespace
}  // namespace qm
