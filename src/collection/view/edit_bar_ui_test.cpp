/*
 * Tests the bar stack on a small screen built by hand, with a deck list, a deck editor and a craft
 * bar under one root. The tests open it with init, navigate, and compare the stack, the active
 * objects and the number of exit calls. The start mode is static and so outlives a single screen,
 * which one test uses by calling init repeatedly.
 */
#include "collection/view/edit_bar_ui.h"
#include "collection/view/craft/edit_craft_ui.h"
#include "collection/view/edit_deck_ui.h"

#include <gtest/gtest.h>

#include "collection/model/deck_for_edit.h"
#include "collection/view/collection_view_fixture.h"
#include "collection/view/edit_decks_ui.h"
#include "engine/ui/ui_factory.h"

namespace qm {
namespace {

class EditBarsTest : public testing::CollectionViewTest {
  protected:
    void SetUp() override {
        CollectionViewTest::SetUp();
        auto* root = engine::UiFactory::object("Bars", world.canvas);
        bars = root->addComponent<EditBarsUI>();
        decks = add<EditDecksUI>("DeckList", root);
        editor = add<EditDeckUI>("DeckEditor", root);
        // The craft bar has to stay the last one added, because a later test takes it off the list
        // with pop_back.
        craft = add<EditCraftUI>("Craft", root);
        // init does not choose the default bar, so it is set here; without it no bar would empty
        // the stack.
        bars->_defaultBar = engine::Ref<EditBarUI>(decks);
    }
    // Gives each bar an object of its own, since showing and hiding switch the whole object, and
    // lists it so that getBar can find it.
    template <class T>
    T* add(const char* name, engine::GameObject* parent) {
        auto* bar = engine::UiFactory::object(name, parent)->addComponent<T>();
        bars->listBars.emplace_back(bar);
        return bar;
    }
    // Unwraps the references, bottom of the stack first, so that it can be compared with a plain
    // list of expected bars.
    std::vector<EditBarUI*> stack() const {
        std::vector<EditBarUI*> out;
        for (const auto& ref : bars->_stackShowBar)
            out.push_back(ref.get());
        return out;
    }
    void init(std::shared_ptr<DeckForEdit> deck = nullptr) {
        bars->init(std::move(deck), [this] { ++exits; });
    }

    EditBarsUI* bars = nullptr;
    EditDecksUI* decks = nullptr;
    EditDeckUI* editor = nullptr;
    EditCraftUI* craft = nullptr;
    int exits = 0;
};

TEST_F(EditBarsTest, TheStackGrowsFromTheDefaultBarAndGoesBackDownIt) {
    init();
    EXPECT_EQ(stack(), (std::vector<EditBarUI*>{decks}));
    EXPECT_TRUE(decks->gameObject().activeSelf());
    EXPECT_FALSE(editor->gameObject().activeSelf());
    EXPECT_EQ(editor->editBars, bars);

    bars->showBar(*decks);
    EXPECT_EQ(stack().size(), 1u) << "showing the current bar keeps the stack";

    bars->showBar<EditDeckUI>();
    bars->showBar<EditCraftUI>();
    EXPECT_EQ(stack(), (std::vector<EditBarUI*>{decks, editor, craft}));
    EXPECT_FALSE(editor->gameObject().activeSelf()) << "one bar shows at a time";

    // craft and editor are popped and editor is pushed again, so the stack shrinks by one.
    EXPECT_TRUE(bars->goPreviousBar(false));
    EXPECT_EQ(stack(), (std::vector<EditBarUI*>{decks, editor}));
    EXPECT_TRUE(editor->gameObject().activeSelf());
    EXPECT_FALSE(craft->gameObject().activeSelf());

    bars->showBar(*decks);
    EXPECT_EQ(stack(), (std::vector<EditBarUI*>{decks})) << "the default bar empties the stack";
    EXPECT_EQ(exits, 0);
}

TEST_F(EditBarsTest, GoingBackFromTheLastBarExitsOrFallsBackToTheDeckList) {
    struct Case {
        const char* name;
        bool goDefault;
        bool result;
        int exits;
        bool deckListShown;
    } cases[] = {
        {"without goDefault: hidden, exit called, false", false, false, 1, false},
        {"with goDefault: the deck list again, true", true, true, 0, true},
    };
    // Both cases share one screen. The first leaves the stack empty, so the second init starts
    // again from the deck list alone; only the exit counter needs a reset.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exits = 0;
        init();
        EXPECT_EQ(bars->goPreviousBar(c.goDefault), c.result);
        EXPECT_EQ(exits, c.exits);
        EXPECT_EQ(decks->gameObject().activeSelf(), c.deckListShown);
        EXPECT_EQ(stack().size(), c.deckListShown ? 1u : 0u);
    }
}

TEST_F(EditBarsTest, BarsAreFoundByTheirExactClassAndAMissingBarChangesNothing) {
    init();
    // EditBarUI is the base of all three bars, so a lookup that accepted derived classes would
    // return one of them here.
    EXPECT_EQ(bars->getBar<EditBarUI>(), nullptr) << "no bar is exactly the base";
    EXPECT_EQ(bars->getBar<EditDecksUI>(), decks);
    bars->listBars.pop_back();  // no craft bar on this screen
    EXPECT_EQ(bars->showBar<EditCraftUI>(), nullptr);
    EXPECT_EQ(stack(), (std::vector<EditBarUI*>{decks}));
    EXPECT_TRUE(decks->gameObject().activeSelf());
    bool logged = false;
    // The log may hold other lines, so the test looks for one that names the missing class and
    // ignores the rest.
    for (const auto& e : log.entries())
        logged = logged || e.line.find("showBar EditCraftUI") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(EditBarsTest, TheStartBarFollowsTheDeckAndTheSharedStartMode) {
    // The default is changed before init because init copies it into the shared start mode, where
    // the next init reads it.
    bars->_defaultMode = EditBarsUI::Mode::Craft;
    init();
    EXPECT_EQ(bars->getCurrentBar(), decks) << "the first init opens the deck list";
    EXPECT_EQ(EditBarsUI::startMode, EditBarsUI::Mode::Craft);
    init();
    EXPECT_EQ(bars->getCurrentBar(), craft) << "a later one the craft bar";
    EXPECT_EQ(stack(), (std::vector<EditBarUI*>{decks, craft})) << "pushed over the deck list";

    auto deck =
        std::make_shared<DeckForEdit>(std::make_shared<UserDeck>(true, "champ", "d1"), "champ");
    // A given deck is looked at before the mode, so the editor opens even though startMode is
    // still Craft.
    init(deck);
    EXPECT_EQ(bars->getCurrentBar(), editor);
    EXPECT_EQ(editor->deck, deck);
    EXPECT_FALSE(decks->gameObject().activeSelf());
}

TEST_F(EditBarsTest, FinishingADeckLeavesTheScreenWhenItCameToEditElseShowsTheList) {
    init();
    bars->showBar<EditDeckUI>();
    EXPECT_FALSE(bars->finishEditDeck(false));
    EXPECT_EQ(bars->getCurrentBar(), decks);
    EXPECT_EQ(exits, 0);
    // The deck list is the current bar by now, which shows that the result depends on the argument
    // and the flag, not on the bar on screen.
    EXPECT_TRUE(bars->finishEditDeck(true));
    EXPECT_EQ(exits, 1);
    // The flag stays set once given and would turn the first call's result around, so this case
    // comes last.
    bars->setEnterToEdit();
    EXPECT_TRUE(bars->finishEditDeck(false));
    EXPECT_EQ(exits, 2);
}

}  // namespace
}  // namespace qm
