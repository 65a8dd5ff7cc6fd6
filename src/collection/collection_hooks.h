#pragma once
// What the collection model asks of the areas above it (champions, campaigns, the tutorial).
// Each hook's default answers from the content and the session as the owning manager does;
// the owners install theirs once at start-up. Main thread only.
#include "core/services/hook.h"
#include <functional>
#include <memory>
#include <string>

namespace qm {

class Card;
class Champion;
class UserChampion;

struct CollectionHooks {
    // ChampionsManager.idTutorialChampion.
    static constexpr const char* ID_TUTORIAL_CHAMPION = "4fbd7927e4b0886cec4e295c";

    // CampaignManager.getMissionsWithReward, as the two names its callers show: the translated
    // name of the mission's enemy and of its campaign.
    struct MissionReward {
        std::string enemyName;
        std::string campaignName;
    };

    // ChampionsManager.getChampionAcensionCards: the first champion whose hero card is the card.
    Hook<std::shared_ptr<Champion>(const Card& card)> getChampionAcensionCards;
    // ChampionsManager.getTutorialChampion: the user's record of the tutorial champion.
    Hook<std::shared_ptr<UserChampion>()> getTutorialChampion;
    // The first campaign mission that rewards the card; both names empty when none (the default:
    // no campaign is known here).
    Hook<MissionReward(const Card& card)> getMissionsWithReward;

    static CollectionHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

}  // namespace qm
