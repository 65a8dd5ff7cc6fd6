#include "ui/zoom_view_templates.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui/abilities_zoom_controller.h"
#include "ui/zoom_controller.h"

namespace qm {

namespace {

// Above the screens' own canvases, under the shell's overlays.
constexpr int kZoomSortingOrder = 500;
constexpr float kDetailsWidth = 360.f;
constexpr float kDetailsHeight = 240.f;

void buildZoomView(engine::GameObject& root) {
    root.ensureRectTransform();
    engine::UiFactory::stretch(root);
    auto* canvas = root.addComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kZoomSortingOrder;

    engine::Image* blocker = engine::UiFactory::image("Blocker", &root, {0.f, 0.f, 0.f, 0.f});
    engine::UiFactory::stretch(blocker->gameObject());
    engine::Image* full =
        engine::UiFactory::image("FullScreenButton", &root, {0.f, 0.f, 0.f, 0.f});
    engine::UiFactory::stretch(full->gameObject());
    auto* button = full->gameObject().addComponent<engine::Button>();

    auto* controller = root.addComponent<ZoomController>();
    controller->abilitiesZoomTemplate = kAbilitiesZoomTemplate;
    controller->canvas = canvas;
    controller->blockerImage = blocker;
    controller->fullScreenButton = button;
}

void buildAbilitiesZoom(engine::GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta({kDetailsWidth, kDetailsHeight});
    auto* group = root.addComponent<engine::CanvasGroup>();
    group->alpha = 0.f;
    group->blocksRaycasts = false;
    engine::Text* details = engine::UiFactory::text("Details", &root, "", 22,
                                                    {kDetailsWidth, kDetailsHeight});
    details->setColor(engine::Color::white());
    auto* panel = root.addComponent<AbilitiesZoomController>();
    panel->canvasGroup = group;
    panel->details = details;
}

}  // namespace

void registerZoomViewTemplates() {
    auto& engine = engine::Engine::current();
    engine.registerTemplate(kZoomViewTemplate, buildZoomView);
    engine.registerTemplate(kBattleZoomViewTemplate, buildZoomView);
    engine.registerTemplate(kAbilitiesZoomTemplate, buildAbilitiesZoom);
}

engine::GameObject* instantiateZoomViewTemplate(bool battle, engine::GameObject* parent) {
    auto& engine = engine::Engine::current();
    if (!engine.hasTemplate(kZoomViewTemplate) || !engine.hasTemplate(kAbilitiesZoomTemplate))
        registerZoomViewTemplates();
    return engine.instantiate(battle ? kBattleZoomViewTemplate : kZoomViewTemplate, parent);
}

}  // namespace qm
