#pragma once
// One campaign map: the mission buttons laid out on the buttons container's grid (135 units
// across its width, the same step on both axes, from the lower-left corner), the selection and
// the sign. Buttons are rebuilt only when the shown campaign or its selected difficulty changes;
// the selection is cleared at every show. Every selection is told to the one listener, repeats
// included. What runs after a battle (the return sequence) ends by selecting the current mission.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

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
    // The return sequence after a battle; without a battle to present it selects the current
    // mission when asked to.
    void startReturnSequence();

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

  private:
    void buildButtons();

    std::vector<engine::Ref<MissionButton>> _missionButtons;
    engine::Ref<MissionButton> _selectedMission;
    std::shared_ptr<Campaign> _campaign;
    std::function<void(std::shared_ptr<Mission>)> _onSelectedMission;
    bool _showAnimIntro = false;
    bool _autoSelectCurrentMission = false;
    int _difficulty = -1;
    int _builds = 0;
};

}  // namespace qm
