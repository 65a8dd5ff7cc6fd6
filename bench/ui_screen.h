/*
 * Builds a populated screen in the constructor and then drives it one frame at a time. Each of two
 * scroll views holds a vertical column of rows, and each row lays out its icons and labels
 * horizontally, so a frame works through nested layout groups. The graphics vector keeps pointers
 * to the images and labels so that a benchmark can mark them dirty; the row objects are not in it.
 * The engine has to outlive those pointers, which holds because both are members of the same
 * struct.
 */
#pragma once
// The 1,000-object screen the UI benchmarks share: 600 images, 300 labels and 100 row groups
// in two scroll views, three frames run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace qm::engine {

struct UiScreen {
    Engine engine;
    std::vector<Graphic*> graphics;
    // Kept as a member so that its storage can be reused from one frame's raycast to the next.
    std::vector<RaycastResult> hits;

    explicit UiScreen(int width = 1920, int height = 1080) {
        // Time moves only through the explicit steps, so the frames do not depend on how fast the
        // machine runs.
        engine.useManualClock();
        engine.screen().setSize(width, height);
        GameObject* canvas = UiFactory::canvas("Canvas");
        const auto sprite = Sprite::create("frame", 64, 64, {8, 8, 8, 8});
        for (int list = 0; list < 2; ++list) {
            ScrollRect* scroll =
                UiFactory::scrollView("List" + std::to_string(list), canvas, {800, 1000});
            UiFactory::place(scroll->gameObject(), {list == 0 ? -450.f : 450.f, 0.f}, {800, 1000});
            GameObject& content = *scroll->content;
            auto* column = content.addComponent<VerticalLayoutGroup>();
            column->childForceExpandHeight = false;
            // The content grows to the height its rows ask for: 50 rows of 60 come to 3000 before
            // any spacing, in a view 1000 high.
            content.addComponent<ContentSizeFitter>()->verticalFit =
                ContentSizeFitter::FitMode::PreferredSize;
            for (int r = 0; r < 50; ++r) {
                GameObject* row =
                    UiFactory::object("Row " + std::to_string(r), &content, {800, 60});
                auto* h = row->addComponent<HorizontalLayoutGroup>();
                h->spacing = 4;
                h->childForceExpandWidth = false;
                row->addComponent<LayoutElement>()->preferredHeightValue = 60;
                for (int i = 0; i < 6; ++i) {
                    Image* image = UiFactory::image("Icon " + std::to_string(i), row);
                    image->setSprite(sprite);
                    // Alternates by index, giving three simple and three sliced icons per row, so
                    // both mesh kinds are built.
                    image->setType(i % 2 ? Image::Type::Sliced : Image::Type::Simple);
                    image->gameObject().addComponent<LayoutElement>()->preferredWidthValue = 60;
                    graphics.push_back(image);
                }
                for (int i = 0; i < 3; ++i) {
                    Text* label = UiFactory::text(
                        "Label " + std::to_string(i), row,
                        "Row " + std::to_string(r) + " <b>label</b> " + std::to_string(i), 18);
                    graphics.push_back(label);
                }
            }
        }
        engine.runFrames(3, 1.0 / 60.0);
    }

    // One step and one raycast; DoNotOptimize keeps the hit list from being discarded as unused.
    void frame() {
        engine.step(1.0 / 60.0);
        engine.canvases().raycastAll({500.f, 500.f}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
};

}  // namespace qm::engine
