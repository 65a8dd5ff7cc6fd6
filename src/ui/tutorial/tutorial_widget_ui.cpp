/*
 * Highlights a tutorial widget and raises it with its companions by giving each a canvas that
 * overrides sorting. show() leads to liftAll(), through a task when the object is active, and
 * hide() stops that task before undoing the lift. A canvas the widget already had is remembered
 * before lifting changes it, while one added here is only switched back to its parents' sorting.
 * The yellow frames variant wraps the same show and hide.
 */
#include "ui/tutorial/tutorial_widget_ui.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace qm {

namespace {

const engine::Color kHighlightColour{1.f, 0.82f, 0.2f, 0.55f};

engine::Task refreshLater() {
    co_await engine::seconds(TutorialWidgetUI::kRefreshDelaySeconds);
    engine::Canvas::forceUpdateCanvases();
}

// A text drawn once on the old layer keeps it until it is rebuilt.
void redrawTexts(engine::GameObject& object) {
    // Only enabled texts are toggled, so a text that was switched off stays off.
    for (engine::Text* text : object.getComponentsInChildren<engine::Text>(true))
        if (text->enabled()) {
            text->setEnabled(false);
            text->setEnabled(true);
        }
}

}  // namespace

TutorialWidgetUI* TutorialWidgetUI::tag(engine::GameObject& object, TutorialWidget widget) {
    auto* tagged = object.addComponent<TutorialWidgetUI>();
    tagged->widget = widget;
    tagged->overBlackBackground = true;
    const engine::RectTransform* rect = object.rectTransform();
    // An object without a rectangle gets a 100 by 100 base. The margin is added once to each
    // dimension: 220 by 70 becomes 234 by 84.
    const engine::Vector2 size = rect ? rect->rect().size() : engine::Vector2{100.f, 100.f};
    engine::Image* frame =
        engine::UiFactory::image("TutorialHighlight", &object, kHighlightColour,
                                 {size.x + kHighlightMargin, size.y + kHighlightMargin});
    frame->raycastTarget = false;
    // Not one of a layout group's children.
    frame->gameObject().addComponent<engine::LayoutElement>()->ignoreLayout = true;
    frame->gameObject().setAsFirstSibling();
    frame->gameObject().setActive(false);
    tagged->highlight = &frame->gameObject();
    return tagged;
}

void TutorialWidgetUI::show() {
    if (isShowing)
        return;
    // Set before the delay runs out, so a second show() during the wait does not start a second
    // task.
    isShowing = true;
    if (gameObject().activeInHierarchy()) {
        showTask_ = startTask(showAfterDelay());
        return;
    }
    // No task runs on an inactive object: an undelayed show happens at once, a delayed one never.
    if (_delaySecondsToShow <= 0.f) {
        if (engine::GameObject* h = highlight.get())
            h->setActive(true);
        liftAll();
    }
}

engine::Task TutorialWidgetUI::showAfterDelay() {
    if (_delaySecondsToShow > 0.f)
        co_await engine::seconds(_delaySecondsToShow);
    if (engine::GameObject* h = highlight.get())
        h->setActive(true);
    liftAll();
}

// Missing companions use up no order number: with a null between two live ones, they get 1 and 2
// and the widget 3.
void TutorialWidgetUI::liftAll() {
    if (!overBlackBackground)
        return;
    int order = 1;
    for (const auto& companion : _objectOverBlackLayer)
        if (engine::GameObject* object = companion.get())
            lift(*object, order++);
    // Must run before lift(), which overwrites these three values. A canvas added by an earlier
    // show is excluded through addedCanvas_.
    if (auto* own = gameObject().getComponent<engine::Canvas>(); own && !addedCanvas_) {
        startedLayerName = own->sortingLayerName();
        orderLayer = own->sortingOrder;
        startedOverride_ = own->overrideSorting;
        layerRemembered_ = true;
    }
    // Read before lift(), because lift() adds a canvas when there is none.
    const bool hadCanvas = gameObject().getComponent<engine::Canvas>() != nullptr;
    lift(gameObject(), order);
    if (!hadCanvas)
        addedCanvas_ = true;
}

void TutorialWidgetUI::lift(engine::GameObject& object, int order) {
    auto* canvas = object.getOrAddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->setSortingLayerName(overLayerName);
    canvas->sortingOrder = order;
    redrawTexts(object);
    // Tasks do not run on an inactive widget, so the delayed refresh is started only on an active
    // one.
    if (gameObject().activeInHierarchy())
        startTask(refreshLater());
    // The input receiver goes on the widget itself, whichever object is being lifted; a companion
    // gets its own in lower().
    if (_receiveInput)
        gameObject().getOrAddComponent<engine::GraphicRaycaster>();
}

// Only the sorting override is cleared; layer name and order keep their lifted values. An object
// without a canvas is left untouched.
void TutorialWidgetUI::lower(engine::GameObject& object) {
    auto* canvas = object.getComponent<engine::Canvas>();
    if (!canvas)
        return;
    canvas->overrideSorting = false;
    object.getOrAddComponent<engine::GraphicRaycaster>();
}

void TutorialWidgetUI::hide() {
    // Stopped first, so a show still waiting for its delay can no longer highlight or lift
    // anything.
    showTask_.stop();
    if (!isShowing)
        return;
    isShowing = false;
    if (engine::GameObject* h = highlight.get())
        h->setActive(false);
    if (overBlackBackground) {
        for (const auto& companion : _objectOverBlackLayer)
            if (engine::GameObject* object = companion.get())
                lower(*object);
        auto* canvas = gameObject().getComponent<engine::Canvas>();
        if (layerRemembered_ && canvas) {
            canvas->setSortingLayerName(startedLayerName);
            canvas->sortingOrder = orderLayer;
            canvas->overrideSorting = startedOverride_;
        } else {
            lower(gameObject());
        }
    }
    if (_removeCanvasOnHide) {
        // The receiver is destroyed before the canvas it works on.
        if (auto* receiver = gameObject().getComponent<engine::GraphicRaycaster>())
            engine::Object::destroy(receiver);
        if (auto* canvas = gameObject().getComponent<engine::Canvas>())
            engine::Object::destroy(canvas);
        // Neither flag may outlive the canvas it describes, or the next show and hide would act on
        // stale values.
        addedCanvas_ = false;
        layerRemembered_ = false;
        // Switched off and back to its earlier state, so an object that was inactive stays
        // inactive.
        const bool wasActive = gameObject().activeSelf();
        gameObject().setActive(false);
        gameObject().setActive(wasActive);
    }
}

// The frames appear at once, whatever the delay or overBlackBackground say; those affect only the
// base show().
void TutorialWidgetYellowRectsUI::show() {
    for (const auto& ref : yellowRect)
        if (engine::GameObject* rect = ref.get()) {
            rect->setActive(true);
            lift(*rect, 0);
            // lift() guarantees the canvas exists. The order 1000 then replaces the 0 passed above
            // and stays over the companions' small numbers counted from 1.
            rect->getComponent<engine::Canvas>()->sortingOrder = kRectOrder;
        }
    TutorialWidgetUI::show();
}

void TutorialWidgetYellowRectsUI::hide() {
    for (const auto& ref : yellowRect)
        if (engine::GameObject* rect = ref.get()) {
            rect->setActive(false);
            lower(*rect);
        }
    TutorialWidgetUI::hide();
}

}  // namespace qm
