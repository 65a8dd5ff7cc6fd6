#pragma once
// One campaign map: the mission buttons laid out on the buttons container's grid (135 units
// across its width, the same step on both axes, from the lower-left corner), the selection and
// the sign. Buttons are rebuilt only when the shown campaign or its selected difficulty changes;
// the selection is cleared at every show. Every selection is told to the one listener, repeats
// included.
//
// Each show runs the return sequence of the battle just played: the mission complete popup, the
// campaign complete popup after a first win of the last mission, then either the current
// mission selected or the missile that opens the next one, and the quests, permission or intro
// popups at its end. The view manager's input is blocked through the unlock animation and freed
// again when the map is hidden or destroyed meanwhile. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

class Campaign;
class CampaignsMapsUI;
class Mission;
class MissionButton;
class MissionButtonSign;

class CampaignMapUI : public engine::Component {
  public:
    static constexpr int SIZE_GRID = 135;

    engine::Ref<engine::GameObject> _buttonsContainer;
    std::string _missionButtonTemplate;
    std::string _missionButtonBossTemplate;
    engine::Ref<engine::GameObject> _mapContainer;
    engine::Ref<MissionButtonSign> _sign;
    bool _init = false;
    engine::Ref<CampaignsMapsUI> _maps;

    // The local position of a map position on a container of `size` (from its centre).
    static engine::Vector2 layoutPosition(engine::Vector2 iconPosition, engine::Vector2 size);

    void init(CampaignsMapsUI* maps);
    void show(std::shared_ptr<Campaign> campaign, bool aShowAnimIntro, bool autoSelectMission);
    void hide();
    // True when the button was the selected one already (and not forced).
    bool selectMission(MissionButton* button, bool doAnim, bool force);
    bool selectMission(const std::shared_ptr<Mission>& mission, bool playAudio, bool force);
    // True when it opened the brief.
    bool onclickMission(MissionButton* button);
    void unSelectMission();
    void selectCurrentMission(bool showAnimIntro);
    static constexpr float _timeAnimUnlockLevelMissile = 1.f;
    static constexpr float _timeAnimUnlockLevelScroll = 1.3f;

    // The return sequence: the first task of every show.
    void checkShowMissionComplete();
    void finishShowMissionComplete();
    void checkShowCompleteCampaign();
    void onFinishCompleteCampaign();
    void onFinishShowingMissionComplete();
    // Selects the current mission, or plays the unlock of the newly unlocked one.
    void setOnCurrentMission();
    void playAnimUnlockedMission(std::shared_ptr<Mission> unlockedMission);
    void blockInput(bool block);
    bool inputBlocked() const { return _inputBlocked; }
    const std::shared_ptr<Mission>& lastPlayedMission() const { return _lastPlayedMission; }

    MissionButton* getMissionButton(const Mission* mission) const;
    MissionButton* getPreviousMissionButton(const MissionButton* button) const;
    bool isLastMissionButton(const MissionButton* button) const;
    MissionButton* getCurrentMissionSelected() const { return _selectedMission.get(); }
    std::shared_ptr<Mission> getSelectedMission() const;
    const std::shared_ptr<Campaign>& getCampaign() const { return _campaign; }
    std::vector<MissionButton*> getMissionButtons() const;
    engine::GameObject* getMapContainer() const { return _mapContainer.get(); }
    void selectChapter(int pos);
    void unSelectChapter();
    void addListenerOnClickMission(std::function<void(std::shared_ptr<Mission>)> callback) {
        _onSelectedMission = std::move(callback);
    }
    void zoomOut();
    // How many times the buttons were built (a rebuild is what must not happen needlessly).
    int builds() const { return _builds; }

    void onDisable() override;
    void onDestroy() override;

  private:
    void buildButtons();
    void jumpTo(MissionButton* button);
    engine::Task playAnimUnlockedMissionRoutine(std::shared_ptr<Mission> unlockedMission);
    engine::Task waitFinishAnimUnlockMission(engine::Ref<MissionButton> button, float time,
                                             std::shared_ptr<Mission> mission);
    engine::Task checkShowUnlockedQuestArena(std::shared_ptr<Mission> missionUnlocked);
    engine::Task checkShowNotificationPermissions(std::shared_ptr<Mission> mission);

    std::vector<engine::Ref<MissionButton>> _missionButtons;
    engine::Ref<MissionButton> _selectedMission;
    std::shared_ptr<Campaign> _campaign;
    std::function<void(std::shared_ptr<Mission>)> _onSelectedMission;
    bool _showAnimIntro = false;
    bool _autoSelectCurrentMission = false;
    int _difficulty = -1;
    int _builds = 0;
    std::shared_ptr<Mission> _lastPlayedMission;
    bool _hasJustUnlockedCampaign = false;
    bool _inputBlocked = false;
};

}  // namespace qm
