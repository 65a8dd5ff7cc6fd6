/*
 * Builds the whole menu canvas in code and hands its parts to MenuConfig. Views, cache and
 * background stay on the root's canvas, while the layers above them get sorting canvases of their
 * own from setPopupsOrder. That step finds the layers by object name among the root's children, so
 * names and build order belong together. Calling it again with another order moves the whole group
 * and keeps the distances within it.
 */
#include "shell/menu_scene.h"

#include <iterator>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "shell/black_layer_popups.h"
#include "shell/exit_on_input_back_mobile.h"
#include "shell/factory_popups.h"
#include "shell/menu_config.h"
#include "shell/menu_manager.h"
#include "shell/popup_templates.h"
#include "shell/toast_text.h"

namespace qm {

namespace {

using engine::GameObject;
using engine::UiFactory;

constexpr double kOverlaySeconds = 0.2;

// Made once and shared by later callers. The Out state carries the name "finisAnimOut", which must
// keep this exact spelling for whoever listens to it.
std::shared_ptr<const engine::anim::AnimatorController> overlayAnimations() {
    static const auto controller = restAndStates(
        "BlackOverlay", {oneShotState("BlackOverlayIn", kOverlaySeconds, "", Fade::None),
                         oneShotState("BlackOverlayOut", kOverlaySeconds, "finisAnimOut", Fade::None)});
    return controller;
}

// Bottom to top; "Modal Views" is the one at the given order.
constexpr const char* kOverViews[] = {"Black Layer", "Modal Views", "Topmost Hud", "Tooltips",
                                      "Block Input", "Toast",       "Error Popup"};
// Position of "Modal Views" in the list above; keep both in step, since orders are counted from
// it. The names there must equal those given in build.
constexpr int kModalViewsIndex = 1;

// Reuses an existing canvas and raycaster, so repeated calls merely change the order.
void sortAt(GameObject& object, int order) {
    auto* canvas = object.getOrAddComponent<engine::Canvas>();
    object.getOrAddComponent<engine::GraphicRaycaster>();
    canvas->overrideSorting = true;
    // On the layer of the canvas it sits in: other canvases inside popups (dropdown lists, card
    // zooms) sort on that layer too.
    GameObject* parent = object.parent();
    // The search starts at the parent because the object itself has a canvas by now. With no outer
    // canvas the layer stays as it is.
    if (const auto* outer = parent ? parent->getComponentInParent<engine::Canvas>() : nullptr)
        canvas->setSortingLayerName(outer->sortingLayerName());
    canvas->sortingOrder = order;
}

GameObject* panel(const char* name, GameObject* parent) {
    GameObject* p = UiFactory::object(name, parent);
    UiFactory::stretch(*p);
    return p;
}

}  // namespace

GameObject* MenuScene::build(GameObject* parent) {
    GameObject* root = UiFactory::canvas("Menus", {1920.f, 1080.f}, parent);
    // The manager first: MenuConfig finds it when it starts.
    root->addComponent<MenuManager>();
    auto* config = root->addComponent<MenuConfig>();
    root->addComponent<FactoryPopups>();
    root->addComponent<ExitOnInputBackMobile>();

    engine::Image* background =
        UiFactory::image("Global Background", root, {70 / 255.f, 60 / 255.f, 120 / 255.f, 1.f});
    UiFactory::stretch(background->gameObject());
    background->gameObject().setActive(false);
    config->globalBackground = &background->gameObject();
    config->ViewsPanel = panel("Views", root);
    config->viewsPanelCanvas = root;
    GameObject* cache = panel("Cache", root);
    config->ViewsCache = cache;

    engine::Image* dim = UiFactory::image("Black Layer", root, {0.f, 0.f, 0.f, 0.6f});
    UiFactory::stretch(dim->gameObject());
    dim->gameObject().addComponent<engine::anim::Animator>(overlayAnimations());
    config->blackLayerPopups = dim->gameObject().addComponent<BlackLayerPopups>();
    dim->gameObject().setActive(false);

    config->ModalViews = panel("Modal Views", root);
    config->modalPanelCanvas = root;
    config->TopmostHudView = panel("Topmost Hud", root);
    config->tooltipContainer = panel("Tooltips", root);

    engine::Image* block = UiFactory::image("Block Input", root, {0.f, 0.f, 0.f, 0.f});
    UiFactory::stretch(block->gameObject());
    block->gameObject().setActive(false);
    config->blockInputLayer = &block->gameObject();

    engine::Image* toastBack =
        UiFactory::image("Toast", root, {0.f, 0.f, 0.f, 0.75f}, {900.f, 80.f});
    UiFactory::place(toastBack->gameObject(), {0.f, -400.f}, {900.f, 80.f});
    GameObject& toastObject = toastBack->gameObject();
    auto* group = toastObject.addComponent<engine::CanvasGroup>();
    engine::Text* toastLabel = UiFactory::text("Text", &toastObject, "", 30, {880.f, 70.f});
    UiFactory::stretch(toastLabel->gameObject());
    toastLabel->setAlignment(engine::TextAnchor::MiddleCenter);
    toastLabel->setColor(engine::Color::white());
    auto* toast = toastObject.addComponent<ToastText>();
    toast->text = toastLabel;
    toast->canvasGroup = group;
    config->toastText = toast;

    auto& engine = engine::Engine::current();
    // The check lets the menus be built again, as after a restart, without registering the
    // templates twice.
    if (!engine.hasTemplate("Error Popup"))
        registerPopupTemplates();
    if (GameObject* error = engine.instantiate("Error Popup", root)) {
        // setPopupsOrder looks for this name, so it must be set before the call below. Without an
        // instance the menus are built without this popup.
        error->setName("Error Popup");
        error->setActive(false);
    }
    // Comes last, because it sorts the children that exist at this moment.
    setPopupsOrder(*config->ModalViews.get(), kPopupsOrder);
    return root;
}

// Places the group around the popups: with order 250, "Black Layer" gets 250 + 0 - 1 = 249 and
// "Error Popup" 250 + 6 - 1 = 255. A panel without parent or with another name is sorted alone.
void MenuScene::setPopupsOrder(GameObject& modalViews, int order) {
    GameObject* menus = modalViews.parent();
    if (!menus || modalViews.name() != kOverViews[kModalViewsIndex]) {
        sortAt(modalViews, order);
        return;
    }
    for (int i = 0; i < static_cast<int>(std::size(kOverViews)); ++i)
        for (GameObject* child : menus->children())
            if (child->name() == kOverViews[i])
                sortAt(*child, order + i - kModalViewsIndex);
}

}  // namespace qm
