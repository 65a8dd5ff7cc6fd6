/*
 * Finds a parent for the panel, makes sure its template exists, then builds it and hands it the
 * icon, giving up quietly when the icon or the panel is missing.
 */
#include "ui/battle_icon_tooltip.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui/abilities_zoom_controller.h"
#include "ui/ui_hooks.h"

namespace qm {

void BattleIconTooltip::showTooltip() {
    // Set before the checks, so it is true even when no panel appears.
    showingTooltip = true;
    if (!icon)
        return;
    engine::GameObject* container = nullptr;
    if (auto& hook = UiHooks::current().tooltipContainer)
        container = hook();
    // Without a container from the shell, the topmost ancestor serves.
    if (!container) {
        container = &gameObject();
        while (container->parent())
            container = container->parent();
    }
    if (!engine::Engine::current().hasTemplate(abilitiesZoomViewTemplate))
        registerZoomViewTemplates();
    engine::GameObject* panelObject =
        UiHooks::current().instantiateTemplate(abilitiesZoomViewTemplate, container);
    auto* panel = panelObject ? panelObject->getComponent<AbilitiesZoomController>() : nullptr;
    if (!panel) {
        // An object lacking the controller is removed, not left under the container.
        if (panelObject)
            engine::Object::destroy(panelObject);
        return;
    }
    tooltipGO = panelObject;
    panel->show(&gameObject(), *icon, arrangement, false);
}

}  // namespace qm
