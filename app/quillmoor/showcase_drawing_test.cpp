// The showcase's labels as drawn with the FreeType metric: every label's rows are its
// layout's lines, in their boxes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/text/font_metrics.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "render/free_type_fonts.h"
#include "render/label_ink.h"
#include "showcase.h"

namespace qm::showcase {
namespace {

using namespace engine;

TEST(ShowcaseDrawing, EveryLabelDrawsItsLayoutsLinesInsideTheirBoxes) {
    FontMetrics::setStandard(&render::FreeTypeFonts::system());
    {
        Engine engine;
        engine.useManualClock();
        engine.screen().setSize(1280, 720);
        build();
        UiDriver driver(engine);
        // Some text in the field and a greeting, so that those labels show too.
        driver.step(2);
        driver.click(kName);
        driver.type("Ada");
        driver.key(KeyCode::Return);
        driver.step(2);
        std::vector<Text*> labels;
        for (const DrawItem& item : engine.canvases().drawList())
            if (auto* t = dynamic_cast<Text*>(item.graphic); t && !t->text().empty())
                labels.push_back(t);
        EXPECT_GE(labels.size(), 20u);
        for (Text* label : labels) {
            SCOPED_TRACE(label->gameObject().name() + " \"" + label->text() + "\"");
            const render::LabelInk ink = render::checkLabelInk(engine, *label, 1280, 720);
            EXPECT_GE(ink.lines, 1);
            EXPECT_EQ(ink.lines, static_cast<int>(label->lineCount()));
            EXPECT_EQ(ink.linesWithInk, ink.lines);
            for (const std::string& p : ink.problems)
                ADD_FAILURE() << p;
        }
    }
    FontMetrics::setStandard(nullptr);
}

}  // namespace
}  // namespace qm::showcase
