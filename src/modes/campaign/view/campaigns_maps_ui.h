#pragma once
// The pan-and-zoom view that holds the campaign maps: it registers the maps below it, shows a
// campaign on the first one (every campaign is drawn on that one map object) and turns world
// positions into scroll-and-zoom moves of the pinch scroll view. A zoom of -1 or less is the
// mission zoom 1.3; a time of 0 or less jumps. Main thread only.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

class Campaign;
class CampaignMapUI;
class Mission;
class PinchableScrollRect;

class CampaignsMapsUI : public engine::Component {
  public:
    static constexpr float ZOOM_ON_MISSION = 1.3f;
    static constexpr float kSelectScrollSeconds = 1.f;

    engine::Ref<PinchableScrollRect> _scrollMap;
    engine::Ref<engine::GameObject> _startLocationMap;
    engine::Vector3 OFFSET_MISSION_SELECT{0.f, 0.1f, 0.f};

    void init();
    // Out of range without a registered map: an error line and nothing shown.
    void showCampaign(std::shared_ptr<Campaign> campaign, bool showAnimIntro,
                      bool selectCurrentMission);
    void hideCurrentCampaign();
    CampaignMapUI* getCampaignMap(const Campaign* campaign) const;
    std::shared_ptr<Campaign> getCampaign() const;
    CampaignMapUI* getCurrentCampaignMap() const { return _currentCampaignMap.get(); }
    // The origin without a selection, else the selected button's world position plus the offset.
    engine::Vector3 getSelectedPosition() const;
    void scrollToSelectedPosition(float timeDuration);
    void scrollToPosition(engine::Vector3 position, float timeDuration, float zoom);
    void zoomOut();
    bool selectMission(const std::shared_ptr<Mission>& mission, bool force);
    std::shared_ptr<Mission> getSelectedMission() const;
    const std::vector<engine::Ref<CampaignMapUI>>& maps() const { return _campaignMaps; }

  private:
    engine::Ref<CampaignMapUI> _currentCampaignMap;
    std::vector<engine::Ref<CampaignMapUI>> _campaignMaps;
};

// The screen point a world position shows at through the main camera (the position itself
// without a camera, as an overlay canvas draws).
engine::Vector2 screenPointOf(engine::Vector3 world);

}  // namespace qm
