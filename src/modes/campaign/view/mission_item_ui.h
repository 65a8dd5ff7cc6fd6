#pragma once
// A mission's entry in the chapter panel: title, enemy portrait, lock and won looks, and one of
// two selection markers (the won one for a won mission). Only one entry shows its marker: the
// current one, shared by all entries and cleared when any entry is destroyed. A click selects the
// mission on the map, forced. Main thread only.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class CampaignUI;
class Mission;

class MissionItemUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::GameObject> _lock;
    engine::Ref<engine::GameObject> _backgroundWon;
    engine::Ref<engine::GameObject> _selectedNormal;
    engine::Ref<engine::GameObject> _selectedWon;
    engine::Ref<engine::GameObject> _ornamentWon;
    bool isLocked = false;

    void init(std::shared_ptr<Mission> mission, CampaignUI* campaignUI);
    void setIcon();
    void onClick();
    void select() { selected(this); }
    static void selected(MissionItemUI* item);
    static void unSelectCurrent();
    static MissionItemUI* currentSelected() { return _currentSelected.get(); }
    CampaignUI* getCampaignController() const { return _campaignUI.get(); }
    const std::shared_ptr<Mission>& mission() const { return _mission; }
    void onDestroy() override { _currentSelected = nullptr; }

  private:
    void showMarker(bool show);

    static inline engine::Ref<MissionItemUI> _currentSelected;
    std::shared_ptr<Mission> _mission;
    engine::Ref<engine::GameObject> _selected;
    engine::Ref<CampaignUI> _campaignUI;
};

}  // namespace qm
