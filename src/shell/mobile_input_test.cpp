// The phone helpers: keyboard slide, capitals, long press, sleep switch, subtitles, the
// wandering figure.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/image.h"
#include "shell/alien_move.h"
#include "shell/caps_input.h"
#include "shell/input_field_mobile.h"
#include "shell/long_tap_input.h"
#include "shell/shell_test_fixture.h"
#include "shell/sleep_manager.h"
#include "shell/slide_on_open_keyboard.h"
#include "shell/submit_input_field_mobile.h"
#include "shell/subtitle.h"

namespace qm {
namespace {

using engine::Vector2;
using engine::Vector3;
using platform::SoftKeyboard;

class MobileInputTest : public testing::ShellTest {};

// Runs the slide on a panel of 1920 by 1080 with a low field A and a higher field B. The tests
// change the keyboard or the focus and then step a frame, since the slide reacts when a frame
// runs.
class KeyboardSlideTest : public MobileInputTest {
  protected:
    void SetUp() override {
        MobileInputTest::SetUp();
        // The camera maps world units one to one onto screen pixels.
        engine::Camera::main().setOrthographicSize(540.f);
        engine::Camera::main().setPosition({960.f, 540.f, -10.f});
        auto* panelImage = world.box("Panel", {0.f, 0.f}, {1920.f, 1080.f});
        panel = &panelImage->rectTransform();
        slide = panelImage->gameObject().addComponent<SlideOnOpenKeyboard>();
        // Field A spans y 260..340 from the bottom: top 740, height 80 from the top.
        fieldA = world.box("A", {500.f, 300.f}, {400.f, 80.f})->gameObject().addComponent<InputFieldMobile>();
        fieldB = world.box("B", {500.f, 700.f}, {400.f, 80.f})->gameObject().addComponent<InputFieldMobile>();
        world.driver.step();
    }
    // The two heights add up to what covers the screen: the defaults make 400 + 100 = 500.
    void keyboard(bool visible, int height = 400, int input = 100) {
        SoftKeyboard::set({.visible = visible, .keyboardHeight = height, .inputHeight = input});
    }
    float panelY() const { return panel->anchoredPosition().y; }

    engine::RectTransform* panel = nullptr;
    SlideOnOpenKeyboard* slide = nullptr;
    InputFieldMobile* fieldA = nullptr;
    InputFieldMobile* fieldB = nullptr;
};

// Sliding is driven by a change of keyboard height, not of focus: the second field leaves the
// panel where it is, and the new height then moves it for that field.
TEST_F(KeyboardSlideTest, ThePanelRisesByTheKeyboardPartCoveringTheField) {
    // The rectangle counts y from the top of the screen: 1080 - 340 = 740. Its x is the left edge,
    // 500 - 400 / 2 = 300.
    const engine::Rect onScreen = SlideOnOpenKeyboard::GetScreenRect(fieldA->gameObject().rectTransform()[0]);
    EXPECT_FLOAT_EQ(onScreen.y, 740.f);
    EXPECT_FLOAT_EQ(onScreen.height, 80.f);
    EXPECT_FLOAT_EQ(onScreen.x, 300.f);
    EXPECT_FLOAT_EQ(onScreen.width, 400.f);

    keyboard(true);
    // With 60 added below the field, 1080 - 880 = 200 pixels stay free under it, so a keyboard of
    // 500 overlaps by 300 and the panel rises by that much.
    slide->inputFocus = fieldA;
    world.driver.step();
    // k = 500, H = 1080, y + h + 60 = 880: (500 - 200) / 1080 * 1080.
    EXPECT_FLOAT_EQ(panelY(), 300.f);
    EXPECT_FLOAT_EQ(slide->_currentkeyboardHeight, 500.f);
    EXPECT_NEAR(SlideOnOpenKeyboard::GetKeyboardHeightRatio(true), 500.f / 1080.f, 1e-6);

    slide->inputFocus = fieldB;
    world.driver.step();
    EXPECT_FLOAT_EQ(panelY(), 300.f) << "another field, the same keyboard: the panel stays";

    // The total drops to 200 + 100 = 300, which is a new height and so moves the panel again. The
    // result may be negative: it is not held at 0.
    keyboard(true, 200, 100);
    world.driver.step();
    // Field B: top 1080 - 740 = 340, y + h + 60 = 480: (300 - 600) / 1080 * 1080 moves down.
    EXPECT_FLOAT_EQ(panelY(), -300.f);
}

// Closing has to forget both the focus and the remembered height. If 500 stayed remembered,
// reopening at 500 would count as no change and the panel would stay down.
TEST_F(KeyboardSlideTest, ClosingTheKeyboardPutsThePanelBackAndOpeningAgainSlidesAgain) {
    keyboard(true);
    slide->inputFocus = fieldA;
    world.driver.step();
    ASSERT_FLOAT_EQ(panelY(), 300.f);
    keyboard(false);
    world.driver.step();
    EXPECT_FLOAT_EQ(panelY(), 0.f);
    EXPECT_EQ(slide->inputFocus.get(), nullptr);
    EXPECT_FLOAT_EQ(slide->_currentkeyboardHeight, 0.f);
    keyboard(true);
    world.driver.step();
    EXPECT_FLOAT_EQ(panelY(), 0.f) << "no field has the focus yet";
    slide->inputFocus = fieldA;
    world.driver.step();
    EXPECT_FLOAT_EQ(panelY(), 300.f) << "the same height slides up again";
}

TEST_F(KeyboardSlideTest, AFieldBeingEditedOnAPhoneTakesTheFocusItself) {
    auto* field = engine::UiFactory::inputField("Name", &panel->gameObject(), "");
    auto* mobile = field->gameObject().addComponent<InputFieldMobile>();
    world.driver.step();
    field->activateInputField();
    world.driver.step();
    keyboard(true);
    world.driver.step();
    EXPECT_EQ(slide->inputFocus.get(), nullptr) << "a desktop never does";
    // The field is being edited and the keyboard is up before the device changes, so the platform
    // is the only difference between the two checks.
    setDevice(platform::RuntimePlatform::Android);
    world.driver.step();
    EXPECT_EQ(slide->inputFocus.get(), mobile);
}

TEST_F(MobileInputTest, ACapitalsFieldWritesWhatIsTypedInCapitals) {
    auto* field = engine::UiFactory::inputField("Code", world.canvas, "");
    auto* caps = field->gameObject().addComponent<CapsInput>();
    int changes = 0;
    field->onValueChanged.addListener([&](const std::string&) { ++changes; });
    world.driver.step();
    world.driver.click("Canvas/Code");
    // The last two bytes are é in UTF-8, so three characters are typed, and É comes back as C3 89.
    // A conversion of ASCII letters alone would miss it.
    world.driver.type("ab\xC3\xA9");
    EXPECT_EQ(field->text(), "AB\xC3\x89");
    EXPECT_EQ(caps->text, "AB\xC3\x89");
    // Three typed changes, each followed by one write-back; the write-back's own change stops.
    EXPECT_EQ(changes, 6);
    field->setText("OK1");
    EXPECT_EQ(field->text(), "OK1");
}

TEST_F(MobileInputTest, ALongPressFiresEveryFrameFromItsHoldTimeUntilLifted) {
    auto* tap = engine::GameObject::create("Tap")->addComponent<LongTapInput>();
    tap->holdTime = 0.75f;  // three frames of 0.25 s
    std::vector<float> fired;
    tap->_notifyOnTap = [&] { fired.push_back(tap->acumTime); };
    world.driver.step();
    EXPECT_TRUE(fired.empty()) << "no touch, no count";
    world.driver.touchDown(0, {100.f, 100.f});  // each driver call is one frame
    world.driver.step();
    EXPECT_TRUE(fired.empty());
    world.driver.step(2);
    // The touch frame counts 0.25 and the next step 0.5, then come 0.75 and 1.0. Reaching holdTime
    // exactly is enough to fire, and multiples of 0.25 are exact in a float, so equality holds.
    EXPECT_EQ(fired, (std::vector<float>{0.75f, 1.0f}));
    world.driver.touchUp(0);
    EXPECT_EQ(fired.back(), 1.25f) << "the frame the finger lifts still counts";
    EXPECT_FLOAT_EQ(tap->acumTime, 0.f);
    world.driver.step();
    // The new press reaches 0.25 + 0.25 = 0.5, short of 0.75, so the number of calls stays at 3.
    world.driver.touchDown(0, {100.f, 100.f});
    world.driver.step();
    EXPECT_EQ(fired.size(), 3u) << "the count started again";
    EXPECT_EQ(LongTapInput().holdTime, 0.8f);
}

TEST_F(MobileInputTest, TheSleepSwitchKeepsAndRestoresTheTimeout) {
    SleepManager::restoreSleepTimeOut();
    EXPECT_EQ(engine::Screen::sleepTimeout(), 0) << "nothing kept: 0";
    engine::Screen::setSleepTimeout(30);
    SleepManager::stopSleepTimeout();
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
    // The second stop finds kNeverSleep as the current timeout; keeping that would lose the 30 and
    // leave nothing real to restore.
    SleepManager::stopSleepTimeout();
    EXPECT_EQ(SleepManager::sleepMode(), 30) << "never-sleep is not kept over the real value";
    SleepManager::restoreSleepTimeOut();
    EXPECT_EQ(engine::Screen::sleepTimeout(), 30);
}

// Three frames pass without a call: the component does not raise the event on its own.
TEST_F(MobileInputTest, TheKeyboardDoneEventIsTheFieldsUsersToRaise) {
    auto* field = engine::GameObject::create("Field")->addComponent<SubmitInputFieldMobile>();
    int done = 0;
    field->onKeyboardDone().addListener([&] { ++done; });
    world.driver.step(3);
    EXPECT_EQ(done, 0);
    field->onKeyboardDone().invoke();
    EXPECT_EQ(done, 1);
}

// The start is inclusive and the end exclusive: at 2.0 the second line has taken over from the
// first, and at 4.0 nothing is shown until the third starts at 5.5.
TEST_F(MobileInputTest, SubtitlesShowFromTheirStartUntilTheirEnd) {
    auto line = [](std::string start, std::string end, std::string key) {
        auto s = std::make_shared<Subtitle>();
        s->start = std::move(start);
        s->end = std::move(end);
        s->textKey = std::move(key);
        return s;
    };
    DataStore::session().UpdateOrAddData(std::make_shared<JsonList<Subtitle>>(JsonList<Subtitle>{
        line("00:00:00", "00:00:02", "first"), line("00:00:02", "00:00:04", "second"),
        line("later", "00:00:09", "broken"), line("00:00:05.500", "00:00:06", "third")}));
    struct Case {
        double time;
        const char* key;  // null: none
    };
    const Case cases[] = {{0.0, "first"},  {1.999, "first"}, {2.0, "second"}, {3.5, "second"},
                          {4.0, nullptr},  {5.0, nullptr},   {5.5, "third"},  {6.0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const auto shown = Subtitle::getSubtitleTime(c.time);
        EXPECT_EQ(shown ? shown->textKey : std::string("none"), c.key ? c.key : "none");
    }
    std::size_t warnings = 0;
    // Eight lookups ran, yet the unreadable start may be logged just once. Each matching line adds
    // true, that is 1.
    for (const auto& l : log.lines())
        warnings += l.find("'later' is not a time span") != std::string::npos;
    EXPECT_EQ(warnings, 1u) << "one warning for the record, however often it is read";
}

// Simulates 600 frames of 0.1 s, 60 s in all. A walk lasts at most about 5 s and a pause about 2
// s, so some 8 rounds fit even at their longest, and asking for 5 walks leaves room.
TEST_F(MobileInputTest, TheFigureWandersInsideItsBoxFacingWhereItWalks) {
    auto* object = engine::GameObject::create("Alien");
    object->transform().setPosition({5.f, 5.f, 0.f});
    auto controller = std::make_shared<engine::anim::AnimatorController>();
    controller->parameters.push_back({.name = "IsWalking", .type = engine::anim::ParameterType::Bool});
    auto* animator = object->addComponent<engine::anim::Animator>(controller);
    auto* alien = object->addComponent<AlienMove>();
    alien->m_TopLeftBound = {0.f, 10.f, 0.f};
    alien->m_BottomRightBound = {10.f, 0.f, 0.f};
    alien->m_Animator = animator;
    alien->m_MinWaitTime = 1.f;  // walks apart, so each one can be timed
    const double dt = 0.1;
    Vector3 last = object->transform().position();
    int walks = 0;
    double walking = 0;
    std::vector<double> walkTimes;
    for (int i = 0; i < 600; ++i) {
        world.engine.step(dt);
        const Vector3 now = object->transform().position();
        ASSERT_GE(now.x, -1e-4f);
        ASSERT_LE(now.x, 10.f + 1e-4f);
        ASSERT_GE(now.y, -1e-4f);
        ASSERT_LE(now.y, 10.f + 1e-4f);
        const float dx = now.x - last.x;
        // A frame without sideways movement says nothing about direction, so the facing is checked
        // just when x changes; -1 mirrors the figure to the left.
        if (std::abs(dx) > 1e-5f) {
            EXPECT_EQ(object->transform().localScale().x, dx < 0 ? -1.f : 1.f) << "frame " << i;
        }
        if (animator->getBool("IsWalking")) {
            // Time is counted in whole frames and closed at the first frame that is not walking. A
            // walk still running when the loop ends is left out, since its full length is unknown.
            walking += dt;
        } else if (walking > 0) {
            walkTimes.push_back(walking);
            walking = 0;
            ++walks;
        }
        last = now;
    }
    EXPECT_GE(walks, 5);
    for (double t : walkTimes) {
        EXPECT_GE(t, 2.0 - 1e-6);
        // The upper limit allows one extra frame, since a walk can end only at a frame step; 1e-6
        // absorbs the rounding of the summed 0.1.
        EXPECT_LE(t, 5.0 + dt + 1e-6);
    }
    const AlienMove defaults;
    EXPECT_EQ(defaults.m_MinMoveTime, 2.f);
    EXPECT_EQ(defaults.m_MaxMoveTime, 5.f);
    EXPECT_EQ(defaults.m_MinWaitTime, 0.f);
    EXPECT_EQ(defaults.m_MaxWaitTime, 2.f);
}

}  // namespace
}  // namespace qm
