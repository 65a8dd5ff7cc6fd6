#pragma once
// One chapter header of the chapter panel: title "campaign_{0}_chapter_{1}", picture
// "{0} chapter{1}", lock and completion looks; its mission entries follow it in the panel's
// container. One chapter is open at a time (shared by all headers, cleared when any header is
// destroyed); opening one highlights it on the map. A locked header only plays the locked sound.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class Campaign;
class CampaignUI;
class Mission;
class MissionItemUI;

class ChapterItemUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::GameObject> _lock;
    std::string _missionTemplate;
    std::string _missionBossTemplate;
    engine::Ref<engine::GameObject> _blackLayer;
    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::GameObject> _ornament;
    engine::Ref<engine::GameObject> _backgroundWon;
    engine::Ref<engine::GameObject> _ornamentWon;
    int pos = 0;

    void init(std::shared_ptr<Campaign> campaign, int chapter, CampaignUI* campaignUI);
    void addMission(const std::shared_ptr<Mission>& mission);
    void onClick();
    void showMissions(bool show, bool anim);
    void selectMission(const Mission* mission);
    void clickMission(const Mission* mission);
    void selectActiveMission();
    void onClickMissionButton(const std::shared_ptr<Mission>& mission, bool unCollapsed);
    void checkWonBackgrounds();
    void posInit() { showMissions(false, false); }
    bool isLocked() const { return _locked; }
    bool showingMissions() const { return _showingMissions; }
    const std::vector<engine::Ref<MissionItemUI>>& missions() const { return _missions; }
    static ChapterItemUI* currentSelectedChapter() { return _currentSelectedChapter.get(); }
    void onDestroy() override { _currentSelectedChapter = nullptr; }

  private:
    MissionItemUI* itemOf(const Mission* mission) const;

    static inline engine::Ref<ChapterItemUI> _currentSelectedChapter;
    std::vector<engine::Ref<MissionItemUI>> _missions;
    bool _showingMissions = false;
    bool _locked = false;
    std::shared_ptr<Campaign> _campaign;
    engine::Ref<CampaignUI> _campaignUI;
};

}  // namespace qm
