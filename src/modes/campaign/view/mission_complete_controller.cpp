/*
 * Fills the popup from the finished mission and reports back when it goes away. The buttons only
 * ask the menu to exit; the continuation waits in a member until onDestroy, so it also runs when
 * the popup is removed by other means.
 */
#include "modes/campaign/view/mission_complete_controller.h"

#include "core/content/campaign.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "market/champions/champion_book_ui.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/modes_hooks.h"
#include "shell/menu_controller.h"

namespace qm {

void MissionCompleteController::init(std::shared_ptr<Mission> mission, int diff,
                                     std::function<void()> aOnFinish) {
    const auto campaign = CampaignManager::getCampaignSelected();
    // Compares pointers, so the mission must be the same object the selected campaign holds.
    _completeCampaign = campaign && mission && campaign->getLastMission() == mission;
    if (ChampionOnBookUI* frame = _championFrame.get())
        frame->init(mission ? mission->getEnemyChampion() : nullptr, true, {}, nullptr);
    if (engine::Text* description = _description.get())
        description->setText(mission ? mission->getCompleteText(diff) : std::string());
    _onFinish = std::move(aOnFinish);
    // A tutorial campaign keeps the plain mission wording even after its last mission, although
    // completesCampaign() is then true. The flag is true only with a campaign, which makes the
    // call behind it valid.
    const bool story = _completeCampaign && !campaign->isTutorialCampaign();
    if (engine::Text* title = _titleText.get())
        title->setText(
            TextManager::getText(story ? "campaign_complete_title" : "mission_complete_title"));
    if (engine::Text* label = _textButton.get())
        label->setText(TextManager::getText(story ? "campaign_complete_button" : "button_continue"));
}

void MissionCompleteController::onClickClose() {
    if (MenuController* menu = gameObject().getComponent<MenuController>())
        menu->onExit({});
}

void MissionCompleteController::onClickContinue() {
    onClickClose();
}

void MissionCompleteController::onDestroy() {
    // Moved into a local first, so the function being run no longer depends on the member.
    if (auto finish = std::move(_onFinish))
        finish();
    if (auto& dismissed = ModesHooks::current().onMissionCompleteDismissed)
        dismissed();
}

}  // namespace qm
