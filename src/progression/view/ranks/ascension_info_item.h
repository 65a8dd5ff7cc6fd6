#pragma once
// One row of the ascension table: the level icon; level 1 "start_exclamation"; a level that
// unlocks a blood-ability slot the ability line and "unlocks <ability name>"; any other level
// its reward (cards shown) with the pack's or card's name, no text for resources only. A level
// the user's champion has reached is dimmed to 0.5 and checked. A slot the champion has no
// blood ability for hides ability line and text, with one warning. Main thread only.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AbilitieUI;
class Champion;
class ChampionAscension;
class RewardsLoaderUI;
class ShowAscImg;

class AscensionInfoItem : public engine::Component {
  public:
    static constexpr float kUnlockedAlpha = 0.5f;

    engine::Ref<engine::GameObject> _check;
    engine::Ref<ShowAscImg> _levelIcon;
    engine::Ref<RewardsLoaderUI> _rewardLoader;
    engine::Ref<AbilitieUI> _abilitieUI;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::GameObject> _content;
    bool _showText = true;
    bool _showToUnlock = true;

    void init(const ChampionAscension& row, const Champion* champion);
    void setUnlocked();
    void hideAll();
    void setAbilitie(const ChampionAscension& row, const Champion& champion);
    void setReward(const ChampionAscension& row, const Champion* champion);
};

}  // namespace qm
