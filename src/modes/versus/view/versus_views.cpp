/*
 * Registers the templates and points the menu's and mode managers' hooks at them. The openView
 * hook wraps whichever one was set before, so install has to run after that one is in place.
 */
#include "modes/versus/view/versus_views.h"

#include "modes/modes_hooks.h"
#include "modes/versus/view/versus_view_templates.h"
#include "shell/menu_manager.h"
#include "shell/menus/menu_hooks.h"

namespace qm {

void VersusViews::install() {
    registerVersusViewTemplates();
    MenuHooks::current().placeArenaButton = [](engine::GameObject& combat) {
        buildArenaButtonParts(combat);
    };
    auto& modes = ModesHooks::current();
    modes.openView = [fallback = modes.openView](ViewType view,
                                                  std::function<void(const OpenedModeView&)> onOpen) {
        MenuManager* manager = MenuManager::Instance();
        const bool ours = view == ViewType::VERSUS || view == ViewType::SEEK_GAME ||
                          view == ViewType::MARKET_CHAMPIONS;
        // Without a manager, or for any other view, the earlier hook receives the caller's
        // callback; below it gets an empty one, so onOpen runs from goToDialog alone.
        if (!manager || !ours) {
            if (fallback)
                fallback(view, std::move(onOpen));
            return;
        }
        // The recording fallback keeps its line; the view manager opens the view.
        if (fallback)
            fallback(view, {});
        manager->goToDialog(view, [onOpen = std::move(onOpen)](MenuController*) {
            if (onOpen)
                onOpen(OpenedModeView{});
        });
    };
}

}  // namespace qm
