/*
 * Calls the champion hooks through their slots, as the collection screen does, and checks the
 * popups, art and panels that result. The tests count on the market, and these hooks with it,
 * being installed when they start; the last one takes it out and puts it back. Hooks that open a
 * popup need a frame to pass before their effect shows. Chosen champions are gathered in `handed`,
 * while the recorder tells which route was taken.
 */
#include "market/champions/champion_view_hooks.h"

#include <gtest/gtest.h>

#include "collection/view/collection_view_hooks.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/champions/champion_abilities_ui.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions/champion_grid_test_fixture.h"
#include "market/champions/champion_selection.h"
#include "shell/define_views.h"
#include "shell/view_data.h"

namespace qm {
namespace {

constexpr const char* kDeckPopup = "SelectChampionEditDeck Popup";

class ChampionViewHooksTest : public testing::ChampionGridTest {
  protected:
    void SetUp() override {
        ChampionGridTest::SetUp();
        // Both skins belong to Vessa and serve the deck art cases; the other tests don't depend on
        // them.
        setList("Cosmetic", R"([
            {"idString": "v_frost", "itemType": "Skin", "image": "Frost", "champion": {"id": "c_vessa"}},
            {"idString": "v_default", "itemType": "Skin", "image": "", "champion": {"id": "c_vessa"}}])");
    }
    void TearDown() override {
        // The collection row may still point at a view made by the test, so the pointer is dropped
        // and the rows are reset before the base class takes its own things down.
        if (ViewData* row = DefineViews::find(ViewType::COLLECTION))
            row->setView(nullptr);
        DefineViews::reset();
        ChampionGridTest::TearDown();
    }
    // The new deck's champion popup over the fixture's grid; the hook's choices go to `handed`.
    SelectChampionEditDeckController* askForDeckChampion() {
        // The template has the name of the popup that the hook's dialog opens, so this small
        // stand-alone version is what gets made. The grid is assigned inside the template, so the
        // controller has it from the moment it is built.
        world.engine.registerTemplate(kDeckPopup, [this](engine::GameObject& g) {
            g.addComponent<SelectChampionEditDeckController>()->championGrid = grid;
        });
        CollectionViewHooks::current().selectChampionForDeck(
            [this](const std::string& id, const std::string& realm) {
                // Id and realm are joined into one string so that a single comparison covers both;
                // a choice without a realm ends in the bar, as in "c_vessa|".
                handed.push_back(id + "|" + realm);
            });
        // The popup is looked up only after a frame has passed. If it did not open, the caller
        // gets null and must check for it.
        world.engine.step(1.0 / 60);
        engine::GameObject* made = popup(kDeckPopup);
        return made ? made->getComponent<SelectChampionEditDeckController>() : nullptr;
    }
    std::vector<std::string> handed;
};

TEST_F(ChampionViewHooksTest, TheNewDecksChampionComesFromThePopup) {
    auto* choice = askForDeckChampion();
    ASSERT_NE(choice, nullptr);
    // The filter lets through two kinds of line: "open" from the dialog and "select champion for
    // deck" from the default hook. Seeing just the first proves that the default did not run.
    EXPECT_EQ(recordedLines({"open", "select champion for deck"}),
              std::vector<std::string>{"open SELECT_CHAMPION_FOR_DECK"})
        << "the popup, not the first owned champion";
    EXPECT_TRUE(handed.empty()) << "nothing chosen before a click";
    cell("c_oren").onClick();
    EXPECT_TRUE(handed.empty()) << "an unowned champion leads to the market instead";
    cell("c_vessa").onClick();
    EXPECT_EQ(handed, std::vector<std::string>{"c_vessa|"});
}

TEST_F(ChampionViewHooksTest, WithoutThePopupANewDeckTakesTheFirstOwnedChampion) {
    // A popup template without its controller.
    world.engine.registerTemplate(kDeckPopup, [](engine::GameObject&) {});
    CollectionViewHooks::current().selectChampionForDeck(
        [this](const std::string& id, const std::string&) { handed.push_back(id); });
    // The missing controller is noticed only when the popup's callback runs, so the fallback's
    // choice is read after a frame.
    world.engine.step(1.0 / 60);
    EXPECT_EQ(handed, std::vector<std::string>{"c_vessa"});
    // The order matters here: the popup is tried first and the default hook runs after it, with
    // the same callback.
    EXPECT_EQ(recordedLines({"open", "select champion for deck"}),
              (std::vector<std::string>{"open SELECT_CHAMPION_FOR_DECK", "select champion for deck"}));
}

TEST_F(ChampionViewHooksTest, ZoomModeIsTheCollectionsChampionBooks) {
    const auto& zoomed = CollectionViewHooks::current().championBookZoomMode;
    EXPECT_FALSE(zoomed()) << "no collection open";
    auto* view = engine::UiFactory::object("Collections View", world.canvas);
    auto* book = engine::UiFactory::object("Champions", view)->addComponent<ChampionBookUI>();
    // The hook finds the book through this row's view. Before the line runs there is no view to
    // search, which is the first check above.
    DefineViews::getViewData(ViewType::COLLECTION).setView(view);
    struct Case {
        const char* name;
        ChampionBookUI::Mode mode;
        bool shown;
        bool expected;
    } cases[] = {
        {"normal pages", ChampionBookUI::Mode::Normal, true, false},
        {"one champion zoomed", ChampionBookUI::Mode::Zoom, true, true},
        {"zoomed behind another tab", ChampionBookUI::Mode::Zoom, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is set directly because a bare component has no entries to press and no zoom
        // pages to open.
        book->_mode = c.mode;
        book->gameObject().setActive(c.shown);
        EXPECT_EQ(zoomed(), c.expected);
    }
}

TEST_F(ChampionViewHooksTest, DeckArtWearsTheDecksSkin) {
    std::vector<std::string> asked;
    // The replacement loads no picture and only notes the name asked for, which is all that the
    // cases compare.
    UiHooks::current().setSprite = [&](const std::string& name, engine::Image*,
                                       std::function<void(engine::Image*)>, bool) {
        asked.push_back(name);
    };
    auto* image = engine::UiFactory::image("Art", world.canvas);
    // With "v_frost" the name is made from the champion and the skin's image, "vessa" and "Frost".
    // The other three cases end at the champion's own portrait, each by a different way: no id, a
    // skin without an image of its own, and an id that is not listed.
    struct Case {
        const char* name;
        std::string skinId;
        std::string sprite;
    } cases[] = {
        {"no skin", "", "champ_portrait_vessa[deck]"},
        {"a skin", "v_frost", "vessa_Frost[deck]"},
        {"the default skin", "v_default", "champ_portrait_vessa[deck]"},
        {"an unknown skin id", "v_nothing", "champ_portrait_vessa[deck]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by the cases, so it is emptied to keep one case's sprite out of the
        // next comparison.
        asked.clear();
        CollectionViewHooks::current().setChampionDeckSprite("Vessa", image, c.skinId);
        EXPECT_EQ(asked, std::vector<std::string>{c.sprite});
    }
}

TEST_F(ChampionViewHooksTest, TheCollectionsHoldersGetTheirPanelBuiltOnceAndFilled) {
    struct Case {
        const char* name;
        std::string holder;
        bool abilitiesOnly;
    } cases[] = {
        {"the deck details' champion panel", "Champion", false},
        {"the deck information's abilities", kChampionAbilitiesHolder, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* holder = engine::UiFactory::object(c.holder, world.canvas, {400.f, 400.f});
        auto* placeholder = engine::UiFactory::text("Name", holder, "", 20);
        // The holder starts hidden so that the later check proves the hook switched it on.
        holder->setActive(false);
        const auto& show = CollectionViewHooks::current().showChampionPanel;
        // Two showings in a row: the first has to build the panel and the second to reuse it.
        // Vessa comes last, so finding her in a single panel proves both the reuse and the refill.
        for (const char* champion : {"c_alba", "c_vessa"})
            show(holder, champion, nullptr);
        EXPECT_TRUE(holder->activeSelf());
        EXPECT_FALSE(placeholder->gameObject().activeSelf()) << "the built panel replaces it";
        const auto panels = holder->getComponentsInChildren<ChampionPanelUI>(true);
        const auto abilities = holder->getComponentsInChildren<ChampionAbilitiesUI>(true);
        ASSERT_EQ(panels.size(), c.abilitiesOnly ? 0u : 1u) << "built on the first showing only";
        // One set of abilities is right in both cases, because the full panel contains one as
        // well.
        ASSERT_EQ(abilities.size(), 1u);
        ASSERT_TRUE(abilities[0]->_champion);
        EXPECT_EQ(abilities[0]->_champion->idString, "c_vessa") << "the latest champion shown";
        if (!c.abilitiesOnly) {
            EXPECT_EQ(panels[0]->_nameText->text(), "Vessa");
        }
        show(holder, "c_nobody", nullptr);  // logged, the panel left as it was
        EXPECT_EQ(abilities[0]->_champion->idString, "c_vessa");
    }
}

TEST_F(ChampionViewHooksTest, UninstallPutsBackWhatWasThere) {
    MarketServices::uninstall();
    const auto& hooks = CollectionViewHooks::current();
    // No frame is stepped after this call: the default hook hands its champion back before it
    // returns and opens no popup.
    hooks.selectChampionForDeck([this](const std::string& id, const std::string&) {
        handed.push_back(id);
    });
    EXPECT_EQ(handed, std::vector<std::string>{"c_vessa"}) << "the default: the first owned";
    EXPECT_TRUE(recordedLines({"open"}).empty());
    // The market is put back so that the fixture's tear-down finds it installed, as it was when
    // the test began.
    MarketServices::install();
}

}  // namespace
}  // namespace qm
