#include "caption_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/color.h"
#include "engine/ui/text.h"
#include "render/offscreen_renderer.h"

namespace qm::tools {
namespace {

// Below this difference in every channel a pixel is the same with and without the labels.
constexpr int kInkDifference = 2;
// A picture drawn over a label hides it from the player only when it is this opaque.
constexpr float kCoveringAlpha = 0.3f;
// A label fading in or out (a popup on its way in, say) is read once it has come.
constexpr float kShownAlpha = 0.95f;
// Text drawn smaller than this (a card's print on a miniature) is a picture, not a caption.
constexpr float kSmallestCaptionPixels = 9.f;

struct Label {
    engine::Text* text = nullptr;
    std::size_t order = 0;  // in the draw list
    engine::Rect rect;      // on screen, clipped
    engine::Color colour;
};

engine::Color colourAt(const platform::DecodedImage& image, std::size_t at) {
    return {image.rgba[at] / 255.f, image.rgba[at + 1] / 255.f, image.rgba[at + 2] / 255.f, 1.f};
}

engine::Rect clipped(const engine::DrawItem& item) {
    engine::Rect r = item.screenRect;
    if (!item.clipped)
        return r;
    const float x0 = std::max(r.xMin(), item.clip.xMin()), y0 = std::max(r.yMin(), item.clip.yMin());
    const float x1 = std::min(r.xMax(), item.clip.xMax()), y1 = std::min(r.yMax(), item.clip.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool coveredLater(const std::vector<engine::DrawItem>& items, std::size_t order, engine::Vector2 at) {
    for (std::size_t i = order + 1; i < items.size(); ++i) {
        const engine::DrawItem& item = items[i];
        if (dynamic_cast<const engine::Text*>(item.graphic) || item.tint.a < kCoveringAlpha)
            continue;
        if (clipped(item).contains(at))
            return true;
    }
    return false;
}

}  // namespace

std::vector<CaptionContrast> lowContrastCaptions(engine::Engine& engine, int width, int height,
                                                 double minimum, std::string& error) {
    std::vector<CaptionContrast> out;
    render::OffscreenRenderer target(width, height);
    error = target.render(engine);
    if (!error.empty())
        return out;
    const platform::DecodedImage shown = target.pixels();
    const std::vector<engine::DrawItem> items = engine.canvases().drawList();
    std::vector<Label> labels;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* text = dynamic_cast<engine::Text*>(items[i].graphic);
        if (!text || text->text().empty() || items[i].tint.a < kShownAlpha)
            continue;
        const engine::Affine2& m = items[i].toScreen;
        if (static_cast<float>(text->fontSize()) * std::hypot(m.c, m.d) < kSmallestCaptionPixels)
            continue;
        labels.push_back({text, i, clipped(items[i]), text->color()});
    }
    for (const Label& l : labels)
        l.text->setColor(engine::withAlpha(l.colour, 0.f));
    error = target.render(engine);
    const platform::DecodedImage hidden = target.pixels();
    for (const Label& l : labels)
        l.text->setColor(l.colour);
    engine.canvases().update();
    if (!error.empty())
        return out;

    // A pixel inside two labels' boxes is neither's to judge alone.
    const auto shared = [&labels](const Label& self, engine::Vector2 at) {
        for (const Label& other : labels)
            if (&other != &self && other.rect.contains(at))
                return true;
        return false;
    };
    for (const Label& l : labels) {
        // Screen rectangles stand on the bottom edge; pixel rows start at the top.
        const int x0 = std::max(0, static_cast<int>(l.rect.xMin()));
        const int x1 = std::min(width, static_cast<int>(l.rect.xMax() + 1.f));
        const int y0 = std::max(0, static_cast<int>(static_cast<float>(height) - l.rect.yMax()));
        const int y1 = std::min(height, static_cast<int>(static_cast<float>(height) - l.rect.yMin() + 1.f));
        struct Ink {
            double ratio;
            std::size_t at;
        };
        std::vector<Ink> ink;
        std::size_t sharedInk = 0;
        int inkX0 = width, inkX1 = -1, inkY0 = height, inkY1 = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
                bool differs = false;
                for (int k = 0; k < 3; ++k)
                    differs = differs || std::abs(shown.rgba[at + k] - hidden.rgba[at + k]) > kInkDifference;
                if (!differs)
                    continue;
                if (shared(l, {x + 0.5f, static_cast<float>(height - y) - 0.5f})) {
                    ++sharedInk;
                    continue;
                }
                ink.push_back({engine::contrastRatio(colourAt(shown, at), colourAt(hidden, at)), at});
                inkX0 = std::min(inkX0, x), inkX1 = std::max(inkX1, x);
                inkY0 = std::min(inkY0, y), inkY1 = std::max(inkY1, y);
            }
        // Mostly under another label, what is left of it (edges, thin strokes) tells nothing.
        if (ink.empty() || sharedInk > ink.size())
            continue;
        const engine::Vector2 middle{(inkX0 + inkX1) / 2.f + 0.5f,
                                     static_cast<float>(height) - (inkY0 + inkY1) / 2.f - 0.5f};
        if (coveredLater(items, l.order, middle))
            continue;
        // The best-covered pixel shows the label's own colour on what is under it; the others are
        // antialiased edges, and a thin font may have few full pixels.
        const auto best = std::max_element(ink.begin(), ink.end(),
                                          [](const Ink& a, const Ink& b) { return a.ratio < b.ratio; });
        if (best->ratio >= minimum)
            continue;
        out.push_back({l.text->gameObject().path(), l.text->text(), best->ratio,
                       engine::colorHex(colourAt(shown, best->at)),
                       engine::colorHex(colourAt(hidden, best->at))});
    }
    return out;
}

}  // namespace qm::tools
