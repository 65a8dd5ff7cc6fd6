#pragma once
// The reward dialog REWARD_ITEM: the item-added popup with the reward list view in place of its
// single picture (cards shown as cards). Title "<First card's name> <earned_reward>" unless the
// opener gives a key; a click anywhere closes it. It plays the shimmer loop while open; when its
// object is destroyed it posts "NEXT_BATTLE_RESULT_STEP" and stops the loop, and never runs the
// opener's completion action (every opener passes none).
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "progression/progression_hooks.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class Champion;
class Reward;
class RewardsLoaderUI;

class RewardItemController : public engine::Component, public RewardItemDialog {
  public:
    engine::Ref<RewardsLoaderUI> _rewardItem;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _textDescription;
    engine::Ref<engine::GameObject> _itemImage;  // the item-added popup's single picture
    engine::Ref<engine::GameObject> _button;     // to the pack opener
    engine::Ref<engine::Text> _buttonText;

    void init(std::shared_ptr<Reward> reward, std::function<void()> showRewardsFinished,
              const std::string& titleTextKey, const std::string& bodyTextKey) override;
    void initWithDynamicTitle(std::shared_ptr<Reward> reward,
                              std::function<void()> showRewardsFinished,
                              const std::string& titleTextKey, const std::string& bodyText) override;
    void init(std::shared_ptr<Reward> reward, std::function<void()> showRewardsFinished,
              std::shared_ptr<Champion> champion);
    void showOpenPackButton() override;
    void setReward(std::shared_ptr<Reward> reward, const Champion* champion);
    static std::string getTitle(Reward& reward);
    // The click anywhere.
    void close();
    void onClickGoToPackOpenerScreen();

    void start() override;
    void onDestroy() override;

  private:
    std::function<void()> _showRewardsFinished;
    std::shared_ptr<Champion> _champion;
};

}  // namespace qm
