/*
 * Keeps a filtered list of the story campaigns and the player's current choice, and edits mission
 * progress in the session. Readers reach the list through getCampaigns(), which builds it on first
 * use; _init guards that build. The selection has its own flag, _loadedSelectedCampaign, which
 * tells whether the saved preference still has to be read. reset() clears only that flag and the
 * campaigns' session state, while unload() drops the list too. Unlocks are recorded as pending
 * actions through ModesHooks, apart from the popup that announces them.
 */
#include "modes/campaign/campaign_manager.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/content/card.h"
#include "core/content/champion.h"
#include "core/content/json_tools.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/user_preferences.h"
#include "core/text/text_manager.h"
#include "market/champions_manager.h"
#include "modes/modes_hooks.h"
#include "net/requests/in_game_purchase_service.h"

namespace qm {
namespace {

constexpr const char* kTag = "CampaignManager";

// Progress of the tutorial missions 1001-1004 for a checkpoint: 1 opened, 2 won, 0 none.
std::array<int, 4> tutorialProgressFor(int checkpoint) {
    // Checkpoints do not map one to one to missions: 3, 4 and 5 all give {2, 2, 1, 0}, and 7 or
    // above gives four wins. Zero and negative values count as checkpoint 1.
    if (checkpoint <= 1)
        return {1, 0, 0, 0};
    if (checkpoint == 2)
        return {2, 1, 0, 0};
    if (checkpoint <= 5)
        return {2, 2, 1, 0};
    if (checkpoint == 6)
        return {2, 2, 2, 1};
    return {2, 2, 2, 2};
}

}  // namespace

void CampaignManager::init() {
    if (_init)
        return;
    _init = true;
    _campaigns.clear();
    // The vector is copied, so the erase below leaves the content's own list whole. The copies
    // still point to the same Campaign objects.
    if (auto list = JsonTools::getList<Campaign>(true))
        _campaigns = *list;
    const auto tutorial = getTutorialCampaign();
    // Dropping null entries here lets the loops over getCampaigns() dereference without a test.
    // The tutorial is matched by pointer, not by id.
    std::erase_if(_campaigns, [&](const auto& c) { return !c || (tutorial && c == tutorial); });
}

void CampaignManager::reset() {
    // The old pointer may stay in _campaignSelected: with the flag down, getCampaignSelected()
    // overwrites it from the preference before using it.
    _loadedSelectedCampaign = false;
    for (const auto& campaign : getCampaigns())
        campaign->reset();
}

const std::vector<std::shared_ptr<Campaign>>& CampaignManager::getCampaigns() {
    // Returns a reference to the static vector, so callers must not hold it, or iterators into it,
    // across unload().
    init();
    return _campaigns;
}

std::shared_ptr<Campaign> CampaignManager::getTutorialCampaign() {
    return Campaign::getById(TUTORIAL_CAMPAIGN_ID);
}

std::shared_ptr<Campaign> CampaignManager::getCampaign(std::string_view pos) {
    const auto& list = getCampaigns();
    long long at = 0;
    const auto [end, ec] = std::from_chars(pos.data(), pos.data() + pos.size(), at);
    // The whole text must be a number within the list. With 3 campaigns, "2" gives index 1, while
    // "0", "4", "2x", an empty text and a number too large for long long all give null.
    if (ec != std::errc() || end != pos.data() + pos.size() || at < 1 ||
        at > static_cast<long long>(list.size())) {
        Logger::error(kTag, "getCampaign: no campaign at position {0} of {1}", std::string(pos),
                      list.size());
        return nullptr;
    }
    return list[static_cast<std::size_t>(at - 1)];
}

std::shared_ptr<Campaign> CampaignManager::getCampaignById(std::string_view id) {
    // The tutorial campaign's id finds nothing here, because init() took it out of the list.
    for (const auto& campaign : getCampaigns())
        if (campaign->idString == id)
            return campaign;
    return nullptr;
}

std::shared_ptr<Campaign> CampaignManager::getFirstCampaign() {
    return getCampaignById(FIRST_CAMPAIGN_ID);
}

std::shared_ptr<UserCampaignProgression> CampaignManager::getProgression() {
    return DataStore::session().GetData<UserCampaignProgression>();
}

bool CampaignManager::isCampaignAvailable(const Campaign& campaign) {
    const auto progression = getProgression();
    // Before the progression is in the session, every campaign counts as unavailable.
    return progression && progression->isCampaignAvailable(campaign);
}

void CampaignManager::selectCampaign(std::shared_ptr<Campaign> campaign, bool saveOnPref) {
    // Marks the choice as loaded, so the saved preference cannot replace it on the next read. A
    // null campaign clears the selection without touching the preference, and
    // getCampaignSelected() then falls back to the first one.
    _loadedSelectedCampaign = true;
    // Must come before the move below, which empties campaign.
    if (saveOnPref && campaign)
        UserPreferences::selectedCampaign(campaign->idString);
    _campaignSelected = std::move(campaign);
}

void CampaignManager::selectFirstCampaign() {
    const auto& list = getCampaigns();
    if (list.empty()) {
        Logger::error(kTag, "selectFirstCampaign: the campaign list is empty");
        return;
    }
    selectCampaign(list.front(), true);
}

std::shared_ptr<Campaign> CampaignManager::getCampaignSelected() {
    // An unknown saved id gives null here and leads to the fallback below.
    if (!_loadedSelectedCampaign)
        _campaignSelected = getCampaignById(UserPreferences::getSelectedCampaign());
    _loadedSelectedCampaign = true;
    if (_campaignSelected)
        return _campaignSelected;
    const auto& list = getCampaigns();
    if (list.empty()) {
        Logger::error(kTag, "getCampaignSelected: the campaign list is empty");
        return nullptr;
    }
    // Not saved: the fallback serves this session and leaves the stored choice as it was, unlike
    // selectFirstCampaign().
    selectCampaign(list.front(), false);
    return _campaignSelected;
}

void CampaignManager::buyCampaign(std::shared_ptr<Campaign> campaign,
                                  MonetizationType monetizationType,
                                  std::function<void()> notifySuccess) {
    InGamePurchaseService::buyCampaign(std::move(campaign), monetizationType,
                                       std::move(notifySuccess), nullptr);
}

MissionSelectionData CampaignManager::getMissionsWithReward(const Card& card) {
    MissionSelectionData found;
    for (const auto& campaign : getCampaigns())
        for (const auto& mission : campaign->missions) {
            if (!mission)
                continue;
            // The search does not stop at a hit. If missions 2 and 5 of a campaign both award the
            // card, mission 5 replaces mission 2 in the result.
            for (const auto& definition : mission->definitions)
                if (definition && definition->hasCardReward(card))
                    found = {campaign, mission, definition};
        }
    return found;
}

void CampaignManager::fixCampaignProgressionForCheckpoint(int checkpoint) {
    auto progression = getProgression();
    if (!progression) {
        Logger::error(kTag, "fixCampaignProgressionForCheckpoint: no campaign progression");
        return;
    }
    // For checkpoint 4 the values are {2, 2, 1, 0}: the first two missions become won, the third
    // opened, and the fourth loses its entry. Values and ids are paired by index, so both arrays
    // must keep the same order.
    const auto values = tutorialProgressFor(checkpoint);
    constexpr std::array<int, 4> ids{TutorialMissions::FIRST_MISSION_ID,
                                     TutorialMissions::SECOND_MISSION_ID,
                                     TutorialMissions::THIRD_MISSION_ID,
                                     TutorialMissions::FOURTH_MISSION_ID};
    for (std::size_t i = 0; i < ids.size(); ++i)
        overrideMissionProgress(*progression, ids[i], values[i]);
}

void CampaignManager::overrideMissionProgress(UserCampaignProgression& campaignProgression,
                                              int missionId, int progress) {
    // Missions are keyed by their id as text, 1002 as "1002". The value is set, not raised, so a
    // mission already at 2 can go back to 1.
    const std::string key = std::to_string(missionId);
    if (progress > 0)
        campaignProgression.missions[key] = progress;
    else
        campaignProgression.missions.erase(key);
}

void CampaignManager::preloadMissionBriefImage(const Mission& aMission) {
    const auto champion = aMission.getEnemyChampion();
    if (!champion) {
        Logger::warn(kTag, "preloadMissionBriefImage: mission {0} has no enemy champion",
                     aMission.id);
        return;
    }
    // A champion without an image still goes on, with an empty name.
    ChampionsManager::setChampionMissionSprite(champion->image().value_or(""), nullptr, nullptr);
}

void CampaignManager::showPopupUnlockedCampaign(std::shared_ptr<Campaign> campaign,
                                                std::function<void()> onFinishSuccessDialog,
                                                engine::Image* iconSuccess,
                                                const std::string& iconSprite) {
    if (!campaign)
        return;
    // Recorded before the view opens, so the unlock stays pending even if the callback gets no
    // addedItem and returns early.
    setCampaignJustUnlocked(*campaign);
    ModesHooks::current().openView(
        ViewType::ADDED_ITEM,
        [campaign, iconSuccess, iconSprite, onFinish = std::move(onFinishSuccessDialog)](
            const OpenedModeView& view) {
            if (!view.addedItem)
                return;
            view.addedItem->init("unlocked_campaign_title", "", iconSuccess, onFinish);
            if (!iconSuccess && !iconSprite.empty())
                view.addedItem->setIconSprite(iconSprite);
            view.addedItem->setDescription(
                TextManager::getText("unlocked_campaign_body", {campaign->nameTranslated()}));
        });
}

void CampaignManager::setCampaignJustUnlocked(const Campaign& campaign) {
    auto& hooks = ModesHooks::current();
    // Two separate flags under the same campaign id, one for the boss and one for the animation.
    hooks.setPendingAction(CampaignPendingActions::UnlockCampaignShowBoss, campaign.idString,
                           true);
    hooks.setPendingAction(CampaignPendingActions::UnlockCampaignShowAnim, campaign.idString,
                           true);
}

// The difficulty is ignored: the pending action is keyed by campaign alone, so unlocking a second
// difficulty sets the same flag again.
void CampaignManager::setCampaignJustUnlockedDifficulty(const Campaign& campaign, int) {
    ModesHooks::current().setPendingAction(CampaignPendingActions::UnlockCampaignDifficulty,
                                           campaign.idString, true);
}

void CampaignManager::unload() {
    // Lowering _init makes the next getCampaigns() rebuild the list. The saved choice and the
    // session's progression are not touched, so the selection can be read again from the
    // preference.
    _init = false;
    _campaigns.clear();
    _campaignSelected.reset();
    _loadedSelectedCampaign = false;
}

}  // namespace qm
