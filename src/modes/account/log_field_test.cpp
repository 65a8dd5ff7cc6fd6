// The account fields' rules and how a field shows them.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "modes/account/account_test_fixture.h"

namespace qm {
namespace {

using Kind = LogField::type;

// Runs ruleError directly on a kind and a text, with no screen involved. Several rows would break
// more than one rule and so fix the order of the tests as well as the rules.
TEST(LogFieldRules, TheFirstFailingTestOfTheKindNamesTheError) {
    struct Case {
        const char* name;
        Kind kind;
        std::string text;
        std::optional<std::string> error;
    };
    // Made of plain letters, so that length is the one test it can fail.
    const std::string longText(10000, 'a');
    // Names pass from four to fifteen units, and the rows with three and sixteen letters sit just
    // outside. Two emoji make four units, so they get past the length test and fail on their
    // characters; "a" plus one emoji makes three and stops at the length.
    const Case cases[] = {
        {"an empty field names its kind", Kind::PasswordVerify, "", "error_log_missing_passwordverify"},
        {"an empty e-mail", Kind::Email, "", "error_log_missing_email"},
        {"three letters are too short", Kind::UserName, "abc", "error_log_username_to_short"},
        {"sixteen are too long", Kind::UserName, "abcdefghijklmnop", "error_log_username_to_long"},
        {"fifteen pass", Kind::UserName, "abcdefghijklmno", std::nullopt},
        {"a blank inside is special", Kind::UserName, "ab cd", "error_log_username_special_character"},
        {"a blank at the end is special", Kind::UserName, "abcd ", "error_log_username_special_character"},
        {"an accented letter is special", Kind::UserName, "caf\u00e9s", "error_log_username_special_character"},
        {"an emoji counts two units", Kind::UserName, "\U0001F600\U0001F600", "error_log_username_special_character"},
        {"one emoji is two units: too short", Kind::UserName, "a\U0001F600", "error_log_username_to_short"},
        {"right-to-left letters are special", Kind::UserName, "\u05e9\u05dc\u05d5\u05dd", "error_log_username_special_character"},
        {"10,000 characters are too long", Kind::UserName, longText, "error_log_username_to_long"},
        {"six letters and digits pass", Kind::UserName, "abc123", std::nullopt},
        {"five characters of code are short", Kind::CODE, "ABC12", "error_log_code_short"},
        {"six of code pass", Kind::CODE, "abc123", std::nullopt},
        {"a short password with a digit", Kind::Password, "abcd1", "error_log_password_short"},
        {"six letters lack a digit", Kind::PrevPassword, "abcdef", "error_log_password_number_missing"},
        {"five letters and a digit pass", Kind::Password, "abcde1", std::nullopt},
        {"another script's digit counts", Kind::Password, "abcde\u0663", std::nullopt},
        {"nothing before the at sign passes", Kind::Email, "@a.b", std::nullopt},
        {"a dot at the very end fails", Kind::Email, "a@b.", "error_log_email"},
        {"two at signs fail", Kind::Email, "a@@b.c", "error_log_email"},
        {"no dot after the at sign fails", Kind::Email, "a@bc", "error_log_email"},
        {"name, dot and suffix pass", Kind::Email, "me@mail.org", std::nullopt},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since EXPECT_EQ lets the loop go on to the others.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LogField::ruleError(c.kind, c.text), c.error);
    }
}

// Checks that stripping comes before the rule: left in place, the tab would make "ab\tcde" fail as
// a special character.
TEST(LogFieldRules, TabsAndLineBreaksAreNotPartOfTheText) {
    EXPECT_EQ(LogField::stripped("ab\tcde"), "abcde");
    EXPECT_EQ(LogField::stripped("\r\nab\n"), "ab");
    // Two letters, a tab and three more: five characters, a valid name.
    EXPECT_EQ(LogField::ruleError(Kind::UserName, LogField::stripped("ab\tcde")), std::nullopt);
    EXPECT_EQ(LogField::stripped(" a b "), " a b ") << "blanks stay";
}

// Adds helpers that read what a player would see, the hint line and the background colour, rather
// than the field's own flags.
class LogFieldScreen : public testing::AccountTest {
  protected:
    engine::GameObject* signUp() {
        engine::GameObject* view = openScreen(ViewType::SIGN_UP);
        EXPECT_NE(view, nullptr);
        return view;
    }
    // A hint that is missing or inactive gives "<hidden>", which keeps it apart from a visible
    // line with empty text.
    static std::string hint(LogField* f) {
        auto* t = f ? f->_textHint.get() : nullptr;
        return t && t->gameObject().activeInHierarchy() ? t->text() : "<hidden>";
    }
    // The error colour has green 0 and the valid colour, white, has green 1, so 0.5 separates
    // them. A missing field or background reads as not red.
    static bool red(LogField* f) {
        auto* g = f ? f->_backgroundError.get() : nullptr;
        return g && g->color().g < 0.5f;
    }
};

// Takes one field from valid to invalid, through a second failure, and back to valid, counting the
// sound on the way.
TEST_F(LogFieldScreen, AFieldTurnsRedOnceWithOneSoundAndTypingOnlyClearsTheError) {
    // The sign-in screen's e-mail field takes the focus itself: no other field is left here.
    engine::GameObject* view = openScreen(ViewType::SIGN_IN);
    LogField* email = fieldOf(view, Kind::Email);
    ASSERT_NE(email, nullptr);
    EXPECT_TRUE(email->_field->isFocused());
    EXPECT_FALSE(red(email));
    EXPECT_EQ(hint(email), "<hidden>") << "no hint key: the line hides while valid";

    // "me@mail" fails because no dot follows the at sign.
    type(view, Kind::Email, "me@mail");
    EXPECT_TRUE(red(email));
    EXPECT_EQ(hint(email), "This is not an e-mail address");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ui_login_error"), 1);

    // Still invalid: the same error, no second sound, also after another end of edit.
    type(view, Kind::Email, ".");
    // The text is now "me@mail.", whose dot at the very end fails too. The field was already shown
    // invalid, so updateIsValidImage plays nothing.
    EXPECT_EQ(hint(email), "This is not an e-mail address");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ui_login_error"), 1);

    // The first valid text clears it while typing.
    clickObject(&email->gameObject());
    driver.type("org");
    frames(1);
    EXPECT_FALSE(red(email));
    EXPECT_EQ(hint(email), "<hidden>");
    EXPECT_EQ(email->getText(), "me@mail.org");
}

// "ab" breaks the name rule from the start, but a text change leads to setIfIsValid, which shows
// no failure.
TEST_F(LogFieldScreen, TypingNeverRaisesAnErrorButLeavingTheFieldDoes) {
    engine::GameObject* view = signUp();
    LogField* name = fieldOf(view, Kind::UserName);
    ASSERT_NE(name, nullptr);
    clickObject(&name->gameObject());
    driver.type("ab");
    EXPECT_FALSE(red(name)) << "typing alone";
    // Deactivating the input ends the edit, and onEndEdit runs the check that displays its
    // failure.
    name->_field->deactivateInputField();
    frames(1);
    EXPECT_TRUE(red(name));
    EXPECT_EQ(hint(name), "Too short");
}

// The confirmation is not touched again after its mismatch; only the link from LogFieldPassword to
// its _passwordVerify can clear it.
TEST_F(LogFieldScreen, FixingThePasswordClearsTheConfirmationsMismatch) {
    engine::GameObject* view = signUp();
    LogField* verify = fieldOf(view, Kind::PasswordVerify);
    ASSERT_NE(verify, nullptr);
    type(view, Kind::Password, "Secret1");
    // "secret1" satisfies the password rule on its own, with six letters and a digit, so the
    // mismatch is the sole error.
    type(view, Kind::PasswordVerify, "secret1");
    EXPECT_TRUE(red(verify)) << "differs in case only";
    EXPECT_EQ(hint(verify), "The passwords differ");
    // The password is changed to what the confirmation holds: the mismatch goes.
    LogField* password = fieldOf(view, Kind::Password);
    // Setting the text raises the input's change event, which checks this field first and then the
    // confirmation.
    password->setText("secret1");
    frames(1);
    EXPECT_FALSE(red(verify));
    EXPECT_FALSE(red(password));
}

TEST_F(LogFieldScreen, AnEmptyFieldShowsValidWhileItsScreenLeaves) {
    engine::GameObject* view = signUp();
    LogField* email = fieldOf(view, Kind::Email);
    LogField* name = fieldOf(view, Kind::UserName);
    // An untouched empty field shows valid, so the check is called directly to turn it red with a
    // missing-entry error.
    email->updateIsValidImage();
    type(view, Kind::UserName, "ab");
    // Both fields have to be red at this point, or the e-mail's later check would pass even if
    // startExitDialog did nothing.
    ASSERT_TRUE(red(email));
    ASSERT_TRUE(red(name));
    email->startExitDialog();
    name->startExitDialog();
    EXPECT_FALSE(red(email)) << "empty: shown valid";
    EXPECT_TRUE(red(name)) << "a text keeps its error";
    // Listeners are off: typing changes nothing more.
    name->setText("abcd");
    frames(1);
    // "abcd" is a valid name of four letters, so a listener still attached would have cleared the
    // red.
    EXPECT_TRUE(red(name));
}

}  // namespace
}  // namespace qm
