#pragma once
// The versus lobby (VERSUS, "Versus View"): the versus champion with its rank, points, frame,
// realms and ascension, the champion choice (VersusSelectChampionUI) and Play, which starts the
// road through the deck choice to the seeking screen on "versus".
//
// A pending rank-up disables Play and prepares the panel's rank widget from `pointsAnim`; once
// the loading screen has gone plus 0.2 s it plays from `pointsAnim` to the champion's points with
// `bonusStreak` and clears all four pending values. A pending change of points plays the points
// animation, clears `championIdAnimRankPoints` and `bonusStreak` and keeps `pointsAnim`. Then
// Play is enabled, the quest claims play and the next intro popup is checked. Escape closes the
// champion choice first. 0.1 s after the start "ambience_arena" fades in over 3 s and the music
// crossfades to "mus_arena"; the loop fades out in 0.5 s when the lobby goes. Without "ArenaRank"
// rows the rank widgets hide. Main thread only.
#include <memory>

#include "engine/component.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class ChampionIconUI;
class ChampionRealmsUI;
class QuestsUI;
class RankFrameUI;
class RankUI;
class ShowAscImg;
class UserChampion;
class VersusSelectChampionButton;

// A play button that can be off: not interactable, greyed, its pulse hidden.
class FightButton : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _pulsingVFX;

    void setEnable(bool enable);
    bool isEnabled() const { return _enabled; }

  private:
    bool _enabled = true;
};

class ChampionVersusUI : public engine::Component {
  public:
    engine::Ref<RankUI> _rank;
    engine::Ref<ChampionRealmsUI> _realms;
    engine::Ref<ShowAscImg> _ascension;
    engine::Ref<RankFrameUI> _frame;
    engine::Ref<ChampionIconUI> _championIcon;
    engine::Ref<engine::Text> _name;
    engine::Ref<VersusSelectChampionButton> _selectChampionButton;
    engine::Ref<FightButton> _fightButton;
    std::shared_ptr<UserChampion> selectedChampion;

    void init();
    void setChampion(std::shared_ptr<UserChampion> userChampion);
    bool onClickEscape();
    void enableStartBattle(bool enable);
};

class VersusController : public engine::Component {
  public:
    // Init and RankUp share 0.
    enum class Anims { Init = 0, RankUp = 0, RankNums = 1, Quests = 2, Idle = 3 };
    static constexpr const char* AMBIENCE = "ambience_arena";
    static constexpr const char* MUSIC = "mus_arena";

    engine::Ref<ChampionVersusUI> _championVersus;
    engine::Ref<RankUI> _rankUI;
    engine::Ref<QuestsUI> _questUI;
    std::shared_ptr<UserChampion> _rankUpChampion;
    bool _testing = false;
    Anims _state = Anims::Init;

    void onClickPlay();
    void onClickEscape(engine::KeyCode key);
    void testRanUp(int rank, int rankPoinsFrom, int rankPointsTo);
    void showRankAnimRankPoints();
    Anims getState() const { return _state; }
    void onCompleteRankAnim();

    void start() override;
    void onDestroy() override;

  private:
    engine::Task checkRankAnims();
    bool checkPlayAnimRankUP();
    void checkPlayAnimRankPoints();
    RankUI* animWidget() const;
    engine::Task startMusic();
    engine::Task endTesting();
    engine::TaskHandle _anims;
};

}  // namespace qm
