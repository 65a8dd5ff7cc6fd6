/*
 * Finds the glyph of a laid-out text under a screen point and builds two pointer reactions on
 * that. glyphAtScreenPoint does the hit test, wordAtScreenPoint widens its answer to a word, and
 * each handler calls one of the two. The handlers leave everything as it was when the object has
 * no Text or the point hits nothing they want.
 */
#include "ui/text_link.h"

#include "engine/game_object.h"
#include "engine/log_console.h"
#include "engine/screen.h"
#include "engine/text/utf8.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "ui/ui_hooks.h"

namespace qm {

std::optional<std::size_t> glyphAtScreenPoint(const engine::Text& text, engine::Vector2 screen) {
    const engine::RectTransform* rect = text.gameObject().rectTransform();
    // An overlay canvas takes screen points as they are; the others through the main camera.
    auto* canvas = text.gameObject().getComponentInParent<engine::Canvas>();
    engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    const engine::Camera* camera =
        root && root->renderMode == engine::RenderMode::ScreenSpaceOverlay ? nullptr
                                                                           : &engine::Camera::main();
    engine::Vector2 local;
    // The rect is tested first because the conversion dereferences it. Only after success does
    // local hold a point in the rect's own space.
    if (!rect || !engine::RectTransformUtility::screenPointToLocalPointInRectangle(*rect, screen,
                                                                                  camera, local))
        return std::nullopt;
    const engine::Rect r = rect->rect();
    const engine::TextLayout& layout = text.layout();
    const auto& glyphs = layout.glyphs();
    for (const engine::TextLine& line : layout.lines()) {
        // Line tops are offsets from the rect's top edge, with y growing upwards: for yMax 20,
        // topY -24 and height 24 the line spans -4 down to -28.
        const float top = r.yMax() + line.topY;
        if (local.y > top || local.y < top - line.height)
            continue;
        for (std::size_t g = line.firstGlyph; g < line.glyphEnd && g < glyphs.size(); ++g) {
            const float left = r.xMin() + line.offsetX + glyphs[g].x;
            // The left edge counts and the right one does not, so a point on the border of two
            // adjoining glyphs belongs to the second.
            if (local.x >= left && local.x < left + glyphs[g].advance)
                return g;
        }
    }
    return std::nullopt;
}

std::string wordAtScreenPoint(const engine::Text& text, engine::Vector2 screen) {
    const auto at = glyphAtScreenPoint(text, screen);
    const auto& glyphs = text.layout().glyphs();
    auto blank = [&](std::size_t g) {
        const char32_t c = glyphs[g].codePoint;
        return c == U' ' || c == U'\t' || c == U'\n';
    };
    if (!at || blank(*at))
        return {};
    std::size_t begin = *at, end = *at + 1;
    // Comparing lines ends the word at a wrap even where no blank glyph stands between. For glyph
    // 7 of "Tap a word here", begin falls to 6 and end rises to 10.
    while (begin > 0 && !blank(begin - 1) && glyphs[begin - 1].line == glyphs[*at].line)
        --begin;
    while (end < glyphs.size() && !blank(end) && glyphs[end].line == glyphs[*at].line)
        ++end;
    std::string word;
    for (std::size_t g = begin; g < end; ++g)
        engine::utf8::append(word, glyphs[g].codePoint);
    return word;
}

void TextLink::onPointerClick(engine::PointerEventData& e) {
    const auto* text = gameObject().getComponent<engine::Text>();
    if (!text)
        return;
    const auto at = glyphAtScreenPoint(*text, e.position);
    if (!at || text->layout().glyphs()[*at].link < 0)
        return;
    // What opens is this component's own link, not the id in the tag. With an empty hook the click
    // does nothing.
    if (auto& hook = UiHooks::current().openUrl)
        hook(link);
}

void ClickText::Example::onPointerDown(engine::PointerEventData& e) {
    if (e.button != engine::InputButton::Left)
        return;
    const auto* text = gameObject().getComponent<engine::Text>();
    if (!text)
        return;
    const std::string word = wordAtScreenPoint(*text, e.position);
    if (word.empty())
        return;
    LastClickedWord = word;
    engine::writeLog(engine::LogSeverity::Log, "Clicked on " + word);
}

}  // namespace qm
