// Editing a text field by keys and typed text.
#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_world.h"

namespace qm::engine {
namespace {

using testing::Journal;
using testing::UiWorld;

// One step of a case: a key when key is set, otherwise the typed text. With both set, the key wins
// and the text is not sent.
struct Edit {
    std::string typed;
    KeyCode key = KeyCode::None;
};

TEST(InputField, EditsByKeysAndTypedText) {
    // Fields left out keep these defaults: standard content and no limit. text is the stored
    // string and shown is what the text component displays; they differ only in the password case.
    struct Case {
        const char* name;
        InputField::ContentType type = InputField::ContentType::Standard;
        int limit = 0;
        std::vector<Edit> edits;
        std::string text;
        std::string shown;
    };
    // Non-ASCII text is written as UTF-8 bytes. \xC3\xA9 is é, two bytes but one code point, so
    // with a limit of 3 four of them leave three, which is six bytes; a limit counted in bytes
    // would fail here.
    const Case cases[] = {
        {.name = "backspace removes one code point",
         .edits = {{"h\xC3\xA9llo"}, {"", KeyCode::Backspace}},
         .text = "h\xC3\xA9ll",
         .shown = "h\xC3\xA9ll"},
        {.name = "the limit counts code points",
         .limit = 3,
         .edits = {{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}},
         .text = "\xC3\xA9\xC3\xA9\xC3\xA9",
         .shown = "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {.name = "a password shows one star per code point",
         .type = InputField::ContentType::Password,
         .edits = {{"p\xC3\xA4ss"}},
         .text = "p\xC3\xA4ss",
         .shown = "****"},
        {.name = "digits only",
         .type = InputField::ContentType::IntegerNumber,
         .edits = {{"1a2"}},
         .text = "12",
         .shown = "12"},
        {.name = "a minus sign only first",
         .type = InputField::ContentType::IntegerNumber,
         .edits = {{"-1-2"}},
         .text = "-12",
         .shown = "-12"},
        {.name = "one decimal point",
         .type = InputField::ContentType::DecimalNumber,
         .edits = {{"1.2.3"}},
         .text = "1.23",
         .shown = "1.23"},
        {.name = "the caret moves",
         .edits = {{"ac"}, {"", KeyCode::LeftArrow}, {"b"}, {"", KeyCode::End}, {"d"}},
         .text = "abcd",
         .shown = "abcd"},
        {.name = "delete after the caret",
         .edits = {{"abc"}, {"", KeyCode::Home}, {"", KeyCode::Delete}},
         .text = "bc",
         .shown = "bc"},
        {.name = "invalid UTF-8 types a replacement",
         .edits = {{"a\xFF"}},
         .text = "a\xEF\xBF\xBD",
         .shown = "a\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own, so no text, focus or caret carries over.
        UiWorld w;
        InputField* f = UiFactory::inputField("Name", w.canvas, "Enter name...");
        f->setContentType(c.type);
        f->characterLimit = c.limit;
        w.driver.step();
        w.driver.click("Canvas/Name");
        // Stops the test here if the click did not focus the field, since the keys below would
        // then change nothing.
        ASSERT_TRUE(f->isFocused());
        for (const Edit& e : c.edits) {
            if (e.key != KeyCode::None)
                w.driver.key(e.key);
            else
                w.driver.type(e.typed);
        }
        EXPECT_EQ(f->text(), c.text);
        EXPECT_EQ(f->textComponent->text(), c.shown);
    }
}

TEST(InputField, ReturnSubmitsThenEndsTheEdit) {
    UiWorld w;
    InputField* f = UiFactory::inputField("Name", w.canvas, "Enter name...");
    Journal j;
    f->onSubmit.addListener([&](const std::string& t) { j.push_back("submit " + t); });
    f->onEndEdit.addListener([&](const std::string& t) { j.push_back("end " + t); });
    // All three events write into one journal, so the comparison below checks their order relative
    // to each other as well as their text.
    f->onValueChanged.addListener([&](const std::string& t) { j.push_back("value " + t); });
    w.driver.step();
    // The text is still empty, so the placeholder is active and the search finds it; typing
    // deactivates it and the same search gives null.
    EXPECT_TRUE(w.engine.findObject("Canvas/Name/Placeholder") != nullptr);
    w.driver.click("Canvas/Name");
    w.driver.type("ab");
    EXPECT_EQ(w.engine.findObject("Canvas/Name/Placeholder"), nullptr)
        << "hidden once there is text";
    w.driver.key(KeyCode::Return);
    // Typing raises onValueChanged once per character. Return changes no text, so no further value
    // entry stands before the submit.
    EXPECT_EQ(j, (Journal{"value a", "value ab", "submit ab", "end ab"}));
    EXPECT_FALSE(f->isFocused());
    w.driver.type("c");
    EXPECT_EQ(f->text(), "ab") << "no typing once the edit ended";
}

TEST(InputField, ItsOwnCheckSeesEachCharacterAfterTheValidation) {
    UiWorld w;
    InputField* f = UiFactory::inputField("Name", w.canvas, "");
    f->setContentType(InputField::ContentType::Alphanumeric);
    std::vector<std::size_t> carets;
    f->onValidateInput = [&](std::string_view, std::size_t caret, char32_t c) -> char32_t {
        carets.push_back(caret);
        return c == U'x' ? 0 : (c == U'a' ? U'A' : c);
    };
    w.driver.step();
    w.driver.click("Canvas/Name");
    w.driver.type("a-xb");
    EXPECT_EQ(f->text(), "Ab") << "'-' never reaches the check, 'x' is refused, 'a' replaced";
    // 'a' arrives at caret 0. '-' is refused earlier and leaves no entry; 'x' arrives at 1 and
    // adds nothing, so 'b' arrives at 1 too.
    EXPECT_EQ(carets, (std::vector<std::size_t>{0, 1, 1}));
}

TEST(InputField, EscapePutsTheTextBack) {
    UiWorld w;
    InputField* f = UiFactory::inputField("Name", w.canvas, "");
    // Set before the click, because the text Escape restores is saved when the field gains the
    // focus. Typing then makes it "older".
    f->setText("old");
    w.driver.step();
    w.driver.click("Canvas/Name");
    w.driver.type("er");
    w.driver.key(KeyCode::Escape);
    EXPECT_EQ(f->text(), "old");
    EXPECT_FALSE(f->isFocused());
}

TEST(InputField, AClickMovesTheFocusBetweenFields) {
    UiWorld w;
    InputField* a = UiFactory::inputField("A", w.canvas, "");
    InputField* b = UiFactory::inputField("B", w.canvas, "");
    // Places the two fields apart vertically, so that each click hits only the field it names.
    UiFactory::place(a->gameObject(), {0, 100}, {160, 30});
    UiFactory::place(b->gameObject(), {0, -100}, {160, 30});
    w.driver.step();
    w.driver.click("Canvas/A");
    w.driver.click("Canvas/B");
    EXPECT_FALSE(a->isFocused());
    EXPECT_TRUE(b->isFocused());
    // Only the focused field applies key events, so the character goes to b alone.
    w.driver.type("x");
    EXPECT_EQ(a->text(), "");
    EXPECT_EQ(b->text(), "x");
}

}  // namespace
}  // namespace qm::engine
