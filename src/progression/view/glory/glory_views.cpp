#include "progression/view/glory/glory_views.h"

#include <optional>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "progression/progression_hooks.h"
#include "progression/view/glory/glory_path_button.h"
#include "progression/view/glory/glory_view_templates.h"
#include "market/screen/seasons_pack_info_controller.h"
#include "shell/menu_manager.h"
#include "shell/menus/header_controller.h"
#include "shell/menus/header_item_ui.h"
#include "shell/menus/menu_hooks.h"
#include "shell/view_type.h"

namespace qm {

namespace {

struct Previous {
    ProgressionHooks progression;
    MenuHooks menus;
};
std::optional<Previous> previous;

bool opensById(const std::string& viewType) {
    for (const char* ours :
         {ProgressionViews::GLORY_PATH, ProgressionViews::FINISH_SEASON,
          ProgressionViews::SEASONS_UNLOCKED, ProgressionViews::GLORY_BONUS_INFO,
          ProgressionViews::PURCHASE_SEASON, ProgressionViews::SEASON_PACK_INFO})
        if (viewType == ours)
            return true;
    return false;
}

bool openById(const std::string& viewType, bool force) {
    MenuManager* manager = MenuManager::Instance();
    const auto type = viewTypeFromName(viewType);
    if (!manager || !type)
        return false;
    manager->goToDialog(*type, {}, force);
    return true;
}

// The header's glory path holder: its content is the button, a marker child shows what waits.
// `keepShown`: made late, at a view change, it keeps what the header showed; else it starts
// hidden until the header shows it.
void makeGloryButton(engine::GameObject& holder, bool keepShown) {
    if (holder.getComponent<GloryPathButton>())
        return;
    auto* item = holder.getComponent<HeaderItemUI>();
    engine::GameObject* content = item ? item->content.get() : nullptr;
    // Made late (at a view change) the header may have shown it already.
    const bool shown = keepShown && content && content->activeSelf();
    holder.setActive(false);
    auto* button = holder.addComponent<GloryPathButton>();
    button->_content = content;
    if (!holder.getComponent<HeaderButtonHighlightOnView>())
        holder.addComponent<HeaderButtonHighlightOnView>();
    engine::Image* marker = engine::UiFactory::image("ForClaim", content ? content : &holder,
                                                     {1.f, 0.3f, 0.2f, 1.f}, {26.f, 26.f});
    engine::UiFactory::place(marker->gameObject(), {60.f, 30.f}, {26.f, 26.f});
    marker->gameObject().setActive(false);
    button->_vfxHasForClaim = &marker->gameObject();
    holder.setActive(true);
    if (content)
        if (auto* click = content->getComponent<engine::Button>()) {
            engine::Ref<GloryPathButton> ref(button);
            click->onClick.addListener([ref] {
                if (GloryPathButton* b = ref.get())
                    b->onClick();
            });
        }
    button->init();
    button->show(shown);
    button->updateState();
}

// The glory path part of the header's layout in use: made the button when it is not yet, and
// that button is the one the hooks talk to (each layout places its own; the last one placed
// registered itself).
void makeHeaderGloryButton() {
    HeaderButtonsLeft* left = HeadersInstanceUI::getHeaderButtonsLeft();
    engine::GameObject* glory = left ? left->gloryPath.get() : nullptr;
    if (!glory)
        return;
    if (!glory->getComponent<GloryPathButton>())
        makeGloryButton(*glory, true);
    GloryPathButton::instance = glory->getComponent<GloryPathButton>();
}

}  // namespace

void installGloryViews() {
    registerGloryViewTemplates();
    if (previous)
        return;
    previous = Previous{ProgressionHooks::current(), MenuHooks::current()};
    auto& hooks = ProgressionHooks::current();
    hooks.openView = [fallback = hooks.openView](const std::string& viewType,
                                                 std::function<void(const OpenedView&)> onOpen) {
        if (opensById(viewType) && openById(viewType, false))
            return;
        if (fallback)
            fallback(viewType, std::move(onOpen));
    };
    hooks.openViewForced = [fallback = hooks.openViewForced](const std::string& viewType) {
        if (!openById(viewType, true) && fallback)
            fallback(viewType);
    };
    // The popup lists the season pack's cards, so it needs the pack.
    hooks.openSeasonPackInfo = [fallback = hooks.openSeasonPackInfo](const std::string& packId) {
        MenuManager* manager = MenuManager::Instance();
        if (!manager) {
            if (fallback)
                fallback(packId);
            return;
        }
        manager->goToDialog<SeasonsPackInfoController>(
            ViewType::SEASON_PACK_INFO, [packId](SeasonsPackInfoController* popup) {
                if (popup)
                    popup->init(packId);
            });
    };
    auto& menus = MenuHooks::current();
    menus.placeQuestButton = [place = menus.placeQuestButton](engine::GameObject& left,
                                                              engine::GameObject& glory) {
        if (place)
            place(left, glory);
        makeGloryButton(glory, false);
    };
    menus.showQuestButton = [showQuest = menus.showQuestButton](bool show) {
        if (showQuest)
            showQuest(show);
        if (GloryPathButton* button = GloryPathButton::instance.get())
            button->show(show);
    };
    menus.refreshGloryPathButton = [] {
        // The header's left buttons may never be placed through placeQuestButton.
        makeHeaderGloryButton();
        if (GloryPathButton* button = GloryPathButton::instance.get())
            button->onNewView();
    };
}

void uninstallGloryViews() {
    if (!previous)
        return;
    ProgressionHooks::current() = previous->progression;
    MenuHooks::current() = previous->menus;
    previous.reset();
}

}  // namespace qm
