/*
 * Drives the title inside a whole deck editor with typed text and key presses, then checks the
 * deck's name, the shown text, the book's arrow keys and the edit sound. The later tests follow
 * the name into a save and check when the editor lets the app quit. The fixture opens the editor
 * on a deck named "Alpha", and its frame and time helpers let deferred work run before results are
 * read.
 */
#include "collection/view/deck_editor/edit_deck_title_ui.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "collection/model/deck_for_edit.h"
#include "collection/view/edit_deck_test_fixture.h"
#include "collection/view/edit_deck_ui.h"
#include "collection/view/navigation_book.h"
#include "engine/engine.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace qm {
namespace {

using testing::EditDeckTest;

class EditDeckTitleTest : public EditDeckTest {
  protected:
    // Reads the flag that the title's enableInputBook is expected to change. Without a book the
    // result is false, so a check for true also proves that a book exists.
    static bool arrowKeysOn() {
        NavigationBook* navigation = NavigationBook::instance.get();
        return navigation && navigation->enableClickNext;
    }
    // Counts over the whole list of played sounds, so a test that loops has to compare with an
    // earlier count.
    static std::size_t editSounds() {
        std::size_t n = 0;
        for (const auto& s : sounds())
            n += s == "ui_gen_edit_text:UI_GAME";
        return n;
    }
};

TEST_F(EditDeckTitleTest, ASubmittedNameIsTrimmedAndABlankOneIsRefused) {
    struct Case {
        const char* name;
        std::string typed;
        std::string stored;  // the deck's name afterwards
        bool accepted;
    };
    const std::string longName(1000, 'n');
    const Case cases[] = {
        {.name = "blanks around are cut", .typed = "  Dragons \t", .stored = "Dragons",
         .accepted = true},
        {.name = "blanks only restore the name", .typed = "   ", .stored = "Alpha",
         .accepted = false},
        {.name = "an empty text restores the name", .typed = "", .stored = "Alpha",
         .accepted = false},
        {.name = "a long name is kept whole", .typed = longName, .stored = longName,
         .accepted = true},
        {.name = "tags are plain text", .typed = "<b>Bold</b>", .stored = "<b>Bold</b>",
         .accepted = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh editor: after an accepted name such as "Dragons", the next edit
        // would no longer start from "Alpha".
        EditDeckUI* editor = freshEditor({{"bolt", 1}});
        ASSERT_NE(editor, nullptr);
        EditDeckTitleUI* title = editor->_title.get();
        ASSERT_NE(title, nullptr);
        // Sounds add up over the cases, so only the difference belongs to this one.
        const std::size_t soundsBefore = editSounds();
        title->startEdit();
        frame();
        engine::InputField* input = title->_inputTitle.get();
        ASSERT_TRUE(input->gameObject().activeInHierarchy());
        EXPECT_EQ(input->text(), "Alpha") << "the edit starts from the name";
        EXPECT_FALSE(arrowKeysOn()) << "typing turns no pages";
        input->setText(c.typed);
        // Return brings both the submit and the end of the edit, so the checks below see the work
        // of both. For a blank text it is the end of the edit that puts "Alpha" back in the
        // placeholder.
        pressKey(engine::KeyCode::Return);
        EXPECT_EQ(editor->deck->name, c.stored);
        EXPECT_EQ(editSounds() - soundsBefore, c.accepted ? 1u : 0u);
        EXPECT_EQ(title->_placeholderText->text(), c.stored);
        // With rich text on, "<b>Bold</b>" would be read as markup and not shown as typed.
        EXPECT_FALSE(title->_placeholderText->supportRichText());
        EXPECT_TRUE(arrowKeysOn()) << "the edit is over";
        EXPECT_FALSE(input->gameObject().activeSelf());
        EXPECT_TRUE(title->_editButton->activeSelf());
    }
}

TEST_F(EditDeckTitleTest, AnEditLeftWithoutSubmitKeepsTheNameAndTurnsPagesAgain) {
    EditDeckUI* editor = openEditor({{"bolt", 1}});
    ASSERT_NE(editor, nullptr);
    EditDeckTitleUI* title = editor->_title.get();
    title->startEdit();
    frame();
    title->_inputTitle->setText("Half typed");
    // Escape ends the edit without a submit, so the typed text never reaches the deck and
    // onEndEdit alone refills the placeholder.
    pressKey(engine::KeyCode::Escape);
    EXPECT_EQ(editor->deck->name, "Alpha");
    EXPECT_EQ(title->_placeholderText->text(), "Alpha");
    EXPECT_TRUE(arrowKeysOn());
    EXPECT_EQ(editSounds(), 0u);
}

TEST_F(EditDeckTitleTest, ALongNameShrinksToFitWholeInTheTitle) {
    EditDeckUI* editor = openEditor({{"bolt", 1}});
    ASSERT_NE(editor, nullptr);
    engine::Text* shown = editor->_title.get()->_placeholderText.get();
    ASSERT_NE(shown, nullptr);
    shown->setText("Vessa, Hollow Queen of Night");
    // Each line covers the glyphs from firstGlyph up to, but not including, glyphEnd. The sum
    // reaches the name's 28 characters, spaces included, only if no line lost any.
    const std::size_t glyphsLaidOut = [&] {
        std::size_t n = 0;
        for (const auto& line : shown->lines())
            n += line.glyphEnd - line.firstGlyph;
        return n;
    }();
    EXPECT_EQ(glyphsLaidOut, std::string("Vessa, Hollow Queen of Night").size()) << "no word truncated";
    // A name that fits is drawn at 30, so the long one must come out smaller. The short name set
    // afterwards proves that the shrinking does not stick.
    EXPECT_LT(shown->layout().usedFontSize(), 30);
    shown->setText("Alpha");
    EXPECT_EQ(shown->layout().usedFontSize(), 30);
}

TEST_F(EditDeckTitleTest, ANewDeckStartsItsNameEditOnceAndTheNameIsSavedWithTheDeck) {
    EditDeckUI* editor = openEditor({{"bolt", 1}}, true);
    ASSERT_NE(editor, nullptr);
    frame();
    EditDeckTitleUI* title = editor->_title.get();
    EXPECT_TRUE(title->isEditing());
    EXPECT_TRUE(editor->deck->askedForEditName);
    title->_inputTitle->setText("Fresh");
    pressKey(engine::KeyCode::Return);
    EXPECT_FALSE(title->isEditing());

    // Setting the same deck again repeats the editor's setup; askedForEditName, already true, has
    // to keep a second edit from starting.
    editor->setDeck(editor->deck);
    frame();
    EXPECT_FALSE(title->isEditing()) << "asked once per deck";

    editor->clickNoFinishDeck();
    advance(0.2);
    EXPECT_EQ(sentNamed("NewDeck").size(), 1u);
    EXPECT_EQ(editor->deck->getDeck()->getName(), "Fresh") << "the save carries the name";
}

TEST_F(EditDeckTitleTest, QuittingIsRefusedWhileANewDecksFirstSaveIsOnItsWay) {
    EditDeckUI* editor = openEditor(fullDeck(), true);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->canQuitGame()) << "card mode lets the app quit";
    // The save's request stays unanswered until answerAll, and the quit has to be refused within
    // that span.
    editor->onClickDone();
    frame();
    ASSERT_EQ(sentNamed("NewDeck").size(), 1u);
    EXPECT_TRUE(editor->_loading->activeSelf());
    EXPECT_FALSE(world.engine.requestQuit());
    EXPECT_FALSE(engine::Application::isQuitting());
    answerAll();
    // No second requestQuit is made, so isQuitting can turn true here only through the request
    // refused above.
    frames(3);
    EXPECT_TRUE(engine::Application::isQuitting()) << "the refused quit runs once saved";
}

TEST_F(EditDeckTitleTest, LeavingByBackDropsTheQuitCheck) {
    EditDeckUI* editor = openEditor(fullDeck(), true);
    ASSERT_NE(editor, nullptr);
    // Comparing with the count before leaving keeps the test valid however many other quit checks
    // are registered; exactly one must go.
    const std::size_t checks = world.engine.quitCheckCount();
    EXPECT_GE(checks, 1u);
    editor->onClickBack();
    frame();
    EXPECT_EQ(world.engine.quitCheckCount(), checks - 1);
    EXPECT_TRUE(world.engine.requestQuit());
}

}  // namespace
}  // namespace qm
