/*
 * Drives the deck editor through the shared fixture and checks the parts around its rows: the
 * information popup, the details dialog, the cosmetic bars, auto-completion and the row zoom. Most
 * tests open an editor on a small deck of named cards, act as a player would and then move time on
 * with `frame`, `frames` or `advance`, because fades, dialogs and hover delays finish later.
 * Results are read from the live components, the recorder, the questions asked and the requests
 * sent.
 */
#include "collection/view/deck_editor/deck_info_controller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "collection/model/deck_for_edit.h"
#include "collection/view/card_deck_ui.h"
#include "collection/view/deck_editor/card_deck_rollover.h"
#include "collection/view/deck_editor/champion_controller.h"
#include "collection/view/deck_editor/drag_layer_collection_ui.h"
#include "collection/view/deck_editor/edit_deck_cosmetic_ui.h"
#include "collection/view/deck_editor/edit_deck_title_ui.h"
#include "collection/view/edit_deck_test_fixture.h"
#include "collection/view/edit_deck_ui.h"
#include "collection/view/mana_curve_ui.h"
#include "core/content/cosmetic.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "engine/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "platform/device_info.h"
#include "shell/resolution_manager.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using testing::EditDeckTest;

// Adds shortcuts for reaching the popup and the dialog, and for turning a mana curve into strings
// that can be compared.
class DeckInfoTest : public EditDeckTest {
  protected:
    // Opens the popup by way of the title's click handler, then lets two frames pass before
    // handing it back.
    DeckInfoController* openInfo(EditDeckUI& editor) {
        editor.onClickTitle();
        frames(2);
        return editor._deckInfo.get();
    }
    // Looks the dialog up through its row in the view table. Null means that it has not been
    // opened, which the tests also use to show that nothing happened yet.
    ChampionController* details() {
        ViewData* row = DefineViews::find(ViewType::CHAMPION_DECK);
        engine::GameObject* view = row ? row->getView() : nullptr;
        return view ? view->getComponent<ChampionController>() : nullptr;
    }
    // Writes each bar as its count, "@" and its fill in percent: with two cards in the tallest
    // bar, a bar holding one reads "1@50". The cast cuts off decimals, so a third would read 33.
    static std::vector<std::string> bars(ManaCurveUI& curve) {
        std::vector<std::string> out;
        for (const auto& ref : curve._listBars)
            if (ManaBarUI* bar = ref.get())
                out.push_back(bar->_text->text() + "@" +
                              std::to_string(static_cast<int>(bar->_fillImage->fillAmount() * 100)));
        return out;
    }
};

// Each case starts from a fresh editor, since deleting or renaming in one would change the next.
TEST_F(DeckInfoTest, ThePopupsActionsRunOnlyOnceItHasFadedOut) {
    struct Case {
        const char* name;
        void (DeckInfoController::*click)();
    };
    const Case cases[] = {
        {.name = "rename", .click = &DeckInfoController::onClickEditName},
        {.name = "details", .click = &DeckInfoController::onClickExpand},
        {.name = "delete", .click = &DeckInfoController::onClickDelete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditDeckUI* editor = freshEditor({{"bolt", 2}, {"cub", 1}});
        ASSERT_NE(editor, nullptr);
        DeckInfoController* info = openInfo(*editor);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->gameObject().activeSelf());
        (info->*c.click)();
        frame();
        // One frame after the click the 0.15 second fade is still running, so none of the three
        // effects may show, whichever button was clicked.
        const auto nothingYet = [&] {
            EXPECT_FALSE(editor->_title->isEditing());
            EXPECT_EQ(details(), nullptr);
            EXPECT_TRUE(questions.empty());
        };
        nothingYet();
        // It returns early on the exit flag and must neither drop the stored action nor run it
        // early.
        info->exit();  // a second exit changes nothing
        // Half a second is well past the fade, so the popup is disabled and its action has run.
        advance(0.5);
        EXPECT_FALSE(info->gameObject().activeSelf());
        if (c.click == &DeckInfoController::onClickEditName) {
            EXPECT_TRUE(editor->_title->isEditing());
        }
        if (c.click == &DeckInfoController::onClickExpand) {
            ChampionController* dialog = details();
            ASSERT_NE(dialog, nullptr);
            // Two bolts and one cub give three cards: copies are not merged.
            EXPECT_EQ(dialog->_championDeckUI->_content->childCount(), 3u) << "one per copy";
        }
        if (c.click == &DeckInfoController::onClickDelete) {
            ASSERT_EQ(questions.size(), 1u);
            EXPECT_EQ(questions[0].title, TextManager::getText("popup_delete_deck_title"));
        }
    }
}

TEST_F(DeckInfoTest, ThePopupShowsTheCurveAndReusesItselfAndDeletingANewDeckSendsNothing) {
    EditDeckUI* editor = openEditor({{"bolt", 2}, {"cub", 1}}, true);
    ASSERT_NE(editor, nullptr);
    editor->_title->onEndEdit();
    DeckInfoController* info = openInfo(*editor);
    ASSERT_NE(info, nullptr);
    // Eight bars, the tallest (two of mana 2) full.
    EXPECT_EQ(bars(*info->_manaCurve),
              (std::vector<std::string>{"0@0", "1@50", "2@100", "0@0", "0@0", "0@0", "0@0",
                                        "0@0"}));
    info->exit();
    advance(0.5);
    // Getting the same object back also shows that the popup can be opened again after an exit.
    EXPECT_EQ(openInfo(*editor), info) << "made once per editor";
    info->onClickDelete();
    advance(0.5);
    ASSERT_EQ(questions.size(), 1u);
    // Answers the question as the player would; until then the deck is still there.
    questions[0].onYes();
    frames(2);
    EXPECT_TRUE(sentNamed("RemoveDeck").empty()) << "the server never had it";
    EXPECT_FALSE(editor->gameObject().activeInHierarchy());
}

TEST_F(DeckInfoTest, ARenameInTheDetailsShowsInTheEditorsTitleWhenTheyClose) {
    EditDeckUI* editor = openEditor({{"bolt", 2}, {"cub", 1}});
    ASSERT_NE(editor, nullptr);
    editor->deck->skinId = "skin_dark";
    std::vector<std::string> panelSkins;
    // Stands in for the panel's drawing and notes the skin the deck carries at the moment of the
    // call. A later look at the deck would miss it, because the skin is put back straight after.
    CollectionViewHooks::current().showChampionPanel =
        [&panelSkins](engine::GameObject*, const std::string&,
                      const std::shared_ptr<UserDeck>& deck) {
            panelSkins.push_back(deck ? deck->skinId : "-");
        };
    openInfo(*editor)->onClickExpand();
    advance(0.5);
    frames(3);
    ChampionController* dialog = details();
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(panelSkins.empty());
    // The popup draws a champion panel too, with the deck's stored skin, so it is the last entry
    // that belongs to the dialog.
    EXPECT_EQ(panelSkins.back(), "skin_dark") << "drawn with the editor's skin";
    EXPECT_EQ(editor->deck->getDeck()->skinId, "") << "the stored deck keeps its own";
    EXPECT_EQ(bars(*dialog->_manaCurve)[2], "2@100");
    dialog->_inputName->startEdit();
    frame();
    dialog->_inputName->_inputTitle->setText("Renamed");
    // Return submits the name, as it does in the editor's own title.
    pressKey(engine::KeyCode::Return);
    // The dialog has changed the name in the shared deck, but the editor's title is refreshed on
    // closing.
    EXPECT_EQ(editor->_title->_placeholderText->text(), "Alpha") << "not until closed";
    dialog->onClickClose();
    frames(20);
    EXPECT_EQ(editor->deck->name, "Renamed");
    EXPECT_EQ(editor->_title->_placeholderText->text(), "Renamed");
}

// The threshold is 1.7. With a height of 1000 the widths give 1.9, 1.4 and 1.75, so two cases
// cross it, one in each direction, and the last stays above it.
TEST_F(DeckInfoTest, TheDetailsRebuiltForANewRatioShowTheSameDeck) {
    struct Case {
        const char* name;
        int fromWidth, toWidth;  // heights 1000
        bool rebuilt;
    } cases[] = {
        {"wide to narrow", 1900, 1400, true},
        {"narrow to wide", 1400, 1900, true},
        {"a change that stays wide", 1900, 1750, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditDeckUI* editor = freshEditor({{"bolt", 2}, {"cub", 1}});
        // The ratio announcements come from the resolution manager, as in the client.
        UiHooks::current().addRatioListener = [](std::function<void()> listener) {
            // The hook takes a listener without arguments, so this wraps it and drops the manager
            // pointer. The returned token is what the removal hook needs.
            return ResolutionManager::onChangedRatio().addListener(
                [listener = std::move(listener)](ResolutionManager*) { listener(); });
        };
        UiHooks::current().removeRatioListener = [](int token) {
            ResolutionManager::onChangedRatio().removeListener(token);
        };
        engine::Screen::setSize(c.fromWidth, 1000);
        ASSERT_NE(editor, nullptr);
        openInfo(*editor)->onClickExpand();
        advance(0.5);
        frames(3);
        ChampionController* first = details();
        ASSERT_NE(first, nullptr);
        engine::Screen::setSize(c.toWidth, 1000);
        // The test announces the change itself once the size is set. Null will do as the argument
        // because the wrapped listener ignores it.
        ResolutionManager::onChangedRatio().invoke(nullptr);
        frames(3);
        advance(0.5);
        ChampionController* now = details();
        ASSERT_NE(now, nullptr);
        // A different address means that the dialog was built anew; where the threshold is not
        // crossed, the first one must remain.
        EXPECT_EQ(now != first, c.rebuilt);
        EXPECT_EQ(now->_deck, editor->deck) << "the same deck, so a rename is saved with it";
        EXPECT_EQ(now->_championDeckUI->_content->childCount(), 3u);
        EXPECT_EQ(bars(*now->_manaCurve)[2], "2@100");
    }
}

// Card back mode must hide the rows and show one bar of the two, and going back to the decks must
// undo both.
TEST_F(DeckInfoTest, CosmeticModeShowsTheBarOfTheTypeAndADroppedCardBackGoesOnTheDeck) {
    EditDeckUI* editor = openEditor({{"bolt", 2}});
    ASSERT_NE(editor, nullptr);
    auto& recorder = engine::Recorder::current();
    editor->setCosmeticMode(static_cast<int>(Cosmetic::type::CardBack));
    EXPECT_FALSE(editor->_containerDeck->activeSelf());
    EditDeckCosmeticUI* backs = editor->getCosmeticBar(static_cast<int>(Cosmetic::type::CardBack));
    EditDeckCosmeticUI* skins = editor->getCosmeticBar(static_cast<int>(Cosmetic::type::Skin));
    ASSERT_NE(backs, nullptr);
    ASSERT_NE(skins, nullptr);
    EXPECT_TRUE(backs->isActive());
    EXPECT_FALSE(skins->isActive());
    EXPECT_EQ(recorder.count("cosmetic book edit mode"), 1u);
    EXPECT_EQ(recorder.eventsNamed("cosmetic book edit mode").back().payload, "CardBack on");
    EXPECT_EQ(backs->editedChampionId(), "champ_a");

    auto back = std::make_shared<Cosmetic>();
    back->idString = "back_red";
    back->itemType = ItemType::CardBack;
    // The drop goes to the bar that matches the item's type, which puts the id on the deck and
    // records it.
    editor->dropCosmetic(back);
    EXPECT_EQ(editor->deck->cardBackId, "back_red");
    EXPECT_EQ(recorder.eventsNamed("cosmetic bar").back().payload, "back_red");
    auto badge = std::make_shared<Cosmetic>();
    badge->idString = "badge_1";
    badge->itemType = ItemType::Badge;
    editor->dropCosmetic(badge);  // no bar of that type
    // The count is still the one from the card back, so the badge was ignored.
    EXPECT_EQ(recorder.count("cosmetic bar"), 1u);

    editor->setDecksMode();
    EXPECT_TRUE(editor->_containerDeck->activeSelf());
    EXPECT_FALSE(backs->isActive());
}

// Completing has to leave cosmetic mode first, because the added cards appear in the rows.
TEST_F(DeckInfoTest, AutoCompletingFromCosmeticModeGoesBackToTheRowsAndWaitsFirst) {
    EditDeckUI* editor = openEditor({{"bolt", 2}});
    ASSERT_NE(editor, nullptr);
    editor->setCosmeticMode(static_cast<int>(Cosmetic::type::Skin));
    editor->clickCompleteDeck();
    EXPECT_EQ(editor->_mode, EditDeckUI::Mode::Decks);
    EXPECT_TRUE(editor->_containerDeck->activeSelf());
    // After 0.25 seconds the two bolts are still alone; at 0.35 in total the third card is in. The
    // delay therefore has to end between these two points.
    advance(0.25);
    EXPECT_EQ(editor->getContCardsShowing(), 2) << "still waiting";
    advance(0.1);
    EXPECT_EQ(editor->getContCardsShowing(), 3);
    EXPECT_TRUE(editor->_toCosmeticOnExit);
}

// The first hover waits on both platforms. The difference is the next row: on desktop its zoom
// opens at once if the last one closed a short while ago, on mobile it waits again.
TEST_F(DeckInfoTest, ARowZoomWaitsThenFollowsAlongTheRowsOffMobilePlatforms) {
    struct Case {
        const char* name;
        platform::RuntimePlatform platform;
        bool nextAtOnce;
    };
    const Case cases[] = {
        {.name = "desktop", .platform = platform::RuntimePlatform::LinuxPlayer,
         .nextAtOnce = true},
        {.name = "mobile", .platform = platform::RuntimePlatform::Android, .nextAtOnce = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture for each case, so that no zoom or editor is left over from the
        // previous platform.
        TearDown();
        SetUp();
        platform::DeviceInfo info = platform::Device::info();
        info.platform = c.platform;
        platform::Device::set(info);
        // This time is static and outlives the fixture. Set far in the past, it keeps the first
        // hover from counting as following another zoom.
        CardDeckRollover::_timeLasZoomOut = -1.0e9;
        EditDeckUI* editor = openEditor({{"bolt", 2}, {"cub", 1}});
        ASSERT_NE(editor, nullptr);
        auto* first = editor->getCardDeckUI("cub")->getComponent<CardDeckRollover>();
        auto* second = editor->getCardDeckUI("bolt")->getComponent<CardDeckRollover>();
        const auto shown = [](CardDeckRollover* r) {
            return r->_zoomedCard.get() && r->_zoomedCard->activeSelf();
        };
        engine::PointerEventData e;
        first->onPointerEnter(e);
        // Not shown at 0.7 seconds but shown at 0.8, which brackets the hover delay.
        advance(0.7);
        EXPECT_FALSE(shown(first));
        advance(0.1);
        ASSERT_TRUE(shown(first));
        EXPECT_NE(first->_zoomedCard->getComponent<ZoomCardOnDeck>(), nullptr);
        {
            // 450 beside the row, on the side where the screen has room: the bar is at its left.
            engine::Vector3 corners[4];
            DragLayerCollectionUI::instance()->gameObject().rectTransform()->getWorldCorners(
                corners);
            const float zoomX = first->_zoomedCard->transform().position().x;
            const float rowX = first->transform().position().x;
            // Converts 450 units of the row's own space to world units. Subtracting the
            // transformed origin removes the row's position and leaves its scale.
            const float step = first->transform().transformPoint({450.f, 0.f, 0.f}).x -
                               first->transform().transformPoint({}).x;
            // The lower bound allows for half a step to the left of the zoom's centre, while the
            // upper bound checks the centre alone.
            EXPECT_GT(zoomX - step / 2, corners[0].x);
            EXPECT_LT(zoomX, corners[2].x);
            EXPECT_NEAR(zoomX, rowX + step, 0.5f);
        }
        first->onPointerExit(e);
        EXPECT_FALSE(shown(first));
        // A pause of 0.3 seconds is short enough for the desktop zoom to follow along the rows.
        advance(0.3);
        second->onPointerEnter(e);
        EXPECT_EQ(shown(second), c.nextAtOnce);
        advance(0.8);
        EXPECT_TRUE(shown(second));
        second->onPointerExit(e);
        // After a full second the desktop has to wait as well, so the zoom must not open at once
        // on either platform.
        advance(1.0);
        first->onPointerEnter(e);
        EXPECT_FALSE(shown(first)) << "too long after the last zoom";
    }
}

}  // namespace
}  // namespace qm
