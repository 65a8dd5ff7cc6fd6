#pragma once
// The main menu's part of the first-time flow, on the main menu's object. Part 1 (Start) shows
// the crystal that grants the tutorial champion and then reveals the tutorial missions last to
// first, input blocked; part 2 (SecondBattle to FourthBattle, and Completed until the end)
// shows the tutorial campaign at its current mission; part 3, after the last tutorial mission,
// moves to the first campaign, asks for its unlock presentation and, on a focus with no intro
// popup due, returns the menu to normal and posts "FINISH_FIRST_PART_TUTORIAL". Losing the
// focus stops the reveal: the input block goes and the remaining markers show. Main thread only.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"
#include "tutorial/tutorial_check_points.h"

namespace qm {

namespace engine {
class Button;
}
class CampaignUI;
class MainMenuController;
class MenuController;
class MissionButton;

class TutorialMainMenuUI : public engine::Behaviour {
  public:
    enum class State { Idle = 0, WaitingPart3 = 1 };
    static constexpr const char* kChampionId = "4fbd7927e4b0886cec4e295c";
    static constexpr const char* kFinishAnimEvent = "PLAY_ANIM_MAIN_MENU_FINISH_TUTORIAL";
    static constexpr const char* kMarkerSound = "ui_mission_marker_drop";
    static constexpr double kMoveToCrystalSeconds = 7.0;
    static constexpr double kMoveToMissionSeconds = 1.0;
    static constexpr double kMissionPauseSeconds = 0.8;
    static constexpr float kMissionZoom = 0.8f;
    // How long part 2 waits for the map's object to become active.
    static constexpr int kPart2WaitFrames = 30;

    engine::Ref<engine::GameObject> _shardsButton;
    engine::Ref<CampaignUI> _campaignUi;
    std::string _missionVFX;
    std::vector<engine::Ref<engine::GameObject>> _listMissionVFX;
    engine::Ref<MainMenuController> _mainMenu;
    engine::Ref<MenuController> _menuController;
    CheckPoints currentCheckPoint = CheckPoints::NoStarted;
    State _state = State::Idle;

    // The main menu's component, added (with its crystal button) on first use.
    static TutorialMainMenuUI* of(MainMenuController& menu);

    void startedTutorial();
    void onOutOfFocus();
    void onClickShards();
    void onFocus();
    void onPlayFinishTutorialAnim();
    void setPart2();
    void setPart3();
    void startShowingMissionsFirstTime();
    void finishPart3();

    void onDestroy() override;

  private:
    engine::Task part1();
    // Part 2 once the map's object is active: a menu view shown again from the views' cache
    // enables this component before the map, whose tasks could not start yet.
    void showPart2();
    engine::Task part2WhenMapActive();
    engine::Task revealMissions();
    CampaignUI* campaign();
    engine::Vector3 crystalPosition() const;

    std::vector<engine::Ref<MissionButton>> hiddenMarkers_;
    bool revealing_ = false;
    bool focusRegistered_ = false;
    bool listening_ = false;
};

}  // namespace qm
