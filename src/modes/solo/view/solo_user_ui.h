#pragma once
// The user's side of the solo arena screen: the run champion's card, the crown counter of wins
// and the row of skulls, one per loss the run allows (the template decides how many).
//
// SolorSkullsUI::setCount(n) marks skulls 0..n-1; getLastUncheckSkull is the skull of the latest
// loss (index n-1, the last skull when n exceeds the row, none for n = 0).
// SoloCounterWinsUI counts crowns; in its waiting mode (setModeToClickWin) a release of the
// primary pointer button anywhere starts the reward sequence's second half, once. Main thread.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class ChampionOnBookUI;
class SoloRewardsUI;

class SoloSkullCheckUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _checkImage;
    engine::Ref<engine::GameObject> _checkFX;

    void setCheck(bool check);
    void playAnimCheck();
    bool isCheck() const;
};

class SolorSkullsUI : public engine::Component {
  public:
    std::vector<engine::Ref<SoloSkullCheckUI>> _checks;
    int _count = 0;

    void setCount(int count);
    SoloSkullCheckUI* getLastUncheckSkull() const;
};

class SoloCounterWinsUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::GameObject> _fxClick;
    engine::Ref<engine::GameObject> _fxLoop;
    engine::Ref<SoloRewardsUI> _rewardUI;
    bool _toClickWin = false;
    int _count = 0;

    void setCount(int count);
    int count() const { return _count; }
    void setModeToClickWin(SoloRewardsUI* aRewardUI);
    bool isWaitingForClick() const { return _toClickWin; }
    void playFXLoop();
    void stopFXLoop();
    void playFXClick();
    void onClick();
    void checkClick();

    void update() override { checkClick(); }
};

class SoloUserUI : public engine::Component {
  public:
    engine::Ref<SoloCounterWinsUI> _counterWins;
    engine::Ref<SolorSkullsUI> _skulls;
    engine::Ref<ChampionOnBookUI> _champion;

    void init();
    void setCountWins();
};

}  // namespace qm
