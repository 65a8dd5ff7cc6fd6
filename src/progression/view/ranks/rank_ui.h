#pragma once
// The rank widget of the versus screen: the champion's rank icon, name, frame and points.
//
// playPointsAnim(from, to, bonus, done): "ui_arena_rank_increase" when to > from (with the
// rank-up effect), else "ui_arena_rank_decrease"; counts to `to - bonus` with the meter loop;
// with a bonus the banner enters, the number takes the bonus colour, 1.2 s later counts on to
// `to`, 2 s later the banner leaves, 1 s later `done` runs and the number is white again. The
// state is left as it was.
//
// playAnimRankUP(reached, from, to, bonus, complete): the previous rank's icon and name (the
// reached rank itself when it is the first), the points animation, then Idle -> PointsAnim ->
// ZoomingIn ("RankZoomIn", the animation flies to the centre) -> PlayingAnim (the rank's own
// animation) -> Zoomed (congratulation text, the new frame fading in) and waits there for a
// tap on the animation -> ZommingOut ("RankZoomOut") -> Idle: `complete` once, the new icon,
// the animation hidden 0.15 s later. Without an animator the zoom ends are called at once.
// A tap on the widget opens RANK_INFO in Idle only. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/ui/color.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class AnimNumber;
class ArenaRank;
class BonusStreakScrollUI;
class RankFrameUI;
class RankUpAnimUI;
class UserChampion;

class RankUI : public engine::Component, public engine::anim::MessageReceiver {
  public:
    enum class state { Idle = 0, PointsAnim = 1, ZoomingIn = 2, PlayingAnim = 3, Zoomed = 4,
                       ZommingOut = 5 };
    static constexpr const char* ICON_PREFIX = "icon_rank_";
    static constexpr const char* SOUND_INCREASE = "ui_arena_rank_increase";
    static constexpr const char* SOUND_DECREASE = "ui_arena_rank_decrease";
    static constexpr const char* SOUND_METER = "ui_ascension_meter";
    static constexpr const char* ZOOM_IN = "RankZoomIn";
    static constexpr const char* ZOOM_OUT = "RankZoomOut";
    static constexpr double kBonusCountDelay = 1.2;
    static constexpr double kBannerOutDelay = 2.0;
    static constexpr double kDoneDelay = 1.0;
    static constexpr double kHideAnimDelay = 0.15;
    static constexpr double kStopVfxDelay = 3.5;

    engine::Ref<engine::Text> rankPoins;
    engine::Ref<engine::Text> name;
    engine::Ref<AnimNumber> animNumber;
    engine::Ref<engine::GameObject> vfxRankUp;
    engine::Ref<engine::Text> congratulationText;
    engine::Ref<RankUpAnimUI> rankAnimUp;
    engine::Ref<RankFrameUI> rankFrame;
    engine::Ref<engine::GameObject> icon;
    engine::Ref<BonusStreakScrollUI> bonusStreak;
    engine::Color colorBonusStrikeNumber{1.f, 0.8f, 0.2f, 1.f};
    engine::Ref<engine::GameObject> pontsBonusVFX;

    std::function<void()> completeRankUpAnim;
    std::shared_ptr<ArenaRank> rank;
    std::string rankName;
    int rankPointsTo = 0;
    state _state = state::Idle;

    void init(const UserChampion& champion);
    void setRank(std::shared_ptr<ArenaRank> shown);
    void setRankName(const ArenaRank& shown);
    void setRankPoints(int points);
    void setRankPoints(const UserChampion& champion);
    void setFrameRank(const ArenaRank* shown, bool fadeIn);
    void setToAnimRankUp(std::shared_ptr<ArenaRank> reached, int points);
    void playAnimRankUP(std::shared_ptr<ArenaRank> reached, int from, int to, int bonus,
                        std::function<void()> complete);
    void playPointsAnim(int from, int to, int bonus, std::function<void()> done);

    void onClick();
    void onClickOnAnim();
    void onFinishRankZoomIn();
    void onFinishRankZoomOut();
    void onFinishAnimRankUp();
    void onFinishRankUpAnim();
    void stopPointsVFX();

    void onDestroy() override;
    bool receiveMessage(std::string_view message, const engine::anim::MessageArg& arg) override;

    // The rank shown before `reached` in a rank-up: the one before it, or itself for the first.
    static std::shared_ptr<ArenaRank> shownBefore(const std::shared_ptr<ArenaRank>& reached);

  private:
    void playZoomIn();
    void playZoomOut();
    // Plays an animator state; without an animator (or the state) runs `end` at once.
    void playOrEnd(const char* stateName, void (RankUI::*end)());
    engine::Task bonusRoutine(int to, int bonus, std::function<void()> done);
    engine::Task setRankIconFinishAnim();
    void startMeter();
    void stopMeter(float fade);
};

}  // namespace qm
