#include "modes/campaign/view/campaign_map_ui.h"

#include <algorithm>

#include "core/content/campaign.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "modes/campaign/view/campaign_ui.h"
#include "modes/campaign/view/campaigns_maps_ui.h"
#include "modes/campaign/view/mission_button.h"
#include "modes/campaign/view/mission_button_sign.h"

namespace qm {

namespace {
constexpr const char* kTag = "CampaignMapUI";
}

engine::Vector2 CampaignMapUI::layoutPosition(engine::Vector2 iconPosition, engine::Vector2 size) {
    const float step = size.x / static_cast<float>(SIZE_GRID);
    return {iconPosition.x * step - size.x / 2.f, iconPosition.y * step - size.y / 2.f};
}

void CampaignMapUI::init(CampaignsMapsUI* maps) {
    if (_init)
        return;
    _init = true;
    _maps = maps;
}

void CampaignMapUI::show(std::shared_ptr<Campaign> campaign, bool aShowAnimIntro,
                         bool autoSelectMission) {
    const std::shared_ptr<Campaign> previous = _campaign;
    _selectedMission = nullptr;
    _campaign = std::move(campaign);
    _autoSelectCurrentMission = autoSelectMission;
    gameObject().setActive(true);
    const int difficulty = _campaign ? _campaign->getSelectedDifficultyPos() : 0;
    if (_campaign != previous || difficulty != _difficulty)
        buildButtons();
    _showAnimIntro = aShowAnimIntro;
    _difficulty = difficulty;
    startReturnSequence();
}

void CampaignMapUI::hide() {
    gameObject().setActive(false);
}

void CampaignMapUI::buildButtons() {
    ++_builds;
    if (MissionButtonSign* sign = _sign.get())
        sign->gameObject().setParent(&gameObject(), false);
    _missionButtons.clear();
    engine::GameObject* container = _buttonsContainer.get();
    if (!container || !_campaign) {
        Logger::error(kTag, "buildButtons: no buttons container or campaign");
        return;
    }
    for (engine::GameObject* child : container->children()) {
        child->setActive(false);
        engine::Object::destroy(child);
    }
    container->setActive(false);
    std::vector<std::shared_ptr<Mission>> sorted;
    for (const auto& mission : _campaign->missions)
        if (mission)
            sorted.push_back(mission);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->id < b->id; });
    const engine::RectTransform* rect = container->rectTransform();
    const engine::Vector2 size = rect ? rect->rect().size() : engine::Vector2{};
    int k = 0;
    for (const auto& mission : sorted) {
        ++k;
        const std::string& name =
            mission->isBoss() ? _missionButtonBossTemplate : _missionButtonTemplate;
        engine::GameObject* object = engine::Engine::current().instantiate(name, container);
        MissionButton* button = object ? object->getComponent<MissionButton>() : nullptr;
        if (!button) {
            Logger::error(kTag, "buildButtons: the template {0} makes no mission button", name);
            if (object)
                engine::Object::destroy(object);
            continue;
        }
        _missionButtons.emplace_back(button);
        object->setActive(true);
        button->init(mission, k - 1, this);
        const engine::Vector2 at = layoutPosition({static_cast<float>(mission->iconPosition.x),
                                                   static_cast<float>(mission->iconPosition.y)},
                                                  size);
        object->transform().setLocalPosition({at.x, at.y, 0.f});
        object->setName("mission" + std::to_string(k));
    }
    container->setActive(true);
}

bool CampaignMapUI::selectMission(MissionButton* button, bool doAnim, bool force) {
    if (!button)
        return false;
    if (_onSelectedMission)
        _onSelectedMission(button->getMission());
    if (_selectedMission.get() == button && !force)
        return true;
    unSelectMission();
    _selectedMission = button;
    if (MissionButtonSign* sign = _sign.get())
        button->showSign(*sign);
    if (CampaignsMapsUI* maps = _maps.get())
        maps->scrollToSelectedPosition(doAnim ? CampaignsMapsUI::kSelectScrollSeconds : 0.f);
    return false;
}

bool CampaignMapUI::selectMission(const std::shared_ptr<Mission>& mission, bool playAudio,
                                  bool force) {
    MissionButton* button = getMissionButton(mission.get());
    if (!button) {
        Logger::error(kTag, "selectMission: no button for the mission {0}",
                      mission ? std::to_string(mission->id) : std::string());
        return false;
    }
    if (playAudio)
        button->playAudioSelected();
    return selectMission(button, true, force);
}

bool CampaignMapUI::onclickMission(MissionButton* button) {
    if (!selectMission(button, true, false))
        return false;
    if (button->isLocked())
        return false;
    CampaignUI::openMissionBrief(_campaign, button->getMission());
    return true;
}

void CampaignMapUI::unSelectMission() {
    _selectedMission = nullptr;
}

void CampaignMapUI::selectCurrentMission(bool showAnimIntro) {
    if (!_campaign)
        return;
    const auto mission = _campaign->getCurrentSelectedMission();
    MissionButton* button = getMissionButton(mission.get());
    if (!button) {
        Logger::error(kTag, "selectCurrentMission: no button for the current mission");
        return;
    }
    selectMission(button, showAnimIntro, false);
}

void CampaignMapUI::startReturnSequence() {
    if (_autoSelectCurrentMission)
        selectCurrentMission(_showAnimIntro);
}

MissionButton* CampaignMapUI::getMissionButton(const Mission* mission) const {
    if (!mission)
        return nullptr;
    for (const auto& ref : _missionButtons)
        if (MissionButton* button = ref.get(); button && button->getMission().get() == mission)
            return button;
    return nullptr;
}

MissionButton* CampaignMapUI::getPreviousMissionButton(const MissionButton* button) const {
    for (std::size_t i = 0; i < _missionButtons.size(); ++i)
        if (_missionButtons[i].get() == button)
            return _missionButtons[i == 0 ? 0 : i - 1].get();
    return nullptr;
}

bool CampaignMapUI::isLastMissionButton(const MissionButton* button) const {
    return button && !_missionButtons.empty() && _missionButtons.back().get() == button;
}

std::shared_ptr<Mission> CampaignMapUI::getSelectedMission() const {
    const MissionButton* button = _selectedMission.get();
    return button ? button->getMission() : nullptr;
}

std::vector<MissionButton*> CampaignMapUI::getMissionButtons() const {
    std::vector<MissionButton*> out;
    for (const auto& ref : _missionButtons)
        if (MissionButton* button = ref.get())
            out.push_back(button);
    return out;
}

void CampaignMapUI::selectChapter(int pos) {
    for (MissionButton* button : getMissionButtons())
        button->selectChapter(pos);
}

void CampaignMapUI::unSelectChapter() {
    for (MissionButton* button : getMissionButtons())
        button->unSelectChapter();
}

void CampaignMapUI::zoomOut() {
    if (CampaignsMapsUI* maps = _maps.get())
        maps->zoomOut();
}

}  // namespace qm
