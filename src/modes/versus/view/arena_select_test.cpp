// The arena selector and the main menu's arena button: the mode shown, where Play and close
// lead, the lock, the unlock presentation and leaving the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "modes/versus/view/arena_select.h"
#include "modes/versus/view/button_arena.h"
#include "modes/versus/view/versus_view_fixture.h"
#include "shell/audio_widgets.h"
#include "ui/tooltip_core.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

class ArenaSelectTest : public testing::VersusViewTest {
  protected:
    // Gives null when the popup did not open, so callers assert on the result before using it.
    ArenaSelectController* openSelector() {
        open(ViewType::ARENA_SELECTOR);
        engine::GameObject* popup = manager().getPopup(ViewType::ARENA_SELECTOR);
        return popup ? popup->getComponent<ArenaSelectController>() : nullptr;
    }
    // Joins the names of all active pictures, so two shown at once give a string like "soloversus"
    // and no picture gives an empty one; both fail the comparison with a single name.
    static std::string shownPicture(ArenaFrameUI& frame) {
        std::string out;
        for (auto& p : frame._spModes)
            if (p->activeSelf())
                out += p->name();
        return out;
    }
};

TEST_F(ArenaSelectTest, OpensOnVersusAndTheFrameFollowsTheChosenMode) {
    setTexts({{"versus_description", "Fight players"}, {"solo_description", "Climb the ladder"}});
    int landings = 0;
    ModesHooks::current().onLandArena = [&] { ++landings; };
    ArenaSelectController* select = openSelector();
    ASSERT_NE(select, nullptr);
    ArenaFrameUI& frame = *select->_arenaFrame;
    struct Case {
        const char* name;
        ArenaMode mode;
        const char* picture;
        const char* text;
    };
    const Case cases[] = {
        {"at the opening", ArenaMode::Versus, "versus", "Fight players"},
        {"solo chosen", ArenaMode::Solo, "solo", "Climb the ladder"},
        {"versus again", ArenaMode::Versus, "versus", "Fight players"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row clicks nothing, so it checks the state the popup opens in. The later rows
        // go through the button's own onClick and so cover the path from button to list to frame.
        if (!first)
            select->_arenaSelectScroll->getButtonMode(c.mode)->onClick();
        first = false;
        EXPECT_EQ(frame.getSelectedMode(), c.mode);
        EXPECT_EQ(shownPicture(frame), c.picture);
        EXPECT_EQ(frame._text->text(), c.text);
        // Every button is checked, not just the chosen one, so a mark left behind on the previous
        // button is caught.
        for (auto& b : select->_arenaSelectScroll->_arenas)
            EXPECT_EQ(b->_selectedImage->activeSelf(), b->arena == c.mode);
    }
    // Counted after all the mode changes: the arrival is reported once for the popup, not once for
    // each selection.
    EXPECT_EQ(landings, 1);
}

TEST_F(ArenaSelectTest, PlayOpensTheModeOnceThePopupHasLeftAndCloseOpensNothing) {
    struct Case {
        const char* name;
        ArenaMode mode;
        bool play;
        ViewType expected;
    };
    // The close row selects Solo first, so it shows that a chosen mode alone opens nothing and
    // MAIN stays the current view.
    const Case cases[] = {
        {"versus", ArenaMode::Versus, true, ViewType::VERSUS},
        {"solo without a run", ArenaMode::Solo, true, ViewType::ARENA_SOLO_ACTIVATE},
        {"close", ArenaMode::Solo, false, ViewType::MAIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row goes back to MAIN, because the rows before it may have ended on another view.
        open(ViewType::MAIN);
        ArenaSelectController* select = openSelector();
        ASSERT_NE(select, nullptr);
        select->_arenaSelectScroll->onSelectMode(c.mode);
        if (c.play)
            select->_arenaFrame->onClickPlay();
        else
            select->onClickClose();
        // The next view is opened only when the exit has finished, so enough frames must pass for
        // the popup to leave before the view is checked.
        frames(30);
        EXPECT_EQ(manager().getPopup(ViewType::ARENA_SELECTOR), nullptr);
        EXPECT_EQ(manager().getCurrentViewType(), c.expected);
    }
}

class ArenaButtonTest : public testing::VersusViewTest {
  protected:
    ButtonArena* makeButton() {
        canvas = engine::UiFactory::canvas("ArenaCanvas");
        // The canvas is inactive while the button is built, so its first showing happens in
        // show(true), after the test has set its texts, hooks and unlock state.
        canvas->setActive(false);
        engine::GameObject* combat = engine::UiFactory::object("Combat", canvas, {260.f, 70.f});
        combat->addComponent<engine::Image>();
        // Starts from ColorTint so that the None expected of a locked button can only come from
        // the button's own code.
        combat->addComponent<engine::Button>()->transition = engine::Selectable::Transition::ColorTint;
        ButtonArena* button = buildArenaButtonParts(*combat);
        return button;
    }
    void show(bool on) {
        canvas->setActive(on);
        // One frame passes after the switch so that the change can take effect before anything is
        // checked.
        frame();
    }
    void TearDown() override {
        // Skipped when a test has already destroyed the canvas and set the pointer to null.
        if (canvas)
            engine::Object::destroy(canvas);
        VersusViewTest::TearDown();
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(ArenaButtonTest, LockedUntilTheMissionIsWonOnNormal) {
    setTexts({{"tooltip_arena_locked_on_first_campaign", "Win mission 9 first"},
              {"tooltip_arena", "Solo and versus"}});
    struct Case {
        const char* name;
        bool unlocked;
        bool lock;
        const char* tooltip;
        const char* sound;
        engine::Selectable::Transition transition;
    };
    const Case cases[] = {
        {"locked", false, true, "Win mission 9 first", "ui_gen_locked",
         engine::Selectable::Transition::None},
        {"unlocked", true, false, "Solo and versus", "ui_gen_big_click",
         engine::Selectable::Transition::ColorTint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The locked row has to come first: the arena is opened for the second row and nothing in
        // the loop closes it again.
        if (c.unlocked)
            openArena();
        ButtonArena* button = makeButton();
        show(true);
        EXPECT_EQ(button->_locked->activeSelf(), c.lock);
        EXPECT_EQ(button->_tooltip->_text, c.tooltip);
        EXPECT_EQ(button->getComponent<ButtonAudio>()->onClickAudio, c.sound);
        EXPECT_EQ(button->_button->transition, c.transition);
        engine::Object::destroy(canvas);
        // Cleared at once, so that neither TearDown nor a later use touches the destroyed canvas.
        canvas = nullptr;
        frame();
    }
}

TEST_F(ArenaButtonTest, TheLockIsTheSetsPadlockOnTheButtonsLeft) {
    std::vector<std::pair<std::string, engine::Image*>> asked;
    // The hook is swapped only while the button is built. The recorder refers to the local list,
    // so the former hook is put back before the list can go out of scope.
    const auto kept = UiHooks::current().setSprite;
    UiHooks::current().setSprite = [&asked](const std::string& name, engine::Image* image,
                                            std::function<void(engine::Image*)>, bool) {
        asked.emplace_back(name, image);
    };
    ButtonArena* button = makeButton();
    UiHooks::current().setSprite = kept;
    ASSERT_NE(button->_locked.get(), nullptr);
    auto* lock = button->_locked->getComponent<engine::Image>();
    ASSERT_NE(lock, nullptr);
    // Other images may ask for sprites during the build too, so the request is found by the lock's
    // own image and not by its position in the list.
    const auto found = std::find_if(asked.begin(), asked.end(),
                                    [lock](const auto& a) { return a.second == lock; });
    ASSERT_NE(found, asked.end()) << "the lock asks for its sprite";
    EXPECT_EQ(found->first, "arena_button_locked");
    // Left of the caption's middle, inside the 260-wide button.
    const auto& rect = *button->_locked->rectTransform();
    // Both checks count from the middle of the button, whose half width is 260 / 2 = 130. A lock
    // 40 wide at x = -100 has its left edge at -120 and fits; at x = -115 the edge would be at
    // -135 and stick out.
    EXPECT_LT(rect.anchoredPosition().x, 0.f);
    EXPECT_GE(rect.anchoredPosition().x - rect.sizeDelta().x / 2.f, -130.f);
}

TEST_F(ArenaButtonTest, TheFirstShowingAfterTheUnlockPresentsItOnce) {
    openArena();
    QuestManager::setJustUnlocked();
    // The hint counts as seen, so the effects that show up here come from the unlock presentation
    // and not from the hint's glow.
    UiHooks::current().isHintAlreadyViewed = [](const std::string&) { return true; };
    ButtonArena* button = makeButton();
    show(true);
    // The arena is open already, yet the lock is still shown, because the presentation begins with
    // it and takes it away later.
    EXPECT_TRUE(button->_locked->activeSelf());
    // The times bracket each step: nothing sounds by about 0.55 seconds, the sound and both
    // effects have begun by about 0.65 with the lock still there, and the lock is gone by about
    // 0.95. A change of the timing must keep within these steps or change them too.
    advance(0.55);
    EXPECT_FALSE(sounded(ButtonArena::UNLOCK_SOUND));
    advance(0.1);
    EXPECT_TRUE(sounded(ButtonArena::UNLOCK_SOUND));
    EXPECT_TRUE(button->_unlockVFX->activeSelf());
    EXPECT_TRUE(button->_unlockExplotionsVFX->activeSelf());
    EXPECT_TRUE(button->_locked->activeSelf());
    advance(0.3);
    EXPECT_FALSE(button->_locked->activeSelf());
    // The mark of a new unlock has been used up by now, which is what keeps later showings from
    // presenting it again.
    EXPECT_FALSE(QuestManager::isJustUnlocked());

    // Leaving the main menu must switch off both effects, although the button itself is still
    // active.
    NotificationManager::post(ButtonArena::EXITING_MAINMENU, {});
    EXPECT_FALSE(button->_unlockVFX->activeSelf());
    EXPECT_FALSE(button->_unlockExplotionsVFX->activeSelf());

    // Later showings: the hint was seen, so no glow.
    show(false);
    show(true);
    // One second is longer than the whole presentation above, so a second run would have started
    // within it.
    advance(1.0);
    EXPECT_FALSE(button->_unlockVFX->activeSelf());
    EXPECT_FALSE(button->_locked->activeSelf());
}

TEST_F(ArenaButtonTest, AnOpenArenaGlowsUntilItsHintIsSeen) {
    openArena();
    bool seen = false;
    // The lambda refers to the local flag, so changing seen changes the answer without replacing
    // the hook. Any hint other than "arena" counts as not seen, so asking for the wrong name would
    // keep the glow on and fail the last check.
    UiHooks::current().isHintAlreadyViewed = [&](const std::string& hint) {
        return hint == "arena" && seen;
    };
    ButtonArena* button = makeButton();
    show(true);
    EXPECT_TRUE(button->_unlockVFX->activeSelf());
    // The glow comes without the explosion effect, which belongs to the presentation of a fresh
    // unlock.
    EXPECT_FALSE(button->_unlockExplotionsVFX->activeSelf());
    seen = true;
    // The button is hidden and shown again before the check, so the test covers a new showing and
    // says nothing of a glow that is already visible when the hint is seen.
    show(false);
    show(true);
    EXPECT_FALSE(button->_unlockVFX->activeSelf());
}

}  // namespace
}  // namespace qm
