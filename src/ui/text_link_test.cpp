/*
 * Checks the hit test and both click handlers by calling the handlers directly with made-up
 * pointer events. The fixture lays out a real text, and glyphCentre turns a glyph index into the
 * screen point to aim at, so the tests run the production mapping backwards and expect to land on
 * the same glyph.
 */
#include "ui/text_link.h"

#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "ui/testing/widget_fixture.h"

namespace qm {
namespace {

class TextLinkTest : public testing::WidgetTest {
  protected:
    // Both anchors sit on the canvas corner, so the anchored position is counted from there. The
    // frame is stepped before a test reads the layout or aims at glyphs.
    engine::Text* text(const std::string& content) {
        engine::Text* t = engine::UiFactory::text("Terms", world.canvas, content, 20, {600.f, 40.f});
        engine::RectTransform& r = t->rectTransform();
        r.setAnchorMin({0.f, 0.f});
        r.setAnchorMax({0.f, 0.f});
        r.setAnchoredPosition({400.f, 300.f});
        frame();
        return t;
    }
    // The screen point at the middle of a laid-out glyph (an overlay canvas at scale 1).
    engine::Vector2 glyphCentre(const engine::Text& t, std::size_t index) {
        const engine::TextLayout& layout = t.layout();
        const engine::Glyph& g = layout.glyphs()[index];
        const engine::TextLine& line = layout.lines()[static_cast<std::size_t>(g.line)];
        const engine::Rect r = t.rectTransform().rect();
        // Half an advance and half a line height keep the point clear of the glyph's edges, where
        // rounding could pick a neighbour.
        const engine::Vector3 local{r.xMin() + line.offsetX + g.x + g.advance / 2.f,
                                    r.yMax() + line.topY - line.height / 2.f, 0.f};
        const engine::Vector3 world = t.transform().transformPoint(local);
        return {world.x, world.y};
    }
};

TEST_F(TextLinkTest, OnlyAClickOnTheLinkOpensTheAddress) {
    engine::Text* t = text("Read the <link=\"terms\">terms</link> now");
    auto* link = t->gameObject().addComponent<TextLink>();
    link->link = "https://quillmoor.example/terms";
    const auto& glyphs = t->layout().glyphs();
    ASSERT_GT(glyphs.size(), 12u);
    std::size_t first = 0, inLink = 0;
    // Searches the layout for the first linked glyph instead of assuming how the markup maps to
    // indices. If there is none, inLink stays 0 and the assertion below stops the test.
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        if (glyphs[i].link >= 0) {
            inLink = i;
            break;
        }
    ASSERT_GT(inLink, 0u);
    EXPECT_EQ(glyphAtScreenPoint(*t, glyphCentre(*t, first)), first);
    engine::PointerEventData click;
    click.position = glyphCentre(*t, first);
    link->onPointerClick(click);
    EXPECT_EQ(recorder().count("url"), 0u);
    click.position = glyphCentre(*t, inLink);
    link->onPointerClick(click);
    ASSERT_NE(recorder().last("url"), nullptr);
    EXPECT_EQ(recorder().last("url")->payload, "https://quillmoor.example/terms");
    click.position = {5.f, 5.f};  // outside the text
    link->onPointerClick(click);
    EXPECT_EQ(recorder().count("url"), 1u);
}

TEST_F(TextLinkTest, ThePressedWordIsKeptAndLogged) {
    engine::Text* t = text("Tap a word here");
    auto* example = t->gameObject().addComponent<ClickText::Example>();
    engine::LogCapture logs;
    engine::PointerEventData press;
    press.position = glyphCentre(*t, 7);  // the "o" of "word"
    example->onPointerDown(press);
    EXPECT_EQ(example->LastClickedWord, "word");
    EXPECT_TRUE(logs.contains("Clicked on word"));
    press.position = glyphCentre(*t, 3);  // a blank
    example->onPointerDown(press);
    EXPECT_EQ(example->LastClickedWord, "word");
    // Glyph 0 belongs to "Tap", so the kept word would change if the right button were not
    // ignored.
    press.button = engine::InputButton::Right;
    press.position = glyphCentre(*t, 0);
    example->onPointerDown(press);
    EXPECT_EQ(example->LastClickedWord, "word");
}

}  // namespace
}  // namespace qm
