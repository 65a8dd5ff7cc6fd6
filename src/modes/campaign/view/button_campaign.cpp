/*
 * Decides whether the campaign button is highlighted and applies the answer whenever the button is
 * enabled. Pending unlocks are asked for first, then the first campaign's progress.
 */
#include "modes/campaign/view/button_campaign.h"

#include <array>

#include "core/content/campaign.h"
#include "engine/game_object.h"
#include "modes/campaign/campaign_manager.h"
#include "shell/menus/pending_actions_manager.h"

namespace qm {

bool ButtonCampaign::hasToHighlight() {
    constexpr std::array kUnlocks{PendingAction::UnlockCampaignShowAnim,
                                  PendingAction::UnlockCampaignDifficulty};
    if (PendingActionsManager::hasPendingActions(kUnlocks))
        return true;
    const auto first = CampaignManager::getFirstCampaign();
    const auto mission = first ? first->getMission(MISSION_UNTIl_HIGLIGHT) : nullptr;
    // A missing campaign or mission also highlights, and this null test must stay first because
    // the win check dereferences both.
    return !mission ||
           !first->hasWonMission(*mission, static_cast<int>(Campaign::Difficulty::Normal));
}

void ButtonCampaign::onEnable() {
    if (engine::GameObject* highlight = _highlight.get())
        highlight->setActive(hasToHighlight());
}

}  // namespace qm
