#pragma once
// The two pages of the recruit screen, which slide sideways: the information page and the
// rewards page with the milestone track. Each page has a scroll that slides up and down, and
// runs onInit once, the first time it shows. The rewards page waits for the recruitment data
// under the shell's topmost loading icon (polled every frame) before it fills the track; the
// icon goes with the page when the screen closes first.
#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class GameObject;
namespace anim {
class Animator;
}
}  // namespace engine
class RewardsProgressBarUI;

class RecruitFriendPanelUI : public engine::Component, public engine::anim::MessageReceiver {
  public:
    enum class PanelType { Info = 0, Rewards = 1 };
    static constexpr const char* kAnimInLeft = "AnimInLeft";
    static constexpr const char* kAnimInRight = "AnimInRight";
    static constexpr const char* kAnimOutLeft = "AnimOutLeft";
    static constexpr const char* kAnimOutRight = "AnimOutRight";
    static constexpr const char* kScrollUp = "AnimScrollUp";
    static constexpr const char* kScrollDown = "AnimScrollDown";
    // The event at the end of the out animations: the page leaves the screen.
    static constexpr const char* kOutFinished = "onAnimOutFinished";

    bool _init = false;
    engine::Ref<engine::GameObject> _scroll;
    engine::Ref<engine::GameObject> _scrollContent;
    engine::Ref<engine::anim::Animator> _animatorScroll;
    engine::Ref<engine::anim::Animator> _animator;
    engine::Ref<engine::GameObject> _recruitButton;
    PanelType _panelType = PanelType::Info;

    void show(bool fromLeft, bool useAnim);
    void hide(bool fromLeft) { playAnimOut(fromLeft); }
    void playAnimIn(bool fromLeft, bool instant);
    void playAnimOut(bool fromLeft);
    void playAnim(const char* anim, bool instant);
    void showScroll(bool anim);
    void hideScroll(bool anim);
    void showScroll(bool show, bool showAnim) { show ? showScroll(showAnim) : hideScroll(showAnim); }
    void playAnimScroll(const char* anim);
    engine::anim::Animator* getAnimScroll();
    void init();
    PanelType getType() const { return _panelType; }
    virtual void onInit() {}

    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;

  protected:
    engine::anim::Animator* animator();
};

class RecruitFriendInfoUI : public RecruitFriendPanelUI {};

class RecruitFriendProgressUI : public RecruitFriendPanelUI {
  public:
    engine::Ref<RewardsProgressBarUI> _progressBar;

    void onInit() override;
    void onClaimAllRewards() {}
    bool waitingData() const { return loadingShown_; }

    void onDestroy() override;

  private:
    engine::Task initBar();
    bool loadingShown_ = false;
};

}  // namespace qm
