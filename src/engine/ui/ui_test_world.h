#pragma once
// Test helpers for screens: a fresh engine on a manual clock with a 1920 x 1080 screen, one
// overlay canvas at scale 1 ("Canvas"), a driver, and a quick way to place a coloured image.
#include "engine/test_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_factory.h"

namespace qm::engine::testing {

struct UiWorld : TestWorld {
    GameObject* canvas = UiFactory::canvas("Canvas");
    UiDriver driver{engine, 0.25};

    // An image of that size with its centre at that screen point.
    Image* box(const std::string& name, Vector2 centre, Vector2 size,
               GameObject* parent = nullptr) {
        Image* image = UiFactory::image(name, parent ? parent : canvas);
        image->rectTransform().setAnchorMin({0.f, 0.f});
        image->rectTransform().setAnchorMax({0.f, 0.f});
        image->rectTransform().setAnchoredPosition(centre);
        image->rectTransform().setSizeDelta(size);
        return image;
    }
    std::vector<std::string> namesAt(Vector2 p) {
        std::vector<std::string> out;
        for (GameObject* g : driver.hitsAt(p))
            out.push_back(g->name());
        return out;
    }
};

}  // namespace qm::engine::testing
