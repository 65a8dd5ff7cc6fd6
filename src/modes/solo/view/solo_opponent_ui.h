#pragma once
// The ladder of the solo arena screen: one tile per opponent of the run, the last one the boss.
//
// A tile shows the opponent's art, realms and ascension and one state mark (the child of
// _statesMark named after the state). PLAYING shows as LOST and stays tappable; WON hides the
// realms and ascension and is not tappable; LOCKED is not tappable. The tile of the match just
// won shows NOT_PLAYED until the screen plays its win. The boss is LOCKED until the opponents
// before the one before it are won; a boss unlocked by the match just won shows LOCKED until
// checkPlayUnlockAnim breaks its chains, and NOT_PLAYED 3 s later.
//
// A tap stores a new battle record with a solo match against the tile's position and the run
// champion, opens SELECT_DECK and plays "ui_solo_arena_select_opponent". A run with fewer
// opponents than tiles fills the tiles it can and hides the rest, with an error line.
#include <memory>
#include <string>
#include <vector>

#include "core/content/mode_records.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Material;
}  // namespace engine
class ChampionRealmsUI;
class ShowAscImg;
class SoloBossAnimUI;
class SoloBossUI;

class SoloOpponentChampionUI : public engine::Component {
  public:
    engine::Ref<engine::Image> _championImage;
    std::shared_ptr<engine::Material> _materialGrey;

    void setChampionImage(const std::string& idChampion);
    void setGreyout();
};

class SoloOpponentUI : public engine::Component {
  public:
    using State = SoloOpponent::state;

    State _state = State::NOT_PLAYED;
    engine::Ref<engine::GameObject> _statesMark;
    engine::Ref<SoloOpponentChampionUI> _championUI;
    engine::Ref<ChampionRealmsUI> _realmsUI;
    engine::Ref<engine::GameObject> _button;
    int _pos = 0;
    engine::Ref<ShowAscImg> _ascension;
    std::shared_ptr<SoloOpponent> _soloOpponent;

    void init(std::shared_ptr<SoloOpponent> opponent, int pos);
    virtual void loadState();
    virtual void setState(State state);
    State getState() const { return _state; }
    bool canClickButton() const { return _state != State::WON && _state != State::LOCKED; }
    void onClick();
    void setRealms(const std::vector<std::string>& realms);
    // The name of the state mark shown (empty when none).
    std::string shownMark() const;
};

class SoloBossUI : public SoloOpponentUI {
  public:
    static constexpr double kUnlockSettleSeconds = 3.0;

    bool _toPlayUnlockAnim = false;

    void loadState() override;
    void setState(State state) override;
    void checkPlayUnlockAnim();
    bool isWaitingFOrPlayUnlockAnim() const { return _toPlayUnlockAnim; }
    engine::Task setStateOnEndUnlockAnim();

  private:
    SoloBossAnimUI* anim();
    engine::TaskHandle _settle;
};

class SoloOpponentsUI : public engine::Component {
  public:
    static inline engine::Ref<SoloOpponentsUI> Instance;

    std::vector<engine::Ref<SoloOpponentUI>> _soloOpponentsUI;

    void init();
    void setOpponents();
    std::vector<SoloOpponentUI*> getSoloOpponents() const;
    SoloBossUI* getBossOpponent() const;
};

}  // namespace qm
