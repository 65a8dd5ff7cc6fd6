/*
 * Turns the base durations and speeds of the battle into the values for the player's
 * animation-speed preference. The getters read a base value through settings() and scale it by
 * speedMultiplier(), dividing times and multiplying speeds. The Flat variants use fixed factors
 * instead, ignoring the scene's multipliers and test play.
 */
#include "battle/flow/battle_settings.h"

#include "core/services/user_preferences.h"

namespace qm {

// Returns a reference to the live object, so a value the scene changes takes effect at the next
// call.
const BattleSettingsValues& BattleSettings::settings() {
    static const BattleSettingsValues defaults;
    if (const BattleSettings* s = Instance())
        return *s;
    return defaults;
}

float BattleSettings::speedMultiplier() {
    const BattleSettingsValues& s = settings();
    switch (UserPreferences::GetAnimationSpeedPreference()) {
        case 1:
            return s.AnimMultip1x;
        case 2:
            return s.AnimMultip2x;
        default:
            // An empty std::function throws when called, hence the check before it. Test play
            // gives 2 * 3 = 6 by default.
            return autotesting && autotesting() ? 2 * s.AnimMultip4x : s.AnimMultip4x;
    }
}

float BattleSettings::ScaleTimeBySpeedSetting(float x) {
    return x / speedMultiplier();
}
float BattleSettings::ScaleSpeedBySpeedSetting(float x) {
    return x * speedMultiplier();
}

float BattleSettings::ScaleTimeBySpeedSettingFlat(float x) {
    switch (UserPreferences::GetAnimationSpeedPreference()) {
        case 1:
            return x;
        case 2:
            return x * 0.5f;
        default:
            return x * 0.25f;
    }
}

float BattleSettings::ScaleSpeedBySpeedSettingFlat(float x) {
    switch (UserPreferences::GetAnimationSpeedPreference()) {
        case 1:
            return x;
        case 2:
            return 2 * x;
        default:
            return 4 * x;
    }
}

float BattleSettings::GetActionsSpeed() {
    return ScaleSpeedBySpeedSetting(settings().AnimSpeed);
}
float BattleSettings::GetScaledSpellZoomPauseTime() {
    return ScaleTimeBySpeedSetting(settings().SpellZoomPause);
}
float BattleSettings::GetSlowScaledSpellZoomPauseTime() {
    return GetScaledSpellZoomPauseTime() * settings().SlowerPauseSpeed;
}
float BattleSettings::GetScaledEquipmentZoomPauseTime() {
    return ScaleTimeBySpeedSetting(settings().EquipmentZoomPause);
}
float BattleSettings::GetScaledEquipmentFadeOutTime() {
    return ScaleTimeBySpeedSetting(settings().EquipmentFadeOutTime);
}
// Works on a copy, so the stored preset keeps its base time and repeated calls do not compound.
ZoomOption BattleSettings::GetScaledEquipmentZoomOptions() {
    ZoomOption options = settings().EquipmentZoomOptions;
    options.ZoomTime = ScaleTimeBySpeedSetting(options.ZoomTime);
    return options;
}
float BattleSettings::GetScaledAIMoveDelay() {
    return ScaleTimeBySpeedSetting(settings().AIMoveDelay);
}
// Scaled as a time despite its name: 0.1 / 0.75 is about 0.133 at preference 1.
float BattleSettings::GetScaledFixedAnimationSpeed() {
    return ScaleTimeBySpeedSetting(settings().FixedAnimationSpeed);
}

}  // namespace qm
