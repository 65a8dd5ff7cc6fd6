#include "progression/view/reward_views.h"

#include <optional>

#include "progression/progression_hooks.h"
#include "progression/view/quest_complete_controller.h"
#include "progression/view/quest_progress_controller.h"
#include "progression/view/quest_view_templates.h"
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
    registerQuestViewTemplates();
    if (previousOpenView)
        return;
    auto& hooks = ProgressionHooks::current();
    previousOpenView = hooks.openView;
    hooks.openView = [fallback = hooks.openView](
                         const std::string& viewType,
                         std::function<void(const OpenedView&)> onOpen) {
        MenuManager* manager = MenuManager::Instance();
        const bool ours = viewType == ProgressionViews::REWARD_ITEM ||
                          viewType == ProgressionViews::QUEST_PROGRESS ||
                          viewType == ProgressionViews::QUEST_COMPLETE;
        if (!ours || !manager) {
            if (fallback)
                fallback(viewType, std::move(onOpen));
            return;
        }
        if (viewType == ProgressionViews::QUEST_PROGRESS) {
            manager->goToDialog<QuestProgressController>(
                ViewType::QUEST_PROGRESS, [onOpen = std::move(onOpen)](QuestProgressController* d) {
                    if (onOpen && d)
                        onOpen(OpenedView{.questProgress = d});
                });
        } else if (viewType == ProgressionViews::QUEST_COMPLETE) {
            manager->goToDialog<QuestCompleteController>(
                ViewType::QUEST_COMPLETE, [onOpen = std::move(onOpen)](QuestCompleteController* d) {
                    if (onOpen && d)
                        onOpen(OpenedView{.questComplete = d});
                });
        } else {
            manager->goToDialog<RewardItemController>(
                ViewType::REWARD_ITEM, [onOpen = std::move(onOpen)](RewardItemController* dialog) {
                    if (onOpen && dialog)
                        onOpen(OpenedView{.rewardItem = dialog});
                });
        }
    };
}

void uninstallRewardViews() {
    if (!previousOpenView)
        return;
    ProgressionHooks::current().openView = std::move(*previousOpenView);
    previousOpenView.reset();
}

}  // namespace qm
