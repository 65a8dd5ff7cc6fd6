/*
 * Builds the object trees of the side log strip, its entries and its targets in code, one builder
 * function for each template. A builder sizes the root, adds components and children, then stores
 * pointers to those children in the components' fields. In the strip those links form a chain: the
 * log controller points to the details controller, which points to the targets controller. The
 * registration function at the end ties each builder to its template name in the current engine.
 */
#include "battle/view/info/side_log_templates.h"

#include "battle/view/info/ability_tooltip_core.h"
#include "battle/view/info/side_log_controller.h"
#include "battle/view/info/side_log_details_controller.h"
#include "battle/view/info/side_log_entry_refs.h"
#include "battle/view/info/side_log_targets_controller.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "ui/value_lerp.h"

namespace qm {

namespace {

using engine::GameObject;
using engine::UiFactory;

// The entry sizes derive from these: a frame is 110 - 10 = 100 wide and 84 high, and its picture
// is 110 - 18 = 92 by 76, so 8 units of frame are left over in each direction.
constexpr float kStripWidth = 110.f;
constexpr float kStripHeight = 400.f;
constexpr float kEntryHeight = 84.f;

void buildEntry(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::place(root, {0.f, 0.f}, {kStripWidth - 10.f, kEntryHeight});
    auto* refs = root.addComponent<SideLogEntryRefs>();
    refs->frame = UiFactory::image("Frame", &root, SideLogEntryRefs::opponentColor,
                                   {kStripWidth - 10.f, kEntryHeight});
    refs->image = UiFactory::image("Picture", &root, engine::Color::white(),
                                   {kStripWidth - 18.f, kEntryHeight - 8.f});
    // The tooltip sits on the same object as the refs and the two point at each other, so either
    // can be reached from the other.
    refs->tooltip = root.addComponent<SideLogTooltip>();
    refs->tooltip->entryView = refs;
    refs->tooltip->managedByOther = true;
}

void buildTarget(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::place(root, {0.f, 0.f}, {90.f, 120.f});
    auto* refs = root.addComponent<SideLogTargetRefs>();
    refs->cardContainer = UiFactory::object("Card", &root, {90.f, 120.f});
    refs->icon = UiFactory::image("Mark", &root, engine::Color::white(), {32.f, 32.f});
}

void buildSideLog(GameObject& root) {
    root.ensureRectTransform();
    UiFactory::place(root, {0.f, 0.f}, {kStripWidth, kStripHeight});
    auto* controller = root.addComponent<SideLogController>();
    engine::ScrollRect* scroll = UiFactory::scrollView("Scroll", &root, {kStripWidth, kStripHeight});
    scroll->horizontal = false;
    // The image on the scroll object is optional; without it the strip gets neither the dark 35%
    // tint nor the button painter.
    if (auto* strip = scroll->gameObject().getComponent<engine::Image>()) {
        strip->setColor({0.f, 0.f, 0.f, 0.35f});
        strip->gameObject().addComponent<SideLogButtonPainter>();
    }
    // The viewport only clips: the strip's own tint shows through it.
    if (GameObject* viewport = scroll->viewport.get())
        if (auto* clip = viewport->getComponent<engine::Image>())
            clip->setColor({0.f, 0.f, 0.f, 0.f});
    controller->scrollRect = scroll;
    controller->scrollRectTransform = &scroll->gameObject();
    controller->scrollContent = scroll->content.get();
    // An existing layout group is reused, so the content never gets a second one from here. Both
    // height flags are off because each entry brings its own kEntryHeight.
    if (GameObject* content = scroll->content.get()) {
        auto* layout = content->getComponent<engine::VerticalLayoutGroup>();
        if (!layout)
            layout = content->addComponent<engine::VerticalLayoutGroup>();
        layout->childForceExpandHeight = false;
        layout->childControlHeight = false;
    }

    // With both rects taken about their centres, the panel sits at x = -55 - 270 = -325. Half its
    // 520 width puts its right edge at -65, 10 units short of the strip's left edge at -55.
    GameObject* panel = UiFactory::object("Details", &root, {520.f, 360.f});
    // Opens towards the board, left of the strip.
    panel->transform().setLocalPosition({-kStripWidth / 2.f - 270.f, 0.f, 0.f});
    auto* details = panel->addComponent<SideLogDetailsController>();
    auto* group = panel->addComponent<engine::CanvasGroup>();
    // The fader needs the canvas group it is to change, and the details controller reaches both
    // through its fader field.
    auto* fader = panel->addComponent<CanvasGroupFader>();
    fader->canvasGroup = group;
    details->fader = fader;
    details->cardContainer = UiFactory::object("Card", panel, {160.f, 220.f});
    details->bloodAbilityContainer = UiFactory::object("Equipment", panel, {160.f, 220.f});
    details->bloodAbilityTooltip = buildEquipmentTooltip(*details->bloodAbilityContainer);
    details->selectedCardContainer = UiFactory::object("Selected", panel, {120.f, 170.f});
    details->selectedCardArrow = UiFactory::object("SelectedArrow", panel, {40.f, 20.f});
    GameObject* area = UiFactory::object("Targets", panel, {340.f, 300.f});
    auto* targets = area->addComponent<SideLogTargetsController>();
    // Each name is paired with the address of the field to fill, so both grids are built by the
    // same code. Their heights take 2 * 130 = 260 of the area's 300.
    for (auto [name, grid] : {std::pair{"Top", &targets->topTargetsGrid},
                              std::pair{"Bottom", &targets->bottomTargetsGrid}}) {
        GameObject* object = UiFactory::object(name, area, {340.f, 130.f});
        *grid = object->addComponent<engine::GridLayoutGroup>();
    }
    targets->targetsContainer = area;
    targets->targetsArrow = UiFactory::object("Arrow", area, {40.f, 20.f});
    // Both caches share this one parent. It is inactive, so cards and champions parked under it
    // stay out of sight.
    GameObject* parked = UiFactory::object("Cache", area, {0.f, 0.f});
    parked->setActive(false);
    targets->targetedCardsCache.cacheParent = parked;
    targets->targetedChampionsCache.cacheParent = parked;
    details->targets = targets;
    controller->details = details;
}

}  // namespace

// An engine must already be current when this runs, and the builders are registered with that
// engine alone. The names used here are the ones later requests for these templates must give.
void registerSideLogTemplates() {
    auto& engine = engine::Engine::current();
    engine.registerTemplate(kSideLogTemplate, buildSideLog);
    engine.registerTemplate(SideLogController::ENTRY_TEMPLATE, buildEntry);
    engine.registerTemplate(SideLogTargetRefs::TEMPLATE, buildTarget);
}

}  // namespace qm
