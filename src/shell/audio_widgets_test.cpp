/*
 * Drives real controls with simulated pointer input and checks which clips their sound components
 * ask for. The fixture puts an audio manager in the world and gives it a fake catalogue, so a
 * sound shows up as a requested address rather than as audio. Tests attach a component, step the
 * world so that it starts, call played() to drop earlier requests, then act and compare what
 * played() returns.
 */
#include "shell/audio_widgets.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_factory.h"
#include "shell/audio_test_support.h"
#include "shell/shell_test_fixture.h"

namespace qm {
namespace {

using engine::UiFactory;
using engine::Vector2;

// The addresses carry the prefix "audio_", so a widget set to "ui_press" is expected as
// "audio_ui_press".
class AudioWidgetsTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        manager = world.engine.createObject("AudioManager")->addComponent<AudioManager>();
        // The loader's callbacks hold the address of clips, so the catalogue has to stay in place
        // for as long as the manager may call them.
        manager->setClipLoader(clips.loader());
        frame();
    }
    // The clips asked for since the last call, by catalogue address.
    std::vector<std::string> played() {
        // Requests are recorded even when they join a pending load, so two sounds of one clip
        // count as two. Clearing after the move gives the next call a list known to be empty.
        std::vector<std::string> out = std::move(clips.requests);
        clips.requests.clear();
        // Completes the waiting loads, so the next request for the same address starts a load of
        // its own.
        clips.finishLoads();
        return out;
    }
    template <class W>
    W* attach(engine::Component* control) {
        return control->gameObject().addComponent<W>();
    }
    // The driver finds the control by its object's name, which is why the loops number the names
    // they create. The object must exist, since the result is dereferenced directly.
    Vector2 at(const engine::Component* c) { return *world.driver.centreOf(c->gameObject().name()); }

    // Becomes the current audio system when the fixture is constructed, before SetUp creates the
    // manager.
    testing::AudioRig rig;
    testing::FakeClipCatalogue clips;
    AudioManager* manager = nullptr;
};

// Each case runs enter, press and release over a fresh button. A locked button expects a single
// sound, because hover and press are silent and the click plays the refusal.
TEST_F(AudioWidgetsTest, AButtonSoundsHoverPressAndClickUnlessLocked) {
    const struct Case {
        const char* name;
        bool rollOver;
        std::function<void(engine::Button&, ButtonAudio&)> lock;
        std::vector<std::string> played;  // enter, down, click
    } cases[] = {
        {.name = "hover is off by default", .rollOver = false, .lock = {},
         .played = {"audio_ui_press", "audio_ui_gen_big_click"}},
        {.name = "hover when asked", .rollOver = true, .lock = {},
         .played = {"audio_ui_gen_hover", "audio_ui_press", "audio_ui_gen_big_click"}},
        {.name = "not interactable", .rollOver = true,
         .lock = [](engine::Button& b, ButtonAudio&) { b.interactable = false; },
         .played = {"audio_ui_gen_locked"}},
        {.name = "refused by the screen", .rollOver = true,
         .lock = [](engine::Button&, ButtonAudio& a) { a.setDisableButton(); },
         .played = {"audio_ui_gen_locked"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Button* button = UiFactory::button("Button" + std::to_string(n), world.canvas, "OK");
        // Buttons stand 200 apart and are 150 wide, so the four cases at x = -600, -400, -200 and
        // 0 never overlap.
        UiFactory::place(button->gameObject(), {-600.f + 200.f * n++, 200.f}, {150.f, 60.f});
        auto* audio = attach<ButtonAudio>(button);
        audio->playRollOver = c.rollOver;
        audio->onPressAudio = "ui_press";
        if (c.lock)
            c.lock(*button, *audio);
        world.driver.step();
        // Drops whatever was requested during setup, so the comparison below sees this case's
        // pointer events alone.
        played();
        world.driver.moveTo(at(button));
        world.driver.press();
        world.driver.release();
        EXPECT_EQ(played(), c.played);
        // Takes the pointer off this button before the next case begins.
        world.driver.moveTo({5.f, 5.f});
        world.driver.step();
    }
    // A disabled button component locks it too.
    engine::Button* off = UiFactory::button("Off", world.canvas, "Off");
    UiFactory::place(off->gameObject(), {-600.f, -200.f}, {150.f, 60.f});
    auto* audio = attach<ButtonAudio>(off);
    off->setEnabled(false);
    EXPECT_TRUE(audio->isLocked());
    world.driver.step();
    world.driver.clickAt(at(off));
    EXPECT_EQ(played(), std::vector<std::string>{"audio_ui_gen_locked"});
}

TEST_F(AudioWidgetsTest, ACheckBoxSoundsItsNewStateButNotAClickThatLeavesItOff) {
    engine::Toggle* box = UiFactory::toggle("Box", world.canvas, "Music");
    UiFactory::place(box->gameObject(), {-300.f, 0.f}, {200.f, 60.f});
    attach<CheckBoxAudio>(box);
    world.driver.step();
    played();
    world.driver.clickAt(at(box));
    EXPECT_EQ(played(), std::vector<std::string>{"audio_ui_gen_check"});
    world.driver.clickAt(at(box));
    EXPECT_EQ(played(), std::vector<std::string>{"audio_ui_gen_uncheck"});
    // The box is off by now and can no longer change, so the component sees off both before and
    // after the click and stays silent.
    box->interactable = false;
    world.driver.clickAt(at(box));
    EXPECT_TRUE(played().empty()) << "off before and after";

    // A radio toggle already on stays on and sounds the check again.
    auto* groupObject = UiFactory::object("Group", world.canvas);
    auto* group = groupObject->addComponent<engine::ToggleGroup>();
    engine::Toggle* radio = UiFactory::toggle("Radio", world.canvas, "One");
    UiFactory::place(radio->gameObject(), {300.f, 0.f}, {200.f, 60.f});
    radio->setGroup(group);
    // Switched on before the sound component is attached, so start() already records the toggle as
    // on.
    radio->setIsOn(true);
    attach<CheckBoxAudio>(radio);
    world.driver.step();
    world.driver.clickAt(at(radio));
    EXPECT_TRUE(radio->isOn());
    EXPECT_EQ(played(), std::vector<std::string>{"audio_ui_gen_check"});
}

// The sliders use the default gap of 1 s. Because a change at exactly the gap is still silent,
// moves of 0.25 s give sounds 1.25 s apart.
TEST_F(AudioWidgetsTest, ADraggedSliderSoundsAtMostOnceASecondAndOnRelease) {
    const struct Case {
        const char* name;
        bool onValueChange;
        std::size_t sounds;
    } cases[] = {
        // Twelve moves of 0.25 s: sounds at the first, 1.25 s and 2.5 s later, then the release.
        {.name = "value-change sounds on", .onValueChange = true, .sounds = 4},
        {.name = "only the release", .onValueChange = false, .sounds = 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Slider* slider = UiFactory::slider("Slider" + std::to_string(n), world.canvas);
        UiFactory::place(slider->gameObject(), {0.f, -200.f + 300.f * n++}, {1200.f, 40.f});
        auto* audio = attach<AudioSlider>(slider);
        audio->playAudioOnValueChange = c.onValueChange;
        world.driver.step(8);  // game time past the first second
        played();
        const Vector2 centre = at(slider);
        // The drag covers 1100 of the slider's 1200 units in twelve moves, so the value keeps
        // changing along the way.
        world.driver.drag({centre.x - 550.f, centre.y}, {centre.x + 550.f, centre.y}, 12);
        const auto got = played();
        EXPECT_EQ(got.size(), c.sounds);
        for (const auto& clip : got)
            EXPECT_EQ(clip, "audio_ui_gen_scroll_bar");
    }
}

TEST_F(AudioWidgetsTest, ACloseControlSoundsEveryClick) {
    engine::Image* close = world.box("Close", {500.f, 500.f}, {80.f, 80.f});
    attach<OnClickAudio>(close);
    world.driver.step();
    // Repeated clicks show that this component has no minimum gap between sounds.
    for (int i = 0; i < 3; ++i) {
        world.driver.clickAt({500.f, 500.f});
        EXPECT_EQ(played(), std::vector<std::string>{"audio_ui_gen_close_window"}) << i;
    }
    world.driver.clickAt({100.f, 100.f});
    EXPECT_TRUE(played().empty()) << "a click elsewhere";
}

}  // namespace
}  // namespace qm
