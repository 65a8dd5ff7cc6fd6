#include "progression/view/reward_views.h"

#include <optional>

#include "progression/progression_hooks.h"
#include "progression/view/reward_item_controller.h"
#include "progression/view/reward_view_templates.h"
#include "shell/menu_manager.h"
#include "shell/view_type.h"

namespace qm {

namespace {
std::optional<decltype(ProgressionHooks::openView)> previousOpenView;
}  // namespace

void installRewardViews() {
    registerRewardViewTemplates();
    if (previousOpenView)
        return;
    auto& hooks = ProgressionHooks::current();
    previousOpenView = hooks.openView;
    hooks.openView = [fallback = hooks.openView](
                         const std::string& viewType,
                         std::function<void(const OpenedView&)> onOpen) {
        MenuManager* manager = MenuManager::Instance();
        if (viewType != ProgressionViews::REWARD_ITEM || !manager) {
            if (fallback)
                fallback(viewType, std::move(onOpen));
            return;
        }
        manager->goToDialog<RewardItemController>(
            ViewType::REWARD_ITEM, [onOpen = std::move(onOpen)](RewardItemController* dialog) {
                if (onOpen && dialog)
                    onOpen(OpenedView{.rewardItem = dialog});
            });
    };
}

void uninstallRewardViews() {
    if (!previousOpenView)
        return;
    ProgressionHooks::current().openView = std::move(*previousOpenView);
    previousOpenView.reset();
}

}  // namespace qm
