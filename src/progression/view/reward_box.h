#pragma once
// The staged reward strip: one entry per currency of a reward (amount above 0, never "wrath")
// and one for its card pack unless shown from the game over, each a sprite and a text, revealed
// one after another: kFlashDuration1 from double size and alpha 0 (the white circle following,
// 0 for a pack), then the next entry starts while the circle fades over kFlashDuration2. Entry i
// draws at kSortingOrderBase + 3i + 1 over its victory effect at kSortingOrderBase + 3i. A pack
// entry shows the text of its pack's name key (the key itself when it has no text) only with
// showTextPack, "Godpack" for a pack without a key. No entries: finished at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine
class MultiParticleEffect;
class Reward;

class RewardRefs : public engine::Component {
  public:
    static constexpr float FLASH_DURATION_1 = 0.166667f;
    static constexpr float FLASH_DURATION_2 = 0.166667f;
    static constexpr int kSortingOrderBase = 275;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> whiteCircle;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> textPro;
    engine::Ref<MultiParticleEffect> victoryEffect;
    engine::Ref<engine::Canvas> canvas;
    int sortingOrderBase = kSortingOrderBase;
    bool isCardPack = false;
    int index = 0;

    void setText(std::string_view value);
    void hideBlueCircle();
    void setHidden();
    void showAnimated(std::function<void(int)> callback, int i);
    void showUpdate1(float a);
    void finishedShowing1();
    void showUpdate2(float a);
    void finishedShowing2();
    void setCircleAlpha(float value);

  private:
    std::function<void(int)> show1Callback;
};

class RewardBox : public engine::Component {
  public:
    std::string rewardInstance;  // template of one entry
    std::shared_ptr<engine::Sprite> goldSprite, craftingEssence, shards, emeralds;
    float rewardsScale = 1.f;
    std::vector<engine::Ref<RewardRefs>> rewards;
    std::vector<engine::Ref<engine::GameObject>> rewardRefGO;
    std::function<void()> showAnimationFinished;
    bool showTextPack = false;

    void setReward(std::shared_ptr<Reward> reward, bool animate,
                   std::function<void()> rewardShowFinished, bool aShowTextPack,
                   bool fromGameOver);
    void setRewardsInstance(const std::string& type, const std::string& value,
                            const std::string& rewardName);
    void clear();
    void doRewardsAnimation();
    void rewardFinishedShowing(int index);
    static void setRewardAlpha(engine::Image* image);
};

}  // namespace qm
