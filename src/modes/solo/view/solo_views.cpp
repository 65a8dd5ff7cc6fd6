/*
 * Wraps the mode managers' hook for opening views, so that the solo screens and the champion
 * selector open through the menu manager. The earlier hook is still called for each view, but gets
 * the caller's callback only when this code doesn't open the view itself. For the selector, a
 * short-lived bridge turns a click on a champion into the user's record of it.
 */
#include "modes/solo/view/solo_views.h"

#include "core/content/champion.h"
#include "market/champions/champion_selection.h"
#include "market/champions_manager.h"
#include "modes/modes_hooks.h"
#include "modes/solo/view/solo_view_templates.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "net/session_hooks.h"
#include "shell/menu_manager.h"

namespace qm {

namespace {

// Closes the loading icon of a champion choice whose selector goes before the reply came.
class SoloChoiceWatch : public engine::Component {
  public:
    // False until a champion is clicked, so closing the selector without a choice leaves the
    // loading icon alone.
    bool waiting = false;
    void onDestroy() override {
        if (waiting)
            SessionHooks::current().hideLoadingPopup();
    }
};

// The selector's click on a champion definition, as the solo manager's click on the user's
// record of it (none when not owned).
class SelectorBridge : public ChampionSelectorDialog {
  public:
    explicit SelectorBridge(SelectChampionController& selector) : selector_(selector) {}
    void setOnClick(std::function<void(std::shared_ptr<UserChampion>)> onClick) override {
        auto* watch = selector_.gameObject().getOrAddComponent<SoloChoiceWatch>();
        // The handler captures the callback and a weak-style reference, not the bridge, so it can
        // outlive the bridge. The flag is set before the callback runs, in case that call destroys
        // the selector.
        selector_.setOnClick([onClick = std::move(onClick),
                              ref = engine::Ref<SoloChoiceWatch>(watch)](const Champion& champion) {
            if (SoloChoiceWatch* w = ref.get())
                w->waiting = true;
            if (onClick)
                onClick(ChampionsManager::getUserChampion(champion.idString));
        });
    }

  private:
    SelectChampionController& selector_;
};

}  // namespace

void SoloViews::install() {
    registerSoloViewTemplates();
    auto& modes = ModesHooks::current();
    // Each install wraps the hook it finds, so a second one would open the solo views twice.
    modes.openView = [fallback = modes.openView](ViewType view,
                                                  std::function<void(const OpenedModeView&)> onOpen) {
        MenuManager* manager = MenuManager::Instance();
        const bool solo = view == ViewType::ARENA_SOLO || view == ViewType::ARENA_SOLO_ACTIVATE;
        if (!manager || (!solo && view != ViewType::CHAMPION_SELECTOR)) {
            if (fallback)
                fallback(view, std::move(onOpen));
            return;
        }
        // The recording fallback keeps its line; the view manager opens the view.
        if (fallback)
            fallback(view, {});
        if (solo) {
            manager->goToDialog(view, [onOpen = std::move(onOpen)](MenuController*) {
                if (onOpen)
                    onOpen(OpenedModeView{});
            });
            return;
        }
        manager->goToDialog<SelectChampionController>(
            view, [onOpen = std::move(onOpen)](SelectChampionController* selector) {
                if (!onOpen || !selector)
                    return;
                // The bridge lives on the stack: the receiver must use the pointer during onOpen
                // and not keep it.
                SelectorBridge bridge(*selector);
                OpenedModeView opened;
                opened.championSelector = &bridge;
                onOpen(opened);
            });
    };
}

}  // namespace qm
