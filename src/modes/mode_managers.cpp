#include "modes/mode_managers.h"

#include "collection/collection_hooks.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/solo/solo_manager.h"
#include "modes/versus/seek_manager.h"
#include "net/session_hooks.h"

namespace qm {

void ModeManagers::install() {
    auto& session = SessionHooks::current();
    session.setupSeekManager = [](NodeConnector& ws) { SeekManager::setupForSession(ws); };
    session.calculateSoloFinishDate = [] { SoloManager::calculateFinishDate(); };
    CollectionHooks::current().getMissionsWithReward = [](const Card& card) {
        const MissionSelectionData found = CampaignManager::getMissionsWithReward(card);
        CollectionHooks::MissionReward names;
        if (!found.mision)
            return names;
        if (const auto enemy = found.mision->getEnemyChampion())
            names.enemyName = enemy->nameTranslated();
        names.campaignName = found.campaign->nameTranslated();
        return names;
    };
}

void ModeManagers::unload() {
    CampaignManager::unload();
    SoloManager::unload();
    SeekManager::unload();
}

}  // namespace qm
