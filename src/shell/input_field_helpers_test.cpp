// The menu screens' field and pointer helpers.
#include <gtest/gtest.h>

#include "core/services/notification_manager.h"
#include "engine/ui/input_field.h"
#include "shell/disable_ui_on_event.h"
#include "shell/input_field_mobile.h"
#include "shell/input_helper.h"
#include "shell/input_mobile_navigation.h"
#include "shell/input_open_pack.h"
#include "shell/numeric_input_field.h"
#include "shell/shell_test_fixture.h"
#include "shell/user_name_input_validator.h"

namespace qm {
namespace {

class FieldHelpersTest : public testing::ShellTest {};

// An account screen that notes which field asked to move on.
class RecordingNavigation : public MobileFieldNavigation {
  public:
    // Notes the field's name instead of moving the focus, so the size of moves is the number of
    // times a move was asked for.
    void nextFieldOnMobile(engine::InputField& from) override { moves.push_back(from.name()); }
    std::vector<std::string> moves;
};

TEST_F(FieldHelpersTest, SubmittingMovesOnOnlyOnAPhoneAndOnlyAfterAChange) {
    struct Case {
        const char* name;
        platform::RuntimePlatform device;
        bool typeFirst;
        std::size_t moves;
    };
    const Case cases[] = {
        {"a phone after typing", platform::RuntimePlatform::Android, true, 1},
        {"a phone without typing", platform::RuntimePlatform::Android, false, 0},
        {"a desktop after typing", platform::RuntimePlatform::WindowsPlayer, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDevice(c.device);
        auto* screen = engine::GameObject::create("Account", world.canvas);
        // Sits on the parent of the field, where InputFieldMobile looks for its navigation when it
        // starts.
        auto* navigation = screen->addComponent<RecordingNavigation>();
        auto* field = engine::UiFactory::inputField("Mail", screen, "");
        auto* mobile = field->gameObject().addComponent<InputFieldMobile>();
        // Runs start, which finds the navigation and the field and adds the listeners. Text typed
        // before this step would not count as a change.
        world.driver.step();
        EXPECT_EQ(mobile->_accountController, navigation);
        EXPECT_EQ(mobile->inputField, field);
        field->activateInputField();
        if (c.typeFirst)
            world.driver.type("a@b");
        // On the phone after typing, the submit finds the change flag set, clears it and moves on
        // once. The end of edit then finds it clear, so moves stays at 1. Without typing the flag
        // was never set, and on the desktop the device check stops both.
        world.driver.key(engine::KeyCode::Return);  // submit, then end of edit
        EXPECT_EQ(navigation->moves.size(), c.moves);
        mobile->submit();
        EXPECT_EQ(navigation->moves.size(), c.moves) << "no change since the last submit";
        // The next case builds a screen with the same names, so this one is removed, and the step
        // lets the removal take effect.
        engine::Object::destroy(screen);
        world.driver.step();
    }
}

TEST_F(FieldHelpersTest, AFieldWithoutAScreenToNavigateStaysAndKnowsPasswords) {
    setDevice(platform::RuntimePlatform::Android);
    auto* field = engine::UiFactory::inputField("Password", world.canvas, "");
    field->setContentType(engine::InputField::ContentType::Password);
    auto* mobile = field->gameObject().addComponent<InputFieldMobile>();
    world.driver.step();
    EXPECT_TRUE(mobile->isPassword());
    field->setText("x");
    mobile->submit();  // nothing to ask: nothing happens, nothing fails
    // submit clears the flag before it looks for a navigation, so the change counts as handled
    // even though there was no screen to ask.
    EXPECT_FALSE(mobile->_lastSubmitedValueChanged);
}

TEST_F(FieldHelpersTest, ANumberFieldStepsWithinItsLimits) {
    struct Case {
        const char* name;
        std::string text;
        bool limit = false;
        // lowest() is the most negative float. min() would be the smallest positive one and would
        // shut out 0 and every negative number.
        float min = std::numeric_limits<float>::lowest();
        float max = std::numeric_limits<float>::max();
        float step;
        std::string expected;
    };
    // With the limit on, 5 + 1 = 6 is over the maximum of 5, so the text stays "5"; with it off
    // the same step gives "6". In the last row 9 - 1 = 8 is still over the maximum, yet it is
    // taken: a decrease is not held back by Max, so a value that starts too high can come down.
    const Case cases[] = {
        {.name = "empty reads as 0", .text = "", .step = 1, .expected = "1"},
        {.name = "a text that is no number reads as 0", .text = "abc", .step = 2, .expected = "2"},
        {.name = "a fraction", .text = "1.5", .step = 1, .expected = "2.5"},
        {.name = "down", .text = "3", .step = -1, .expected = "2"},
        {.name = "no limit past the maximum", .text = "5", .max = 5, .step = 1, .expected = "6"},
        {.name = "the maximum holds", .text = "5", .limit = true, .max = 5, .step = 1,
         .expected = "5"},
        {.name = "up to the maximum is allowed", .text = "4", .limit = true, .max = 5, .step = 1,
         .expected = "5"},
        {.name = "the minimum holds", .text = "0", .limit = true, .min = 0, .step = -1,
         .expected = "0"},
        {.name = "a decrease under a maximum is fine", .text = "9", .limit = true, .max = 5,
         .step = -1, .expected = "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* field = engine::UiFactory::inputField("Amount", world.canvas, "");
        auto* numeric = field->gameObject().addComponent<NumericInputField>();
        numeric->NumericField = field;
        numeric->LimitValues = c.limit;
        numeric->Min = c.min;
        numeric->Max = c.max;
        field->setText(c.text);
        // Both methods take a positive amount and the sign of step only picks one: a step of -1
        // becomes DecreaseValue(1).
        if (c.step > 0)
            numeric->IncreaseValue(c.step);
        else
            numeric->DecreaseValue(-c.step);
        EXPECT_EQ(field->text(), c.expected);
    }
    NumericInputField empty;
    empty.IncreaseValue(1);  // no field: nothing
    EXPECT_EQ(NumericInputField().Max, std::numeric_limits<float>::max());
}

TEST_F(FieldHelpersTest, TheNameValidatorTakesEveryDecimalDigitAndNothingElse) {
    struct Case {
        const char* name;
        char32_t c;
        bool accepted;
    };
    // The accepted rows are decimal digits of several scripts. The refused ones include characters
    // that stand for a number without being decimal digits, so a test for "numeric" would be too
    // wide and a test for 0 to 9 too narrow.
    const Case cases[] = {
        {"0", U'0', true},
        {"9", U'9', true},
        {"Arabic-Indic three", U'\u0663', true},
        {"Devanagari seven", U'\u096D', true},
        {"fullwidth three", U'\uFF13', true},
        {"a letter", U'a', false},
        {"a space", U' ', false},
        {"punctuation", U'.', false},
        {"superscript two (a number, not a decimal digit)", U'\u00B2', false},
        {"Roman numeral one", U'\u2160', false},
        {"beyond Unicode", static_cast<char32_t>(0x110000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted character comes back unchanged, not turned into its ASCII digit; a refused
        // one comes back as U'\0'.
        EXPECT_EQ(UserNameInputValidator::Validate("", 0, c.c), c.accepted ? c.c : U'\0');
    }
    auto* field = engine::UiFactory::inputField("Digits", world.canvas, "");
    // The same rule, now through a real field: install hooks the validator into it, and typed text
    // goes through it character by character.
    UserNameInputValidator::install(*field);
    world.driver.step();
    world.driver.click("Canvas/Digits");
    // The bytes D9 A3 are the UTF-8 form of U+0663, the Arabic-Indic three. The letter and the
    // space are dropped and three digits remain.
    world.driver.type("1a\xD9\xA3 2");
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, \xA32 would be read as one value.
    EXPECT_EQ(field->text(), "1\xD9\xA3" "2");
}

TEST_F(FieldHelpersTest, ThePackScreenKnowsAPressThatBeganOnACard) {
    // A box of 1920 by 1080 centred on (960, 540) covers x from 0 to 1920 and y from 0 to 1080, so
    // the press at (500, 500) lands on it.
    auto* image = world.box("Background", {960.f, 540.f}, {1920.f, 1080.f});
    image->gameObject().addComponent<InputOpenPack>();
    // Both flags are static and outlive a screen. They are set here to stand for leftovers, which
    // the component has to clear when it starts.
    InputOpenPack::pressedMouse = true;
    InputOpenPack::overCardOnLastClick = true;
    world.driver.step();
    EXPECT_FALSE(InputOpenPack::pressedMouse) << "cleared before the first frame";
    EXPECT_FALSE(InputOpenPack::overCardOnLastClick);
    world.driver.moveTo({500.f, 500.f});
    world.driver.press();
    EXPECT_TRUE(InputOpenPack::pressedMouse);
    InputOpenPack::overCardOnLastClick = true;  // a card back saw the press go by
    // The release clears both flags, so a card noted during one press does not count for the next.
    world.driver.release();
    EXPECT_FALSE(InputOpenPack::pressedMouse);
    EXPECT_FALSE(InputOpenPack::overCardOnLastClick);
}

TEST_F(FieldHelpersTest, ReturnOnAnActiveFieldFocusesTheNextOne) {
    auto* first = engine::UiFactory::inputField("First", world.canvas, "");
    auto* second = engine::UiFactory::inputField("Second", world.canvas, "");
    auto* navigation = first->gameObject().addComponent<InputMobileNavigation>();
    navigation->nextImput = second;
    world.driver.step();
    EXPECT_EQ(navigation->input, first);
    world.driver.key(engine::KeyCode::Return);
    EXPECT_TRUE(second->isFocused());
    // Takes the focus away first; otherwise the last check would see the focus left by the first
    // Return and could not tell whether a second move took place.
    second->deactivateInputField();
    first->gameObject().setActive(false);
    world.driver.key(engine::KeyCode::Return);
    EXPECT_FALSE(second->isFocused()) << "an inactive field moves nothing on";
}

TEST_F(FieldHelpersTest, TheTouchesAreANewListInTheEnginesOrder) {
    EXPECT_TRUE(InputHelper::GetTouches().empty());
    // Finger 3 goes down before finger 1, so a list sorted by id would begin with 1. The last
    // check expects 3 at the front.
    world.driver.touchDown(3, {10.f, 20.f});
    world.engine.pointer().touchDown(1, {30.f, 40.f});
    world.driver.step();
    const auto touches = InputHelper::GetTouches();
    // The loop indexes both lists with the same i, so the test stops here if their sizes differ.
    ASSERT_EQ(touches.size(), engine::Input::touches().size());
    for (std::size_t i = 0; i < touches.size(); ++i)
        EXPECT_EQ(touches[i].fingerId, engine::Input::touches()[i].fingerId);
    EXPECT_EQ(touches[0].fingerId, 3);
}

TEST_F(FieldHelpersTest, DisableUiFlipsItsObjectOnEachEvent) {
    auto* object = engine::GameObject::create("Panel");
    object->addComponent<DisableUIOnEvent>();
    // Each post flips the active state: the first hides the panel, the second shows it again. The
    // second works only because hiding the object does not end its listening.
    NotificationManager::post(NotificationManager::DISABLE_UI);
    EXPECT_FALSE(object->activeSelf());
    NotificationManager::post(NotificationManager::DISABLE_UI);
    EXPECT_TRUE(object->activeSelf()) << "it listens while inactive too";
    engine::Object::destroy(object);
    world.driver.step();
    // Passes if nothing fails: the listener must have been removed along with its object, or this
    // post would reach a component that is gone.
    NotificationManager::post(NotificationManager::DISABLE_UI);  // no one listens any more
}

}  // namespace
}  // namespace qm
