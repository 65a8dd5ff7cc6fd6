/*
 * Turns a mission's progress into one visible picture and passes taps to the map. On init the
 * button takes the campaign from the map, collects its pictures, computes the state and shows it.
 * That shown state is kept for taps and sounds, while the sign gets a freshly computed one, so
 * after a change in progress setState must run again for the button to follow. The picture table
 * is a class of its own because the sign uses it too.
 */
#include "modes/campaign/view/mission_button.h"

#include "core/content/campaign.h"
#include "core/services/logger.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "modes/campaign/view/campaign_map_ui.h"
#include "modes/campaign/view/mission_button_sign.h"
#include "ui/helpers/material_to_images.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {
constexpr const char* kTag = "MissionButton";
constexpr MissionStatePictures::State kStates[] = {MissionStatePictures::State::Defeated,
                                                   MissionStatePictures::State::Locked,
                                                   MissionStatePictures::State::UnLocked};

void playSfx(const char* clip) {
    if (auto& play = UiHooks::current().playSfx)
        play(clip, MissionButton::kCategory);
}
}  // namespace

const char* MissionStatePictures::name(State state) {
    switch (state) {
        case State::Defeated:
            return "Defeated";
        case State::Locked:
            return "Locked";
        case State::UnLocked:
            return "UnLocked";
    }
    // Reached only by a value outside the enum; the switch covers all three states.
    return "";
}

// Clearing first makes a second call start afresh. A state without a picture gets no entry, so one
// missing child does not stop the others and empty() is true only when none was found.
void MissionStatePictures::init(engine::GameObject* container) {
    _states.clear();
    if (!container) {
        Logger::error(kTag, "initStates: no state container");
        return;
    }
    for (State state : kStates) {
        engine::GameObject* child = container->find(name(state));
        engine::Image* picture = child ? child->getComponent<engine::Image>() : nullptr;
        if (!picture) {
            Logger::error(kTag, "initStates: no picture for the state {0} in {1}",
                          std::string(name(state)), container->path());
            continue;
        }
        _states[state] = picture;
    }
}

// The refs are resolved again on each call, so a picture that has since been destroyed is skipped.
// A null result means nothing is visible for the state, and callers must check it.
engine::Image* MissionStatePictures::show(State state) const {
    engine::Image* shown = nullptr;
    for (const auto& [s, picture] : _states)
        if (engine::Image* image = picture.get()) {
            image->gameObject().setActive(s == state);
            if (s == state)
                shown = image;
        }
    if (!shown)
        Logger::error(kTag, "setState: no picture for the state {0}", std::string(name(state)));
    return shown;
}

// The campaign and the picture table must be set before the last line, which reads both. Without a
// map there is no campaign and the button comes out Locked.
void MissionButton::init(std::shared_ptr<Mission> aMission, int pos, CampaignMapUI* aMap) {
    _mission = std::move(aMission);
    _map = aMap;
    _pos = pos;
    _campaign = aMap ? aMap->getCampaign() : nullptr;
    initStates();
    setState(getState());
}

void MissionButton::initStates() {
    _states.init(_stateContainer.get());
}

MissionButton::State MissionButton::getState() const {
    if (!_campaign || !_mission || !_campaign->isUnlockedMission(*_mission))
        return State::Locked;
    return _campaign->hasWonMission(*_mission) ? State::Defeated : State::UnLocked;
}

// The tap graphic follows the visible picture, since the other pictures are inactive. With no
// picture the old graphic stays, but the state is still stored.
void MissionButton::setState(State state) {
    engine::Image* picture = _states.show(state);
    if (picture)
        if (auto* button = getComponent<engine::Button>())
            button->targetGraphic = picture;
    _state = state;
}

void MissionButton::onClick() {
    if (_state == State::Defeated && _campaign && _campaign->isTutorialCampaign())
        return;
    CampaignMapUI* map = _map.get();
    // True from the map means it has dealt with the tap, and the button then stays silent.
    if (map && map->onclickMission(this))
        return;
    playAudioSelected();
}

void MissionButton::playAudioSelected() const {
    playSfx(_state == State::Locked ? "ui_gen_locked" : "ui_campaign_mission_select");
    playSfx("ui_campaign_map_shift");
}

void MissionButton::showSign(MissionButtonSign& sign) {
    sign.gameObject().setActive(true);
    CampaignMapUI* map = _map.get();
    sign.show(_mission, _pos, getState(), map ? map->getMapContainer() : nullptr);
    engine::GameObject* anchor = _containerSign ? _containerSign.get() : &gameObject();
    sign.gameObject().setParent(anchor, false);
    // Zeroed after the change of parent, because a local position counts from the current parent.
    sign.transform().setLocalPosition({0.f, 0.f, 0.f});
}

void MissionButton::selectChapter(int chapterPos) {
    // For a mission of chapter 2, selecting chapter 1 tints the button and selecting chapter 2
    // removes the tint; without a mission it is never tinted.
    showHiddenOnBackground(_mission && _mission->chapter != chapterPos);
}

void MissionButton::showHiddenOnBackground(bool show) {
    ColorToImages* tint = _colorImage.get();
    if (!tint)
        return;
    if (show)
        tint->apply();
    else
        tint->unApply();
}

}  // namespace qm
