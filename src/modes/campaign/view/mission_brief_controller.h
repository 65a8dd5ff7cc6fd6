#pragma once
// The mission brief (MISSION_BRIEF), between the map and a campaign battle: the player's
// champion, the enemy with its abilities at this difficulty, the mission's number, title and
// story, and what a win gives (the replay reward once won). Play checks the deck (24 cards),
// builds the campaign battle record in the session, closes the brief and then starts the battle
// with the selected deck; Switch goes through the deck choice first. Opened by the map (second
// tap) and by the campaign screen after the deck choice; `init` runs once, from the opener.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class BattleInfo;
class Campaign;
class Champion;
class ChampionAbilitiesUI;
class ChampionOnBookUI;
class Mission;
class RewardsLoaderUI;

class MissionBriefOpponentUI : public engine::Component {
  public:
    engine::Ref<ChampionOnBookUI> _championFrame;
    engine::Ref<ChampionAbilitiesUI> _abilities;

    void init(std::shared_ptr<Champion> champion, int championLevel);
};

class MissionBriefController : public engine::Component {
  public:
    static constexpr const char* kCategory = "UI_GAME";

    engine::Ref<ChampionOnBookUI> _championUser;
    engine::Ref<MissionBriefOpponentUI> _opponent;
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Text> _title;
    engine::Ref<RewardsLoaderUI> _rewardLoader;
    engine::Ref<engine::GameObject> _rewardsCollectedText;
    engine::Ref<engine::Button> _buttonFight;
    engine::Ref<engine::Button> _buttonFightBoss;

    void init(std::shared_ptr<Campaign> campaign, std::shared_ptr<Mission> mission);
    void onClickPlay();
    void onClickSwitch();
    void onClickClose();
    std::shared_ptr<BattleInfo> createBattleInfo();
    static void goToBattle();
    void goToSelectDeck();
    const std::shared_ptr<Mission>& mission() const { return _mission; }
    const std::shared_ptr<Campaign>& campaign() const { return _campaign; }

  private:
    std::shared_ptr<Mission> _mission;
    std::shared_ptr<Campaign> _campaign;
};

}  // namespace qm
