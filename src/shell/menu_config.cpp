/*
 * Hands the main scene's panels and layers to the view manager when the scene object starts, after
 * making the scene's toast the shared one.
 */
#include "shell/menu_config.h"

#include "core/services/logger.h"
#include "shell/black_layer_popups.h"
#include "shell/menu_manager.h"
#include "shell/toast_text.h"

namespace qm {

void MenuConfig::start() {
    // An unset reference leaves the current toast in place.
    if (toastText)
        ToastText::instance = toastText;
    menuMgr = MenuManager::Instance();
    MenuManager* manager = menuMgr.get();
    // Without a manager no panel is copied, but the toast set above stays.
    if (!manager) {
        Logger::error(this, "No view manager to configure");
        return;
    }
    manager->ViewsPanel = ViewsPanel;
    manager->ModalViews = ModalViews;
    manager->TopmostHudView = TopmostHudView;
    manager->tooltipContainer = tooltipContainer;
    manager->modalPanelCanvas = modalPanelCanvas;
    manager->blackLayerPopups = blackLayerPopups;
    manager->blockInputLayer = blockInputLayer;
    manager->ViewsCache = ViewsCache;
    manager->globalBackground = globalBackground;
}

}  // namespace qm
