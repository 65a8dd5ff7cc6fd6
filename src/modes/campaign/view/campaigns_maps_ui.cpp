/*
 * Shows a campaign on a map and moves the scroll view over it. init has to run first, since it
 * fills the list that showCampaign takes its map from. showCampaign then sets the current map,
 * which the getters, the mission choice and the hiding work on. The scroll calls turn a world
 * position into a screen point and hand it to the scroll view, and they do nothing when there is
 * none.
 */
#include "modes/campaign/view/campaigns_maps_ui.h"

#include "core/content/campaign.h"
#include "core/services/logger.h"
#include "engine/anim/camera_component.h"
#include "engine/game_object.h"
#include "modes/campaign/view/campaign_map_ui.h"
#include "modes/campaign/view/mission_button.h"
#include "ui/scroll/pinchable_scroll_rect.h"

namespace qm {

namespace {
constexpr const char* kTag = "CampaignsMapsUI";
}

engine::Vector2 screenPointOf(engine::Vector3 world) {
    if (const auto* camera = engine::anim::CameraComponent::main())
        return camera->worldToScreenPoint(world);
    // The depth is dropped here: (3, 2, 5) gives the point (3, 2).
    return {world.x, world.y};
}

void CampaignsMapsUI::init() {
    // Registered again at every show: the list is made anew so a map is never listed twice.
    _campaignMaps.clear();
    for (CampaignMapUI* map : gameObject().getComponentsInChildren<CampaignMapUI>(true)) {
        _campaignMaps.emplace_back(map);
        // A map set up at an earlier show is listed again but not initialised a second time.
        if (!map->_init)
            map->init(this);
    }
}

void CampaignsMapsUI::showCampaign(std::shared_ptr<Campaign> campaign, bool showAnimIntro,
                                   bool selectCurrentMission) {
    // All listed maps are hidden first, so one left visible by an earlier show does not stay on
    // screen.
    for (const auto& ref : _campaignMaps)
        if (CampaignMapUI* map = ref.get())
            map->hide();
    CampaignMapUI* first = _campaignMaps.empty() ? nullptr : _campaignMaps.front().get();
    if (!first) {
        Logger::error(kTag, "showCampaign: no campaign map registered");
        return;
    }
    _currentCampaignMap = first;
    first->show(std::move(campaign), showAnimIntro, selectCurrentMission);
}

void CampaignsMapsUI::hideCurrentCampaign() {
    CampaignMapUI* map = _currentCampaignMap.get();
    if (!map)
        return;
    // The current map stays set after hiding, so getCampaign and getSelectedMission still ask it.
    map->hide();
    zoomOut();
}

// The argument plays no part: the answer is the first map, or null before one is registered.
CampaignMapUI* CampaignsMapsUI::getCampaignMap(const Campaign*) const {
    return _campaignMaps.empty() ? nullptr : _campaignMaps.front().get();
}

std::shared_ptr<Campaign> CampaignsMapsUI::getCampaign() const {
    const CampaignMapUI* map = _currentCampaignMap.get();
    return map ? map->getCampaign() : nullptr;
}

engine::Vector3 CampaignsMapsUI::getSelectedPosition() const {
    const CampaignMapUI* map = _currentCampaignMap.get();
    const MissionButton* button = map ? map->getCurrentMissionSelected() : nullptr;
    if (!button)
        return {};
    return button->transform().position() + OFFSET_MISSION_SELECT;
}

void CampaignsMapsUI::scrollToSelectedPosition(float timeDuration) {
    // The -1 asks for the mission zoom. Without a selected button the target is the world origin.
    scrollToPosition(getSelectedPosition(), timeDuration, -1.f);
}

void CampaignsMapsUI::scrollToPosition(engine::Vector3 position, float timeDuration, float zoom) {
    PinchableScrollRect* scroll = _scrollMap.get();
    if (!scroll)
        return;
    const engine::Vector2 point = screenPointOf(position);
    // Values above -1 go through as they are: -0.5 is passed on unchanged, while -1 becomes 1.3.
    if (zoom <= -1.f)
        zoom = ZOOM_ON_MISSION;
    if (timeDuration <= 0.f)
        scroll->setOnPos(point, zoom);
    else
        scroll->zoomTo(point, zoom, timeDuration);
}

void CampaignsMapsUI::zoomOut() {
    PinchableScrollRect* scroll = _scrollMap.get();
    if (!scroll)
        return;
    const engine::GameObject* start = _startLocationMap.get();
    scroll->zoomOut(screenPointOf(start ? start->transform().position() : engine::Vector3{}));
}

bool CampaignsMapsUI::selectMission(const std::shared_ptr<Mission>& mission, bool force) {
    CampaignMapUI* map = _currentCampaignMap.get();
    return map && map->selectMission(mission, true, force);
}

std::shared_ptr<Mission> CampaignsMapsUI::getSelectedMission() const {
    const CampaignMapUI* map = _currentCampaignMap.get();
    return map ? map->getSelectedMission() : nullptr;
}

}  // namespace qm
