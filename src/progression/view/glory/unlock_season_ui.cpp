/*
 * Runs the season unlock step and its info popup. A tap or a claim leads to the finish view
 * through the openView hook, and nothing opens if that hook is not set. State changes pass through
 * setState, which starts the icon's movement before the base class stores the new state.
 */
#include "progression/view/glory/unlock_season_ui.h"

#include <string>

#include "core/content/glory_path.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "progression/glory_path_manager.h"
#include "progression/progression_hooks.h"
#include "shell/audio_manager.h"

namespace qm {

void SelectedLockedSeasonUI::start() {
    if (engine::Text* text = _textAmountGlory.get())
        text->setText(std::to_string(GloryPathManager::MAX_GLORY_PROLOGUE));
}

void SelectedLockedSeasonUI::onClickHide() {
    gameObject().setActive(false);
}

void UnlockSeasonUI::setState(StateGloryReward state) {
    // Compares with the old _state, so this must run before the base call below overwrites it.
    // Repeating ForClaim starts nothing.
    if (state != _state && _state == StateGloryReward::ForClaim)
        if (engine::GameObject* icon = _icon.get()) {
            icon->transform().setLocalRotationZ(kRockStartDegrees);
            // Stops a rock already running under this name, so that two tweens never turn the icon
            // at once.
            engine::anim::Tweens::stopByName(*icon, kRockTween);
            engine::anim::TweenRequest rock;
            rock.name = kRockTween;
            rock.time = kRockSeconds;
            rock.easeType = engine::anim::EaseType::linear;
            rock.loopType = engine::anim::LoopType::pingPong;
            // The tween loops without end, so the callback holds a reference it can check rather
            // than a bare pointer to the icon.
            engine::Ref<engine::GameObject> target(icon);
            rock.updateCallback = [target](const engine::anim::Tweenable& value) {
                if (engine::GameObject* rocked = target.get())
                    if (const float* degrees = std::get_if<float>(&value))
                        rocked->transform().setLocalRotationZ(*degrees);
            };
            // Swings between 0.1 and 0.1 + 0.008 * 360 = 2.98 degrees.
            engine::anim::Tweens::valueTo(*icon, kRockStartDegrees,
                                          kRockStartDegrees + kRockTurns * 360.f, std::move(rock));
        }
    RewardProgressUI::setState(state);
}

void UnlockSeasonUI::onClick() {
    if (_state == StateGloryReward::ForClaim) {
        if (const auto& open = ProgressionHooks::current().openView)
            open(ProgressionViews::FINISH_SEASON, {});
        return;
    }
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(kLockedSound, kSoundCategory);
    if (SelectedLockedSeasonUI* popup = _lockedInfoPopup.get())
        popup->gameObject().setActive(true);
}

// Ignores its argument and reports success without changing the state here.
bool UnlockSeasonUI::claim(bool) {
    if (const auto& open = ProgressionHooks::current().openView)
        open(ProgressionViews::FINISH_SEASON, {});
    return true;
}

}  // namespace qm
