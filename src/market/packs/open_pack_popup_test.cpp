/*
 * Drives the reveal with recorded hooks and stepped time, from the laying out of the backs to the
 * exit. Most tests put pack data in the session with opened, build the popup with openPopup, act
 * on it by click or key, and step past or just short of a wait to pin its length. Results are read
 * from the popup's fields, from the essence total and from the recorder's lines for sounds,
 * flights, tutorial events and exits. Tests that loop over cases clear what the previous case left
 * in the recorder or the session where it would count.
 */
#include "market/packs/open_pack_popup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/asset.h"
#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/text_sprite_sheet.h"
#include "market/packs/card_back_refs.h"
#include "market/packs/next_pack_button.h"
#include "market/packs/pack_card_break_ui.h"
#include "market/packs/packs_test_fixture.h"
#include "shell/define_views.h"
#include "shell/menu_manager.h"
#include "shell/menu_scene.h"
#include "shell/view_hooks.h"
#include "shell/view_services.h"

namespace qm {
namespace {

class OpenPackPopupTest : public testing::PacksTest {
  protected:
    // Ids of the cards set up on the backs, one per back, so copies of a card appear as often as
    // they are shown.
    static std::vector<std::string> ids(OpenPackPopup& popup) {
        std::vector<std::string> out;
        for (auto* back : backs(popup))
            out.push_back(back->referenceIdCard);
        return out;
    }
    // Counts turns that have begun, not those that have finished, so it can be checked right after
    // a click without stepping time.
    static int turnedCount(OpenPackPopup& popup) {
        auto all = backs(popup);
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [](CardBackRefs* b) { return b->isCardTurned; }));
    }
    static std::size_t exits() { return engine::Recorder::current().count("exit"); }
    static std::vector<std::string> flips() {
        std::vector<std::string> out;
        // Keeps the sounds of turning alone; others, such as ui_collection_auto_break, are left
        // out.
        for (const auto& line : recordedLines({"sfx"}))
            if (line.find("_click") != std::string::npos || line.find("_flip") != std::string::npos)
                out.push_back(line);
        return out;
    }
};

// The step lifts the first and fifth cards out of the row over the black layer; were the row
// itself its anchor, the row would rise above them and its backs would hide them.
TEST_F(OpenPackPopupTest, TheTutorialsAnchorOverTheCardsIsNoneOfTheirParents) {
    engine::GameObject* tagged = nullptr;
    // Replaced before the popup opens, because startOpeningPack asks for the widget right away.
    MarketHooks::current().addTutorialWidget = [&tagged](engine::GameObject* object, int widget,
                                                         bool) {
        EXPECT_EQ(widget, OpenPackPopup::kTutorialWidgetMajusCards);
        tagged = object;
    };
    auto* popup = openPopup("core");
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged, popup->tutorialAnchor.get());
    const engine::Rect anchorRect = tagged->rectTransform()->rect();
    const engine::Rect rowRect = popup->scrollContent->rectTransform()->rect();
    EXPECT_EQ(anchorRect.size(), rowRect.size()) << "it points where the cards are";
    EXPECT_EQ(tagged->transform().position(), popup->scrollContent->transform().position());
    // The walk starts at the back itself and ends at the root, so the anchor may be neither a back
    // nor anything above one.
    for (auto* back : backs(*popup))
        for (engine::GameObject* up = &back->gameObject(); up; up = up->parent())
            EXPECT_NE(up, tagged);
}

TEST_F(OpenPackPopupTest, OneBackPerCardInTheDataOrderEachCopyApart) {
    // Built by hand to give c1 an amount of 3: 1 + 3 + 1 makes the five cards that the core pack
    // has backs for.
    auto data = std::make_shared<OpenPackData>();
    data->cards = {std::make_shared<UserCardInfo>("r1", 1), std::make_shared<UserCardInfo>("c1", 3),
                   std::make_shared<UserCardInfo>("l1", 1)};
    DataStore::session().UpdateOrAddData(data);
    auto* popup = openPopup("core");
    EXPECT_EQ(ids(*popup), (std::vector<std::string>{"r1", "c1", "c1", "c1", "l1"}));
    EXPECT_EQ(popup->state, OpenPackPopup::OpenPackState::VIEWING_CARD_BACKS);
    const auto tagged = engine::Recorder::current().eventsNamed("tutorial widget");
    // One event, so the anchor is registered once per opening and not once per back.
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_EQ(tagged[0].payload, "19") << "the row of cards is the tutorial's MAJUS_CARDS anchor";
    for (auto* back : backs(*popup)) {
        EXPECT_EQ(back->gameObject().parent(), popup->scrollContent.get());
        EXPECT_TRUE(back->presentationReady) << "flown in";
    }
    EXPECT_EQ(popup->canvasGroup->alpha, 1.f);
    EXPECT_TRUE(popup->hasLegendaryCard());
    step(0.5);
    // The rare and the legendary still wait for a click, which is why the state hasn't moved on.
    EXPECT_EQ(turnedCount(*popup), 3) << "the commons turned themselves";
    EXPECT_EQ(popup->state, OpenPackPopup::OpenPackState::VIEWING_CARD_BACKS);
}

TEST_F(OpenPackPopupTest, AOneCardPackHasItsOwnLayoutAndWaitsForItsClick) {
    opened({"c1"});
    auto* popup = openPopup("single");
    ASSERT_EQ(backs(*popup).size(), 1u);
    // startOpeningPack has swapped scrollContent for the one-card layout, and the back must sit in
    // that one.
    EXPECT_EQ(popup->scrollContent->name(), "OneCard");
    EXPECT_EQ(backs(*popup)[0]->gameObject().parent()->name(), "OneCard");
    // In a larger pack half a second was enough for the commons to turn by themselves, so a full
    // second shows that this one doesn't.
    step(1.0);
    EXPECT_EQ(turnedCount(*popup), 0) << "even a common";
}

// Compares the number of log lines with the number of backs set up. The single pack has one back,
// so of two cards one is set up and the other logged; a list with no usable card is logged once,
// not once per back.
TEST_F(OpenPackPopupTest, CardsWithoutABackOrNoCardsAtAllAreLogged) {
    struct Case {
        const char* name;
        const char* pack;
        std::vector<std::string> cards;
        std::size_t logged;
        std::size_t setUp;
    } cases[] = {
        {.name = "one card more than backs",
         .pack = "single",
         .cards = {"c1", "r1"},
         .logged = 1,
         .setUp = 1},
        {.name = "an empty list", .pack = "core", .cards = {}, .logged = 1, .setUp = 0},
        {.name = "only unknown cards",
         .pack = "core",
         .cards = {"nope", "gone"},
         .logged = 1,
         .setUp = 0},
        {.name = "as many as backs",
         .pack = "core",
         .cards = {"c1", "c2", "r1", "e1", "l1"},
         .logged = 0,
         .setUp = 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened(c.cards);
        // The capture begins before the popup opens, since the lines are written while it fills.
        engine::LogCapture log;
        auto* popup = openPopup(c.pack);
        const auto lines = log.lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) {
                                    return l.find("Null card on pack:" + popup->cardPack->name) !=
                                           std::string::npos;
                                }),
                  static_cast<long>(c.logged));
        auto all = backs(*popup);
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [](CardBackRefs* b) { return b->cardSetupReady; }),
                  static_cast<long>(c.setUp));
        // The popup is removed so that its backs and tasks don't run on into the next case.
        engine::Object::destroy(&popup->gameObject());
    }
}

// The late cases fill through update and the others through layOutCardBacks; both must drop the
// backs that have no card.
TEST_F(OpenPackPopupTest, FewerCardsThanBacksShowOnlyTheCardsSentAndTheRevealStillCloses) {
    struct Case {
        const char* name;
        std::vector<std::string> cards;
        bool late;  // the data comes after the backs are laid out
    } cases[] = {
        {.name = "four of five", .cards = {"c1", "r1", "c2", "e1"}, .late = false},
        {.name = "four of five, sent late", .cards = {"c1", "r1", "c2", "e1"}, .late = true},
        {.name = "none of five", .cards = {}, .late = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // exits() counts all recorded exits, so without this the second case would already see the
        // first one's.
        engine::Recorder::current().clear();
        // Data left from the previous case would fill the backs at once, and the late case would
        // no longer be late.
        DataStore::session().RemoveData<OpenPackData>();
        if (!c.late)
            opened(c.cards);
        engine::LogCapture log;
        auto* popup = openPopup("core");
        if (c.late) {
            opened(c.cards);
            step(0.1);
        }
        EXPECT_EQ(ids(*popup), c.cards);
        std::size_t shown = 0;
        // Counts the objects in the row and not the popup's list, so a back dropped from the list
        // but still on screen would be noticed.
        for (auto* child : popup->scrollContent->children())
            shown += child->getComponent<CardBackRefs>() ? 1 : 0;
        EXPECT_EQ(shown, c.cards.size()) << "no face-down back for a card not sent";
        const auto lines = log.lines();
        // Exactly one warning, for example "4 of 5 cards sent for pack" and the pack's name,
        // however the data arrived.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) {
                                    return l.find(std::to_string(c.cards.size()) +
                                                  " of 5 cards sent for pack " +
                                                  popup->cardPack->name) != std::string::npos;
                                }),
                  1);
        // With cards, this click turns them and the next one closes. With none, the state is
        // VIEWING_CARDS from the start, so this click already closes and the second is ignored
        // because input is off; both ways give one exit.
        popup->onClickBackground();
        step(kCardTurnSeconds + 0.05);
        EXPECT_EQ(popup->state, OpenPackPopup::OpenPackState::VIEWING_CARDS);
        popup->onClickBackground();
        // No card is to be broken, so the exit comes 1 s after the closing click.
        step(1.1);
        EXPECT_EQ(exits(), 1u) << "the background click closes it";
    }
}

// Goes through the real menus instead of the hooks, so it covers the dialog callback that delivers
// the pack, the back key taken over from the controller, and the exit through that controller.
TEST_F(OpenPackPopupTest, TheViewManagerHandsTheRevealItsPackAndClosesIt) {
    DefineViews::reset();
    MenuScene::build();
    ViewServices::install();
    ShellViewHooks::current().loadTemplate =
        [this](const std::string& name, const std::string&,
               std::function<void(ShellViewHooks::TemplatePtr)> onLoaded) {
            // An unknown template name is answered with null, so the loader still gets its
            // callback.
            onLoaded(world.engine.hasTemplate(name)
                         ? std::make_shared<engine::TemplateAsset>(name, name)
                         : nullptr);
        };
    step(0.1);
    opened({"c1", "r1", "c2", "e1", "l1"});
    OpenPackPopup::openCardPack(CardPackManager::getPackDefinition("core"));
    // Longer than the entry second, so the backs are laid out and filled before they are read.
    step(1.1);
    MenuManager& menus = *MenuManager::Instance();
    engine::GameObject* shown = menus.getPopup(ViewType::OPEN_PACK);
    ASSERT_NE(shown, nullptr) << "the view manager knows the popup";
    auto* popup = shown->getComponent<OpenPackPopup>();
    EXPECT_EQ(ids(*popup), (std::vector<std::string>{"c1", "r1", "c2", "e1", "l1"}));
    EXPECT_EQ(popup->cardPack, CardPackManager::getPackDefinition("core"));
    world.driver.key(engine::KeyCode::Escape);
    // The first press turns the cards and leaves the popup open; the second closes it.
    EXPECT_EQ(turnedCount(*popup), 5);
    step(1.0);
    world.driver.key(engine::KeyCode::Escape);
    step(0.5);
    EXPECT_EQ(menus.getPopup(ViewType::OPEN_PACK), nullptr) << "closed through the view manager";
    // The views, services and hooks set up here are shared, so they are put back for the tests
    // that follow.
    menus.removeAllPopupsAndViews();
    step(0.1);
    ViewServices::uninstall();
    ShellViewHooks::restoreDefaults();
    DefineViews::reset();
}

TEST_F(OpenPackPopupTest, TheBackgroundTurnsAllWithTheRarestsSoundThenCloses) {
    // No commons here, so no card turns by itself and the counts come from the click alone.
    opened({"r1", "e1", "l1", "r1", "e1"});
    auto* popup = openPopup("core");
    popup->onClickBackground();
    EXPECT_EQ(turnedCount(*popup), 5);
    // The third card is the legendary one, so its sound is the one heard, although two backs turn
    // before it.
    EXPECT_EQ(flips(), (std::vector<std::string>{"sfx ui_packOpener_legendary_click:UI_GAME"}))
        << "one sound for the group";
    // A second click during the turn finds no back able to turn. Had it started a close, the exit
    // would have come within the next 2 s.
    popup->onClickBackground();
    step(2.0);
    EXPECT_EQ(exits(), 0u) << "still turning: nothing to turn, not yet all seen";
    step(kCardTurnSeconds);
    EXPECT_EQ(popup->state, OpenPackPopup::OpenPackState::VIEWING_CARDS);
    popup->onClickBackground();
    // 0.95 s and then 0.1 s more enclose the 1 s wait from both sides.
    step(0.95);
    EXPECT_EQ(exits(), 0u) << "1 s after the (absent) flights";
    step(0.1);
    EXPECT_EQ(exits(), 1u);
    EXPECT_EQ(recordedLines({"tutorial"}), (std::vector<std::string>{"tutorial onCloseOpenPack"}));
}

TEST_F(OpenPackPopupTest, APressBegunOnABackOnlyClearsItsFlag) {
    opened({"r1", "e1", "l1", "r1", "e1"});
    auto* popup = openPopup("core");
    // Stands for a press that began on a back, whose click then reaches the background as well.
    InputOpenPack::overCardOnLastClick = true;
    popup->onClickBackground();
    EXPECT_FALSE(InputOpenPack::overCardOnLastClick);
    EXPECT_EQ(turnedCount(*popup), 0);
}

// The back key goes straight to exitPopup, so even with r1 marked to be broken there is no flight,
// no tutorial event and no essence paid.
TEST_F(OpenPackPopupTest, EscapeTurnsWhatIsLeftThenClosesAtOnceWithoutFlight) {
    opened({"r1", "e1", "l1", "r1", "e1"}, {"r1"});
    auto* popup = openPopup("core");
    world.driver.key(engine::KeyCode::Escape);
    EXPECT_EQ(turnedCount(*popup), 5);
    step(1.0);
    world.driver.key(engine::KeyCode::Escape);
    // No time is stepped after the key, so a wait on this path would fail the test.
    EXPECT_EQ(exits(), 1u) << "at once";
    EXPECT_TRUE(recordedLines({"reward flight", "tutorial"}).empty());
    EXPECT_EQ(essence(), 0);
}

TEST_F(OpenPackPopupTest, AutoBrokenCardsShowTheirEssenceAndFlyItOnClose) {
    setResource("CraftingEssence", 10);
    // r1 and l1 are to be broken, at positions 1 and 4 of the row.
    opened({"c1", "r1", "e1", "c2", "l1"}, {"r1", "l1"});
    auto* popup = openPopup("core");
    popup->onClickBackground();
    // Drops the sounds of the turn, so the two break sounds are the only sfx lines left to
    // compare.
    engine::Recorder::current().clear();
    step(kCardTurnSeconds + 0.05);
    auto all = backs(*popup);
    auto* rare = all[1]->packCardBreak.get();
    // The turn has just ended and the break delay hasn't, so the essence isn't shown yet.
    EXPECT_FALSE(rare->_content->activeSelf());
    step(PackCardBreakUI::kBreakDelay);
    EXPECT_TRUE(rare->_content->activeSelf());
    EXPECT_EQ(rare->_countText->text(), "+20 Essence");
    EXPECT_EQ(all[4]->packCardBreak->_countText->text(), "+400 Essence");
    EXPECT_FALSE(all[0]->packCardBreak->_content->activeSelf()) << "not broken";
    EXPECT_EQ(recordedLines({"sfx"}),
              (std::vector<std::string>(2, "sfx ui_collection_auto_break:UI_GAME")));

    popup->onClickBackground();
    // The first flight starts with the click itself, before any time passes: 10 + 20 = 30.
    EXPECT_EQ(recordedLines({"reward flight"}),
              (std::vector<std::string>{"reward flight 20 CraftingEssence"}));
    EXPECT_EQ(essence(), 30);
    // Past the 0.2 s between flights, so the second has started too: 30 + 400 = 430.
    step(0.25);
    EXPECT_EQ(recordedLines({"reward flight"}).size(), 2u);
    EXPECT_EQ(essence(), 430) << "both amounts, once";
    EXPECT_FALSE(rare->_contentCard->activeSelf());
    // The exit is due 1.4 s after the click. This step reaches 1.35 s, the next one 1.5 s.
    step(1.1);
    EXPECT_EQ(exits(), 0u) << "0.2 s after each flight, then 1 s";
    step(0.15);
    EXPECT_EQ(exits(), 1u);
    EXPECT_EQ(essence(), 430);
}

// The plate's icon was a plain square of the essence colour: it shows the sprite the card texts
// use for essence, in its own colours, and stays the plain square where no sheet has one.
TEST_F(OpenPackPopupTest, TheEssencePlateShowsTheEssenceIconOfTheTextSprites) {
    // The standard sheet is shared by the whole program, so it is kept here and set again at the
    // end.
    auto previous = engine::TextSpriteSheet::standard();
    for (bool withSheet : {true, false}) {
        SCOPED_TRACE(withSheet ? "a sheet with the icon" : "no sheet");
        auto sheet = std::make_shared<engine::TextSpriteSheet>("icons");
        auto icon = engine::Sprite::create("CraftingEssence", 48, 48);
        // The second case sets an empty sheet rather than none, so the lookup runs and finds no
        // icon.
        if (withSheet)
            sheet->add(icon);
        engine::TextSpriteSheet::setStandard(sheet);
        opened({"r1"}, {"r1"});
        auto* popup = openPopup("core");
        popup->onClickBackground();
        step(kCardTurnSeconds + 0.05 + PackCardBreakUI::kBreakDelay);
        engine::Image* image = backs(*popup).at(0)->packCardBreak->_image.get();
        ASSERT_TRUE(image);
        if (withSheet) {
            ASSERT_TRUE(image->sprite());
            EXPECT_EQ(image->sprite()->name, "CraftingEssence");
            // The same texture as the sheet's icon shows that the sprite came from this sheet and
            // not from another source of that name.
            EXPECT_EQ(image->sprite()->texture, icon->texture);
            EXPECT_EQ(image->color(), engine::Color::white());
        } else {
            EXPECT_FALSE(image->sprite());
        }
    }
    engine::TextSpriteSheet::setStandard(previous);
}

// The essence shown on a broken card covered the lower half of its face (text and stats): it
// belongs on the back's strip below the card, inside the back.
TEST_F(OpenPackPopupTest, TheEssencePlateLeavesTheCardsFaceClear) {
    constexpr float kNormalCardHeight = 364.f;  // the card views the reveal makes
    opened({"r1"}, {"r1"});
    auto* popup = openPopup("core");
    auto* plate = backs(*popup).at(0)->packCardBreak->_content.get();
    const auto& rect = *plate->rectTransform();
    // The position is taken as the plate's centre, measured from the middle of the back with up as
    // positive. The card's lower edge is at -364 / 2 = -182, so the plate's top may be no higher
    // than that, and its bottom must stay within the back.
    const float top = rect.anchoredPosition().y + rect.sizeDelta().y / 2.f;
    const float bottom = rect.anchoredPosition().y - rect.sizeDelta().y / 2.f;
    EXPECT_LE(top, -kNormalCardHeight / 2.f);
    EXPECT_GE(bottom, -CardBackRefs::kPreferredHeight / 2.f);
}

TEST_F(OpenPackPopupTest, AClosingBeforeTheBreakDisplayStillPaysTheEssenceOnce) {
    // One id marks both copies of e1, since cards are marked for breaking by id.
    opened({"r1", "r1", "e1", "e1", "r1"}, {"e1"});
    auto* popup = openPopup("core");
    popup->onClickBackground();
    step(kCardTurnSeconds + 0.05);
    ASSERT_EQ(popup->state, OpenPackPopup::OpenPackState::VIEWING_CARDS);
    // The turns are over but the break delay isn't, so the close comes before any essence has been
    // displayed.
    popup->onClickBackground();
    // Longer than the 1.4 s that two flights and the final wait take.
    step(2.0);
    EXPECT_EQ(essence(), 200) << "both epics, though their display never came";
    EXPECT_EQ(recordedLines({"reward flight"}),
              (std::vector<std::string>(2, "reward flight 100 CraftingEssence")));
}

TEST_F(OpenPackPopupTest, TheTutorialCanKeepThePopupOpen) {
    // The hook is asked before the popup changes anything, so a refused close leaves input on and
    // a later click can still close it.
    MarketHooks::current().tutorialKeepsOpenPack = [] { return true; };
    opened({"c1", "c1", "c1", "c1", "c1"});
    auto* popup = openPopup("core");
    step(1.0);
    popup->onClickBackground();
    step(2.0);
    EXPECT_EQ(exits(), 0u);
    EXPECT_TRUE(popup->_enableInput);
}

TEST_F(OpenPackPopupTest, WithoutDataTheBacksWaitAndFillWhenTheDataComes) {
    auto* popup = openPopup("core");
    ASSERT_EQ(backs(*popup).size(), 5u);
    EXPECT_FALSE(popup->cardsFilled());
    // Without data the back can't turn; it reports that it is waiting, and this is what brings up
    // the loading indicator.
    backs(*popup)[2]->onClickBack();
    EXPECT_TRUE(popup->embeddedLoading->activeSelf());
    opened({"c1", "r1", "e1", "c2", "l1"});
    // The next update finds the data, hides the indicator and fills the backs that were already
    // lying there.
    step(0.1);
    EXPECT_FALSE(popup->embeddedLoading->activeSelf());
    EXPECT_EQ(ids(*popup), (std::vector<std::string>{"c1", "r1", "e1", "c2", "l1"}));
}

// One case for each wait the button can choose. The last has a legendary too, but with all cards
// turned beforehand it doesn't wait at all.
TEST_F(OpenPackPopupTest, TheNextPackButtonWaitsByWhatIsLeftToSee) {
    struct Case {
        const char* name;
        std::vector<std::string> cards = {}, broken = {};
        bool turnFirst;
        double wait;
    } cases[] = {
        {.name = "every card broken, none turned",
         .cards = {"r1", "r1", "e1", "e1", "r1"},
         .broken = {"r1", "e1"},
         .turnFirst = false,
         .wait = NextPackButton::kWaitAutoBreak},
        {.name = "a legendary",
         .cards = {"r1", "r1", "e1", "e1", "l1"},
         .turnFirst = false,
         .wait = NextPackButton::kWaitLegendary},
        {.name = "anything else",
         .cards = {"r1", "r1", "e1", "e1", "r1"},
         .turnFirst = false,
         .wait = NextPackButton::kWaitDefault},
        {.name = "all already turned",
         .cards = {"r1", "r1", "e1", "e1", "l1"},
         .turnFirst = true,
         .wait = 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three packs of the kind are left, which keeps the button visible and gives its count.
        ownPacks({{"core", 3}});
        opened(c.cards, c.broken);
        engine::Recorder::current().clear();
        auto* popup = openPopup("core");
        auto* next = popup->_nextPackButton.get();
        ASSERT_TRUE(next->gameObject().activeSelf());
        EXPECT_EQ(next->_textCount->text(), "3");
        if (c.turnFirst) {
            popup->turnAllcards();
            // Lets the turns finish, so the click finds all cards already seen.
            step(kCardTurnSeconds + 0.05);
        }
        next->onClick();
        EXPECT_EQ(turnedCount(*popup), 5);
        // Holds for the case without a wait as well, because input goes off before the cards left
        // are counted.
        EXPECT_FALSE(popup->_enableInput);
        if (c.wait > 0) {
            EXPECT_EQ(next->canvasGroup->alpha, 0.f);
            EXPECT_FALSE(next->canvasGroup->interactable);
            // Stops 0.05 s short of the wait and then goes 0.05 s past it, so a neighbouring wait
            // such as 1.7 s for 2.5 s would fail.
            step(c.wait - 0.05);
            EXPECT_TRUE(next->gameObject().activeSelf()) << "still waiting";
            step(0.1);
        }
        // In the last case no time has been stepped since the click, so the close must have begun
        // within the click itself.
        EXPECT_FALSE(next->gameObject().activeSelf()) << "the close hides it";
        engine::Object::destroy(&popup->gameObject());
        step(0.05);
    }
}

TEST_F(OpenPackPopupTest, TheNextPackButtonHidesWithNoPackOfTheKindLeft) {
    // The two packs of another kind must not count: the button offers only the kind just opened.
    ownPacks({{"core", 0}, {"single", 2}});
    opened({"c1", "c1", "c1", "c1", "c1"});
    auto* popup = openPopup("core");
    EXPECT_FALSE(popup->_nextPackButton->gameObject().activeSelf());
}

}  // namespace
}  // namespace qm
