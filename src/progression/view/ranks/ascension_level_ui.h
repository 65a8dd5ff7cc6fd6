#pragma once
// A champion's experience towards the next ascension level: the bar (experience in the level /
// the experience the next level needs, "{0}/{1}"), the level icon, the next level's preview and
// the maxed look at the final level.
//
// playAnim(newer, done) fills the bar at SPEED_NUMBERS points a second from the record shown to
// `newer`: within a level in one fill; across a level-up the old level to full, the icon turns,
// "ui_ascension_meter_full", then the new level from 0 (the levels between are not shown); into
// the final level the maxed look after the first fill. The meter loop sounds while it fills.
// `done` runs once the exit ("AscensionBarExit", or at once without an animator) has played.
// stopAnim (a skip) shows the newer record at rest and never runs `done`. A level without a row
// needs 0: an empty bar, and a fill ends at once. Main thread only.
#include <functional>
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
class AscensionInfoItem;
class ShowAscImg;
class UserChampion;

// The next level's row of the ascension table, made from the row template under `_content`.
class AscensionNextRewardUI : public engine::Component {
  public:
    engine::Ref<AscensionInfoItem> _templateAcensionInfo;
    engine::Ref<engine::GameObject> _content;
    engine::Ref<AscensionInfoItem> _ascensionInfo;

    void init(const UserChampion* champion);
};

class AscensionLevelUI : public engine::Component, public engine::anim::MessageReceiver {
  public:
    enum class State { Idle = 0, PlayingAnim1 = 1, PlayingAnim2 = 2 };
    static constexpr int SPEED_NUMBERS = 80;
    static constexpr const char* SOUND_METER = "ui_ascension_meter";
    static constexpr const char* SOUND_FULL = "ui_ascension_meter_full";
    static constexpr const char* ENTER = "AscensionBarEnter";
    static constexpr const char* ASCEND = "AscensionBarAscend";
    static constexpr const char* EXIT = "AscensionBarExit";

    engine::Ref<engine::Image> _barFill;
    engine::Ref<engine::Text> _text;
    engine::Ref<ShowAscImg> _icon;
    engine::Ref<engine::GameObject> _vfxTipBar;
    engine::Ref<engine::GameObject> _maxedLevel;
    engine::Ref<AscensionNextRewardUI> _rewardLoaderNext;
    engine::Ref<engine::GameObject> _rectSizeOnMaxed;
    std::function<void()> _onFinishAnim;
    std::shared_ptr<UserChampion> _currentUserChampion;
    float _currentTotalXp = 0.f;
    bool isMaxedLevel = false;
    State _state = State::Idle;

    void init(std::shared_ptr<UserChampion> champion);
    void playAnim(std::shared_ptr<UserChampion> leveled, std::function<void()> onFinishAnim);
    void stopAnim();
    void setXP(const UserChampion* champion);
    void setXP(float xp, float totalXp);
    void setMaxedLevel();
    void resetState();
    void fillBarAnim(float startXp, float currentXp, float totalXp, void (AscensionLevelUI::*end)());
    void updateAnimFill(float value);
    void updateAnimText(float value, float total);
    void updateAnimTextFromAnim(float value) { updateAnimText(value, _currentTotalXp); }
    void finishNumbersAnim();
    void finishBarAscendFirstPart();
    void finishAnimEnter() {}
    void finishAnimExit();
    void stopLoopSFX();

    bool receiveMessage(std::string_view message, const engine::anim::MessageArg& arg) override;

  private:
    bool playState(const char* state);
    int levelShown() const;
};

}  // namespace qm
