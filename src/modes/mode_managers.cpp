#include "modes/mode_managers.h"

#include "battle/flow/battle_info.h"
#include "collection/collection_hooks.h"
#include "collection/view/collection_view_hooks.h"
#include "core/content/json_cards_manager.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/content/json_enum.h"
#include "modes/campaign/campaign_manager.h"
#include "modes/news/news_manager.h"
#include "modes/social/challenge_manager.h"
#include "modes/social/recruit_friend_manager.h"
#include "modes/social/social_friends_manager.h"
#include "modes/solo/solo_manager.h"
#include "modes/versus/seek_manager.h"
#include "modes/versus/versus_manager.h"
#include "net/session_hooks.h"
#include "shell/menus/header_controller.h"
#include "shell/menus/menu_hooks.h"
#include "shell/startup/startup_hooks.h"
#include "shell/view_hooks.h"

namespace qm {

void ModeManagers::install() {
    SocialFriendsManager::installService();
    RecruitFriendManager::installService();
    auto& startup = StartupHooks::current();
    startup.initChallenges = [] { ChallengeManager::init(); };
    startup.initRecruitFriend = [] { RecruitFriendManager::init(); };
    startup.preloadNewsBanners = [] { NewsManager::preloadImageBanners(); };
    startup.initFriends = [] {
        SocialFriendsManager::init();
        SocialFriendsManager::sendGetFriends();
    };
    auto& menus = MenuHooks::current();
    menus.hasUnviewedNews = [] { return NewsManager::hasNotViewedNews(); };
    menus.nextFriendAnnouncement = []() -> std::optional<MenuHooks::FriendAnnouncement> {
        const auto next = SocialFriendsManager::popLastFriendNotification();
        if (!next)
            return std::nullopt;
        return MenuHooks::FriendAnnouncement{next->username,
                                             std::string(enumName(next->getType()))};
    };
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
    // The deck choice before a battle declines a challenge and marks a solo match.
    auto& deckChoice = CollectionViewHooks::current();
    deckChoice.declineChallenge = [](const std::string& reason) {
        using Reason = ChallengeManager::ReasonDecline;
        ChallengeManager::declineChallenge(
            enumFromName<Reason>(reason).value_or(Reason::PLAYER_CANCELED));
    };
    deckChoice.setJustPlayedMatch = [] { SoloManager::setJustPlayedMatch(); };
    // The collection screen puts the menus' header bar behind it while it is up.
    deckChoice.setHeaderBackgroundMode = [](bool on) {
        if (HeaderController* header = HeaderController::instance.get())
            header->setBackgroundMode(on);
    };
    // The loading screen of a solo battle shows the run's opponent at the match's position.
    auto& views = ShellViewHooks::current();
    views.loadingChampion = [fallback = views.loadingChampion]() -> std::optional<LoadingChampion> {
        const auto info = BattleInfo::getActive();
        if (info && info->isSolo())
            if (const auto opponent = SoloManager::getOpponent(info->soloMatch->opponentPos))
                if (const auto champion = JsonCardsManager::getChampion(opponent->idChampion))
                    return LoadingChampion{champion->imagePath, champion->nameKey,
                                           champion->abilityDescriptionLong()};
        return fallback ? fallback() : std::nullopt;
    };
}

void ModeManagers::unload() {
    CampaignManager::unload();
    SoloManager::unload();
    SeekManager::unload();
    VersusManager::unload();
    SocialFriendsManager::unload();
    RecruitFriendManager::init();
    ChallengeManager::unload();
}

}  // namespace qm
