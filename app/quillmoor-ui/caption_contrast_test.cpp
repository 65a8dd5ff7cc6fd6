// The caption contrast measure of the dialog pictures, on small drawn screens.
#include <gtest/gtest.h>

#include "caption_contrast.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_world.h"

namespace qm::tools {
namespace {

using engine::Color;

// Each case builds a small screen, measures it at a minimum ratio of 3.0 and expects either one
// finding, the caption, or none. The cases without a finding also cover the skips: covered,
// fading, miniature and crossed captions would otherwise count as low contrast or confuse the
// measure.
TEST(CaptionContrast, ACaptionIsCaughtWhenItMeltsIntoWhatIsUnderIt) {
    struct Case {
        const char* name;
        Color panel, caption;
        bool covered = false;  // a dark veil drawn over the caption, as a popup's
        float alpha = 1.f;     // the caption's fade
        float scale = 1.f;     // the panel's, a miniature below 1
        bool crossed = false;  // another caption drawn across it
        bool caught;
    };
    const Color darkPanel{70 / 255.f, 66 / 255.f, 84 / 255.f, 1.f};
    // The fade cases stand on both sides of the 0.95 limit: 0.8 is skipped, 0.97 is read.
    const Case cases[] = {
        {.name = "white on a dark panel stands out", .panel = darkPanel,
         .caption = {1.f, 1.f, 1.f, 1.f}, .caught = false},
        {.name = "dark grey on a dark panel is caught", .panel = darkPanel,
         .caption = {0.196f, 0.196f, 0.196f, 1.f}, .caught = true},
        {.name = "dark grey on white stands out", .panel = {1.f, 1.f, 1.f, 1.f},
         .caption = {0.196f, 0.196f, 0.196f, 1.f}, .caught = false},
        {.name = "a faint white on white is caught", .panel = {1.f, 1.f, 1.f, 1.f},
         .caption = {0.85f, 0.85f, 0.85f, 1.f}, .caught = true},
        {.name = "a caption under a popup's veil is not asked", .panel = darkPanel,
         .caption = {0.196f, 0.196f, 0.196f, 1.f}, .covered = true, .caught = false},
        {.name = "a caption fading out is not asked", .panel = darkPanel,
         .caption = {0.196f, 0.196f, 0.196f, 1.f}, .alpha = 0.8f, .caught = false},
        {.name = "a caption fully faded in is asked", .panel = darkPanel,
         .caption = {0.196f, 0.196f, 0.196f, 1.f}, .alpha = 0.97f, .caught = true},
        {.name = "the print of a miniature is not asked", .panel = darkPanel,
         .caption = {0.196f, 0.196f, 0.196f, 1.f}, .scale = 0.25f, .caught = false},
        {.name = "a caption at half size is asked", .panel = darkPanel,
         .caption = {0.196f, 0.196f, 0.196f, 1.f}, .scale = 0.5f, .caught = true},
        {.name = "a dark caption inside a white one's box is neither's fault", .panel = darkPanel,
         .caption = {1.f, 1.f, 1.f, 1.f}, .crossed = true, .caught = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no veil, toast or fade is left over from the one before.
        engine::testing::UiWorld w;
        engine::Image* panel = w.box("Panel", {200.f, 200.f}, {300.f, 120.f});
        panel->setColor(c.panel);
        // As a child of the panel the caption takes its scale: 28 × 0.25 = 7 pixels falls under
        // the limit of 9, while 28 × 0.5 = 14 is read.
        engine::Text* caption =
            engine::UiFactory::text("Caption", &panel->gameObject(), "Battle speed", 28, {280.f, 60.f});
        caption->setColor(c.caption);
        // With no duration the fade is there at the next step. It goes into the drawn tint and
        // leaves color() alone, which the last check relies on.
        caption->crossFadeAlpha(c.alpha, 0.f, true);
        panel->gameObject().transform().setLocalScale({c.scale, c.scale, 1.f});
        if (c.crossed) {
            // Over the caption's middle, inside its box, dark on the dark panel: alone it is caught.
            engine::Text* toast = engine::UiFactory::text("Toast", w.canvas, "Sign", 28, {120.f, 40.f});
            // Positions count from the middle of the 1920x1080 canvas, so (-760, -340) lands on
            // (200, 200), the panel's centre. The toast's 120x40 box then lies wholly inside the
            // caption's 280x60 one, and all its ink is shared.
            engine::UiFactory::place(toast->gameObject(), {200.f - 960.f, 200.f - 540.f}, {120.f, 40.f});
            toast->setColor({0.196f, 0.196f, 0.196f, 1.f});
        }
        // Made last, so it is drawn after the caption, and its alpha of 0.7 is over the 0.3 that
        // counts as covering.
        if (c.covered)
            w.box("Veil", {960.f, 540.f}, {1920.f, 1080.f})->setColor({0.f, 0.f, 0.f, 0.7f});
        // The measure reads the draw list of a canvas update, so the screen has to be stepped
        // first.
        w.driver.step();
        std::string error;
        const auto low = lowContrastCaptions(w.engine, 1920, 1080, 3.0, error);
        ASSERT_EQ(error, "");
        // An assertion, not an expectation, because low[0] is read below. In the crossed case a
        // count of 0 also proves that the toast is not reported.
        ASSERT_EQ(low.size(), c.caught ? 1u : 0u);
        if (c.caught) {
            EXPECT_EQ(low[0].path, "Canvas/Panel/Caption");
            EXPECT_EQ(low[0].text, "Battle speed");
            EXPECT_LT(low[0].ratio, 3.0);
        }
        // Measuring sets the label's alpha to 0 for the second drawing, so a missed restore would
        // show here.
        EXPECT_EQ(caption->color(), c.caption) << "the caption's colour is put back";
    }
}

}  // namespace
}  // namespace qm::tools
