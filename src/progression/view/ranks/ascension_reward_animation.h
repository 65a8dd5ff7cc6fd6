#pragma once
// The ascension reward popup (ASCENSION_REWARD): the blood ability the new level unlocks
// ("new_blood_ability", trigger "ability"), else the level's reward (trigger "reward"), else it
// closes at once. The presentation calls animatorReadyToShowContent then animatorFinished (at
// once without an animator or the state); clicks close it only once it has finished, when the
// loop "ui_wins_shimmer_loop" fades in over 2 s. When it goes it posts
// "NEXT_BATTLE_RESULT_STEP", plays "ui_ascension_close" and fades the loop out over 1 s. An
// equipment index outside the champion's list sets only the trigger. Main thread only.
#include <memory>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class Reward;
class RewardsLoaderUI;
class UserChampion;

class AscensionRewardAnimation : public engine::Component, public engine::anim::MessageReceiver {
  public:
    static constexpr const char* SOUND_REWARD = "ui_ascension_reward";
    static constexpr const char* SOUND_CLOSE = "ui_ascension_close";
    static constexpr const char* SHIMMER_LOOP = "ui_wins_shimmer_loop";
    static constexpr float kShimmerFadeIn = 2.f;
    static constexpr float kShimmerFadeOut = 1.f;
    static constexpr float kCardShift = 3.f;

    engine::Ref<engine::GameObject> rewardContent;
    engine::Ref<engine::Image> abilityIcon;
    engine::Ref<engine::Text> signSubtitle;
    engine::Ref<engine::Text> signTitle;
    engine::Ref<engine::Text> abilityDescription;
    engine::Ref<engine::GameObject> cardGlow;
    engine::Ref<engine::GameObject> _rewardContainer;
    engine::Ref<RewardsLoaderUI> _rewardLoader;
    std::shared_ptr<UserChampion> userChampion;
    std::shared_ptr<UserChampion> _previousUserChampion;
    engine::Ref<engine::GameObject> cardObject;
    std::shared_ptr<Reward> _reward;
    bool finishAnim = false;

    void showAscensionReward(std::shared_ptr<Reward> reward, std::shared_ptr<UserChampion> now,
                             std::shared_ptr<UserChampion> before);
    int getAbilityUnlocked() const;
    void setupAbilityReward(int index);
    void setReward(std::shared_ptr<Reward> reward, const UserChampion& champion);
    // "New Spell"; an owned first card of the reward as a hidden book card that zooms on a
    // click, shown by the presentation; trigger "card".
    void setupCardReward(Reward& reward);
    void showAbilityReward();
    void showCardReward();
    void animatorReadyToShowContent();
    void animatorFinished();
    void onClick();
    std::string presentation() const { return trigger_; }

    void onDestroy() override;
    bool receiveMessage(std::string_view message, const engine::anim::MessageArg& arg) override;

  private:
    void present(const char* trigger);
    void close();
    std::string trigger_;
    bool closing_ = false;
};

}  // namespace qm
