/*
 * Refills one reusable sign for whichever mission the map selects. The button calls show, which
 * looks up the pictures on first use, then sets title, portrait and state, and ties the sign's
 * scale to the map container it is given. The state comes from the caller and is not computed
 * here.
 */
#include "modes/campaign/view/mission_button_sign.h"

#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/text/text_manager.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/campaign/campaign_manager.h"
#include "ui/helpers/fixed_scale.h"
#include "ui/ui_hooks.h"

namespace qm {

// The flag limits the picture lookup to one run, so show can call this every time and callers need
// no separate setup.
void MissionButtonSign::init() {
    if (_init)
        return;
    _init = true;
    _states.init(_stateContainer.get());
}

void MissionButtonSign::show(std::shared_ptr<Mission> aMission, int pos, MissionButton::State aStat,
                             engine::GameObject* mapContainerScaled) {
    init();
    _mission = std::move(aMission);
    // Positions count from zero, so position 0 reads as mission 1.
    const std::string number = std::to_string(pos + 1);
    if (engine::Text* title = _title.get()) {
        // A locked mission gives only its number; its title is not passed to the text.
        if (aStat == MissionButton::State::Locked)
            title->setText(TextManager::getText("mission_sign_locked_title", FormatArgs{number}));
        else
            title->setText(TextManager::getText(
                "mission_sign_title",
                FormatArgs{number, _mission ? _mission->titleTranslate() : std::string()}));
    }
    setIcon();
    setState(aStat);
    if (auto* fixed = getComponent<FixedScale>())
        fixed->setParentControl(mapContainerScaled);
    if (_mission)
        CampaignManager::preloadMissionBriefImage(*_mission);
}

void MissionButtonSign::setState(MissionButton::State state) {
    _states.show(state);
}

void MissionButtonSign::setIcon() {
    engine::Image* icon = _icon.get();
    const auto champion = _mission ? _mission->getEnemyChampion() : nullptr;
    if (!icon || !champion)
        return;
    icon->setPreserveAspect(true);
    if (auto& set = UiHooks::current().setCardSpriteNormal)
        set(champion->image().value_or(""), icon, nullptr);
}

// The move is local, so it follows the sign: a portrait resting at y 0 glides to 5 in two seconds,
// then back, without end.
void MissionButtonSign::startAnimShake() {
    engine::Image* icon = _icon.get();
    if (!icon)
        return;
    engine::anim::TweenRequest shake;
    shake.kind = engine::anim::TweenKind::MoveTo;
    shake.y = 5.f;
    shake.time = 2.0;
    shake.isLocal = true;
    shake.easeType = engine::anim::EaseType::linear;
    shake.loopType = engine::anim::LoopType::pingPong;
    engine::anim::Tweens::start(icon->gameObject(), shake);
}

}  // namespace qm
