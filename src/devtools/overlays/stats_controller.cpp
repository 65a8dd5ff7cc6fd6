/*
 * Builds the overlay's object tree in code and toggles its two panels. create() makes the root
 * canvas, hangs each read-out's text and controller below it, hands over the references they need,
 * and only then applies the requested visibility. Both that step and each later switch of a panel
 * end in showRootWhenNeeded(), which derives the root's active state from its children. The static
 * instance points to the controller created last, until that one is destroyed.
 */
#include "devtools/overlays/stats_controller.h"

#include "devtools/overlays/development_build_overlay.h"
#include "devtools/overlays/fps_controller.h"
#include "devtools/overlays/memory_controller.h"
#include "devtools/overlays/show_fps_settings.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace qm {
namespace {

using engine::GameObject;
using engine::UiFactory;

// Above every view and popup, below nothing the game draws.
constexpr int kSortingOrder = 30000;
const engine::Color kPanel{0.f, 0.f, 0.f, 0.6f};

engine::Text* label(const char* name, GameObject* parent, engine::Vector2 at,
                    engine::Vector2 size) {
    engine::Text* text = UiFactory::text(name, parent, "", 22, size);
    text->setColor(engine::Color{1.f, 1.f, 1.f, 1.f});
    text->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    UiFactory::place(text->gameObject(), at, size);
    return text;
}

GameObject* panel(const char* name, GameObject* parent, engine::Vector2 at,
                  engine::Vector2 size) {
    engine::Image* image = UiFactory::image(name, parent, kPanel, size);
    UiFactory::place(image->gameObject(), at, size);
    return &image->gameObject();
}

}  // namespace

StatsController* StatsController::create(GameObject* parent, Shown shown) {
    GameObject* root = UiFactory::canvas("StatsOverlay", {1920.f, 1080.f}, parent);
    if (auto* canvas = root->getComponent<engine::Canvas>())
        canvas->sortingOrder = kSortingOrder;
    auto* stats = root->addComponent<StatsController>();

    GameObject* fps = panel("PanelFPS", root, {-900.f, 510.f}, {100.f, 40.f});
    engine::Text* fpsText = label("Text", fps, {0.f, 0.f}, {100.f, 40.f});
    auto* counter = fpsText->gameObject().addComponent<FPSController>();
    counter->_text = fpsText;
    counter->_panel = fps;
    stats->_panelFPS = fps;

    GameObject* memory = panel("PanelMem", root, {-620.f, 500.f}, {460.f, 60.f});
    engine::Text* memoryText = label("Text", memory, {0.f, 0.f}, {440.f, 60.f});
    memoryText->gameObject().addComponent<MemoryController>()->_text = memoryText;
    stats->_panelMem = memory;

    engine::Text* fps60 = label("FPS60", root, {-800.f, 450.f}, {200.f, 30.f});
    // ShowFPS_settings is given no reference here: its awake() takes the Text from the same
    // object, where label() has already put it.
    fps60->gameObject().addComponent<ShowFPS_settings>();

    engine::Text* build = label("Build", root, {820.f, -520.f}, {300.f, 30.f});
    build->gameObject().addComponent<DevelopmentBuildOverlay>()->_textDevBuild = build;

    fps->setActive(shown.fps);
    memory->setActive(shown.memory);
    fps60->gameObject().setActive(shown.fps60);
    build->gameObject().setActive(shown.build);
    stats->showRootWhenNeeded();
    instance = stats;
    return stats;
}

void StatsController::showRootWhenNeeded() {
    bool any = false;
    // activeSelf() is the child's own flag, so the answer does not depend on whether the root is
    // active now; a state inherited from the root would keep a hidden overlay hidden for good.
    for (GameObject* child : gameObject().children())
        any = any || child->activeSelf();
    gameObject().setActive(any);
}

void StatsController::onDestroy() {
    // A newer overlay may already have taken instance over; destroying an older one must not clear
    // it.
    if (instance.get() == this)
        instance = nullptr;
}

void StatsController::switchFPS() {
    if (GameObject* panel = _panelFPS.get())
        panel->setActive(!panel->activeSelf());
    // The panel's flag flips before the root is worked out again, so the first panel switched on
    // brings a hidden root back.
    showRootWhenNeeded();
}

void StatsController::switchMem() {
    if (GameObject* panel = _panelMem.get())
        panel->setActive(!panel->activeSelf());
    showRootWhenNeeded();
}

}  // namespace qm
