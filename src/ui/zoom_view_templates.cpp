/*
 * Builds the object trees of the zoom views, their details panel and the tooltip boxes in code,
 * and registers each builder with the engine under a template name. A zoom view holds only the
 * name of its details template, which ZoomController::awake instantiates, so the two have to be
 * registered by then; instantiateZoomViewTemplate sees to that. The builders also fill the
 * component references that the controllers work with.
 */
#include "ui/zoom_view_templates.h"

#include <tuple>
#include <utility>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui/abilities_zoom_controller.h"
#include "ui/zoom_controller.h"

namespace qm {

namespace {

// Above the screens' own canvases, under the shell's overlays.
constexpr int kZoomSortingOrder = 500;
// Size of the panel's root only. The columns under it are taller, 900 and 372, and are not cut by
// it, because the masks sit on the columns.
constexpr float kDetailsWidth = 360.f;
constexpr float kDetailsHeight = 240.f;
// Used for the columns and for both tooltips, so a box is exactly as wide as its column.
constexpr float kBoxWidth = 260.f;
constexpr float kBoxHeight = 120.f;
constexpr float kBoxSpacing = 6.f;
// The columns' viewports: the side ones nearly the screen's height, the vertical ones three boxes.
constexpr float kSideColumnHeight = 900.f;
// Three boxes and the two gaps between them: 3 x 120 + 2 x 6 = 372.
constexpr float kVerticalColumnHeight = 3.f * kBoxHeight + 2.f * kBoxSpacing;

void buildZoomView(engine::GameObject& root) {
    root.ensureRectTransform();
    engine::UiFactory::stretch(root);
    auto* canvas = root.addComponent<engine::Canvas>();
    // Lets the order below count for this canvas even when the view is placed under another one.
    // For a battle, ZoomController::setupBattleZoom replaces the order.
    canvas->overrideSorting = true;
    canvas->sortingOrder = kZoomSortingOrder;

    engine::Image* blocker = engine::UiFactory::image("Blocker", &root, {0.f, 0.f, 0.f, 0.f});
    engine::UiFactory::stretch(blocker->gameObject());
    // A transparent image over the whole view carries the button, so that a click beside the card
    // can close the zoom once setupDestroyOnClick has added its listener.
    engine::Image* full =
        engine::UiFactory::image("FullScreenButton", &root, {0.f, 0.f, 0.f, 0.f});
    engine::UiFactory::stretch(full->gameObject());
    auto* button = full->gameObject().addComponent<engine::Button>();

    auto* controller = root.addComponent<ZoomController>();
    // ZoomController::awake makes the details panel from this name and returns early when it is
    // empty, so it relies on the builder having set it.
    controller->abilitiesZoomTemplate = kAbilitiesZoomTemplate;
    controller->canvas = canvas;
    controller->blockerImage = blocker;
    controller->fullScreenButton = button;
}

void buildAbilitiesZoom(engine::GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta({kDetailsWidth, kDetailsHeight});
    auto* group = root.addComponent<engine::CanvasGroup>();
    // The panel starts invisible and lets the pointer through. ZoomController::awake turns
    // blocksRaycasts on for the panel it creates.
    group->alpha = 0.f;
    group->blocksRaycasts = false;
    auto* panel = root.addComponent<AbilitiesZoomController>();
    panel->canvasGroup = group;
    // Four columns of boxes, each a vertical scroll view whose viewport is its area; their
    // areas are moved beside the centre object on each showing. The content hangs from the
    // area's pivot and grows with its boxes.
    const auto column = [&root](const char* name, engine::Vector2 pivot, float height) {
        engine::GameObject* area = engine::UiFactory::object(name, &root, {kBoxWidth, height});
        area->rectTransform()->setPivot(pivot);
        area->addComponent<engine::RectMask2D>();
        engine::GameObject* content = engine::UiFactory::object("Content", area, {kBoxWidth, 0.f});
        engine::RectTransform* rect = content->rectTransform();
        // Anchors and pivot share one point, which pins the content to that point of its area.
        // With {0.5, 0} it sits on the bottom edge and grows upwards; with {1, 0.5} it grows
        // evenly up and down from the middle of the right edge.
        rect->setAnchorMin(pivot);
        rect->setAnchorMax(pivot);
        rect->setPivot(pivot);
        rect->setAnchoredPosition({});
        auto* layout = content->addComponent<engine::VerticalLayoutGroup>();
        layout->spacing = kBoxSpacing;
        // With both height settings off, the layout only stacks the boxes and each keeps its own
        // height.
        layout->childForceExpandHeight = false;
        layout->childControlHeight = false;
        // The content is made with height 0 and takes its height from the layout: two boxes of 120
        // give 120 + 6 + 120 = 246, which fits a vertical column's 372 without scrolling.
        content->addComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        auto* scroll = area->addComponent<engine::ScrollRect>();
        scroll->content = engine::Ref<engine::GameObject>(content);
        scroll->horizontal = false;
        // Half a box, 60, for each unit of wheel movement.
        scroll->scrollSensitivity = kBoxHeight / 2.f;
        // The content stops at its ends instead of being pulled past them.
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        // The order has to match the std::tie calls below: area, scroll view, content.
        return std::tuple{area, engine::Ref<engine::ScrollRect>(scroll), content};
    };
    // Each column's pivot lies on the edge that faces the centre object: the right edge for the
    // left column, the left edge for the right one, the bottom edge above and the top edge below.
    // Placing the pivot beside the object therefore keeps the column clear of it.
    std::tie(panel->leftScrollRect, panel->leftScroll, panel->leftContent) =
        column("LeftScroll", {1.f, 0.5f}, kSideColumnHeight);
    std::tie(panel->rightScrollRect, panel->rightScroll, panel->rightContent) =
        column("RightScroll", {0.f, 0.5f}, kSideColumnHeight);
    std::tie(panel->aboveScrollRect, panel->aboveScroll, panel->aboveContent) =
        column("AboveScroll", {0.5f, 0.f}, kVerticalColumnHeight);
    std::tie(panel->belowScrollRect, panel->belowScroll, panel->belowContent) =
        column("BelowScroll", {0.5f, 1.f}, kVerticalColumnHeight);
    // Both tooltip caches share this parent. It is inactive, so boxes parked under it are not
    // shown.
    engine::GameObject* parked = engine::UiFactory::object("Cache", &root, {0.f, 0.f});
    parked->setActive(false);
    panel->keywordCache.cacheParent = parked;
    panel->attachedAbilityCache.cacheParent = parked;
}

void buildAttachedAbilityTooltip(engine::GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta({kBoxWidth, kBoxHeight});
    engine::UiFactory::image("Background", &root, {0.1f, 0.08f, 0.06f, 0.9f});
    auto* box = root.addComponent<AttachedAbilityTooltip>();
    engine::GameObject* titleRow = engine::UiFactory::object("Title", &root, {kBoxWidth, 40.f});
    // Positions count from the centre of the box, whose top edge is at 60. The row is 40 high and
    // centred at 60 - 20 = 40, so it fills the top strip.
    titleRow->transform().setLocalPosition({0.f, kBoxHeight / 2.f - 20.f, 0.f});
    box->titleContent = titleRow;
    box->image = engine::UiFactory::image("Picture", titleRow);
    // x is -130 + 20 = -110, which leaves 2 between the 36 wide picture and the left edge.
    engine::UiFactory::place(box->image->gameObject(), {-kBoxWidth / 2.f + 20.f, 0.f}, {36.f, 36.f});
    // 200 wide and moved 20 to the right, the name runs from -80 to 120 and so starts clear of the
    // picture, which ends at -92.
    box->title = engine::UiFactory::text("Name", titleRow, "", 20, {kBoxWidth - 60.f, 36.f});
    box->title->transform().setLocalPosition({20.f, 0.f, 0.f});
    box->bloodIcon = engine::UiFactory::image("Blood", titleRow);
    // Starts switched off, so a box shows it only after it has been activated.
    box->bloodIcon->gameObject().setActive(false);
    // 72 high and centred at -20, the text runs from 16 down to -56: under the title row, which
    // ends at 20, and 4 above the bottom edge.
    box->description =
        engine::UiFactory::text("Description", &root, "", 16, {kBoxWidth - 16.f, kBoxHeight - 48.f});
    box->description->transform().setLocalPosition({0.f, -20.f, 0.f});
}

void buildKeywordTooltip(engine::GameObject& root) {
    root.ensureRectTransform();
    root.rectTransform()->setSizeDelta({kBoxWidth, kBoxHeight});
    engine::UiFactory::image("Background", &root, {0.06f, 0.08f, 0.12f, 0.9f});
    auto* box = root.addComponent<KeywordTooltip>();
    box->icon = engine::UiFactory::image("Icon", &root);
    // There is no title row here, so icon and title hang on the root and carry the height
    // themselves: 60 - 20 = 40, the same line as in the other tooltip.
    engine::UiFactory::place(box->icon->gameObject(), {-kBoxWidth / 2.f + 20.f, kBoxHeight / 2.f - 20.f},
                             {36.f, 36.f});
    box->titleText = engine::UiFactory::text("Title", &root, "", 20, {kBoxWidth - 60.f, 36.f});
    box->titleText->transform().setLocalPosition({20.f, kBoxHeight / 2.f - 20.f, 0.f});
    box->descriptionText =
        engine::UiFactory::text("Description", &root, "", 16, {kBoxWidth - 16.f, kBoxHeight - 48.f});
    box->descriptionText->transform().setLocalPosition({0.f, -20.f, 0.f});
}

}  // namespace

void registerZoomViewTemplates() {
    auto& engine = engine::Engine::current();
    // Both zoom names use one builder; what differs for battle is set afterwards on the instance.
    engine.registerTemplate(kZoomViewTemplate, buildZoomView);
    engine.registerTemplate(kBattleZoomViewTemplate, buildZoomView);
    engine.registerTemplate(kAbilitiesZoomTemplate, buildAbilitiesZoom);
    engine.registerTemplate(AttachedAbilityTooltip::TEMPLATE, buildAttachedAbilityTooltip);
    engine.registerTemplate(KeywordTooltip::TEMPLATE, buildKeywordTooltip);
}

engine::GameObject* instantiateZoomViewTemplate(bool battle, engine::GameObject* parent) {
    auto& engine = engine::Engine::current();
    // Registers on first use, and again when the current engine does not know these names. All the
    // templates are registered in one call, so the two names tested answer for the rest.
    if (!engine.hasTemplate(kZoomViewTemplate) || !engine.hasTemplate(kAbilitiesZoomTemplate))
        registerZoomViewTemplates();
    return engine.instantiate(battle ? kBattleZoomViewTemplate : kZoomViewTemplate, parent);
}

}  // namespace qm
