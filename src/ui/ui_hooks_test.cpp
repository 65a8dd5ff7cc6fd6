/*
 * Exercises the hook table behind UiHooks::current(): how a sprite name turns into an address,
 * what the default sprite hooks do to an image, and what the other defaults record or return when
 * no session runs. The table is shared between tests, so the tests that go through it restore the
 * defaults first. The last test also clears the recorder, so that its counts start from zero.
 */
#include "ui/ui_hooks.h"

#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "engine/recorder.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_world.h"

namespace qm {
namespace {

TEST(UiHooks, SpriteAddressesCutOnlyAThreeLetterExtension) {
    struct Case {
        const char* name;
        const char* address;
    };
    // The cut needs a dot with exactly three characters after it at the end of the name.
    // "icon.jpeg" has four and stays whole, ".png" is nothing but extension and leaves an empty
    // address, and the dot in "a.b[main]" comes too early.
    const Case cases[] = {{"ally_risen_skeleton.png", "ally_risen_skeleton"},
                          {"ally_risen_skeleton[main]", "ally_risen_skeleton[main]"},
                          {"a.b[main]", "a.b[main]"},
                          {"icon.jpeg", "icon.jpeg"},
                          {".png", ""},
                          {"ab", "ab"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spriteAddress(c.name), c.address);
    }
}

TEST(UiHooks, DefaultSpriteHookWaitsTransparentAndWarnsOnNoName) {
    UiHooks::restoreDefaults();
    engine::testing::UiWorld world;
    engine::Image* image = world.box("Art", {100.f, 100.f}, {50.f, 50.f});
    engine::LogCapture log;
    UiHooks::current().setSprite("", image, {}, true);
    EXPECT_TRUE(log.contains("Sprite Name can't be empty"));
    EXPECT_EQ(image->color().a, 1.f) << "an empty name changes nothing";
    UiHooks::current().setCardSpriteNormal("ally_risen_skeleton.png", image, nullptr);
    const engine::Color c = image->color();
    // Summing the channels checks the whole colour, not just its alpha.
    EXPECT_EQ(c.r + c.g + c.b + c.a, 0.f) << "transparent until the sprite arrives";
    EXPECT_FALSE(UiHooks::current().autotestingWithoutVfx());
    EXPECT_EQ(UiHooks::current().instantiateTemplate("", nullptr), nullptr);
    EXPECT_EQ(UiHooks::current().instantiateTemplate("Unknown", nullptr), nullptr);
}

TEST(UiHooks, TheShellsDefaultsRecordWhatWasAskedAndWorkHeadless) {
    engine::testing::UiWorld w;
    UiHooks::restoreDefaults();
    auto& recorder = engine::Recorder::current();
    recorder.clear();
    UiHooks& h = UiHooks::current();

    engine::GameObject* opened = nullptr;
    h.goToDialogForced(21, [&opened](engine::GameObject* d) { opened = d; });
    ASSERT_NE(opened, nullptr) << "a headless dialog is handed back at once";
    EXPECT_EQ(opened->name(), "Dialog 21");
    ASSERT_NE(recorder.last("open forced"), nullptr);
    EXPECT_EQ(recorder.last("open forced")->payload, "21");
    // Taken while the dialog lives: after one engine step the Ref tests false, which shows that
    // the destroy took effect.
    engine::Ref<engine::GameObject> ref(opened);
    h.destroyDialog(opened);
    w.engine.step(0.01);
    EXPECT_FALSE(ref);
    EXPECT_EQ(recorder.count("destroy dialog"), 1u);

    // The audio manager starts a name's loop once until it is stopped.
    h.loopSfx("hum");
    // This repeat is not recorded. The starts counted are "hum", "wind" and "hum" again after its
    // stop, which makes 3.
    h.loopSfx("hum");
    h.loopSfx("wind");
    h.stopAudio("hum");
    h.loopSfx("hum");
    EXPECT_EQ(recorder.count("loop sfx"), 3u);

    int heard = 0;
    const int token = h.addRatioListener([&heard] { ++heard; });
    h.removeRatioListener(token);
    // Neither adding nor removing a listener calls it.
    EXPECT_EQ(heard, 0);

    h.resetGame(true);
    ASSERT_NE(recorder.last("reset game"), nullptr) << "no session: recorded";
    EXPECT_EQ(recorder.last("reset game")->payload, "hard");
    // The payload joins the four texts with bars, in the order title, message, yes, no.
    h.showYesOrNo({.title = "T", .message = "M", .yesText = "Y", .noText = "N"});
    ASSERT_NE(recorder.last("yes or no"), nullptr);
    EXPECT_EQ(recorder.last("yes or no")->payload, "T|M|Y|N");
    EXPECT_EQ(h.tutorialCheckpoint(), 7) << "no tutorial record: completed";
    EXPECT_EQ(h.dialogViewType(opened), -1);
    // Leaves the shared table at its defaults for whatever test runs next.
    UiHooks::restoreDefaults();
}

}  // namespace
}  // namespace qm
