#pragma once
// Timing of the battle screens: base durations and speeds of the battle animations, scaled by the
// player's animation-speed preference, and faster still in automatic test play.
#include <functional>

#include "core/services/singleton.h"

namespace qm {

struct BattleSettingsValues {
    float FixedAnimationSpeed = 0.1f;
    float AnimSpeed = 15.0f;
    float AnimMultip1x = 0.75f;
    float AnimMultip2x = 1.5f;
    float AnimMultip4x = 3.0f;
    float SlowerPauseSpeed = 1.5f;
    float ShakeSpeed = 5.0f;
    float EquipmentZoomPause = 0.3f;
    float EquipmentFadeOutTime = 0.1f;
    float SpellZoomPause = 0.9f;
    float AIMoveDelay = 0.3f;
};

// The scene's one settings object; values may be overridden by the scene.
class BattleSettings : public Singleton<BattleSettings>, public BattleSettingsValues {
  public:
    // Whether the battle runs in automatic test play; the developer tools set it.
    static inline std::function<bool()> autotesting = [] { return false; };

    static float ScaleTimeBySpeedSetting(float x);
    static float ScaleSpeedBySpeedSetting(float x);
    static float ScaleTimeBySpeedSettingFlat(float x);
    static float ScaleSpeedBySpeedSettingFlat(float x);

    static float GetActionsSpeed();
    static float GetScaledSpellZoomPauseTime();
    static float GetSlowScaledSpellZoomPauseTime();
    static float GetScaledEquipmentZoomPauseTime();
    static float GetScaledEquipmentFadeOutTime();
    static float GetScaledAIMoveDelay();
    static float GetScaledFixedAnimationSpeed();

  private:
    // The multiplier of the current preference (doubled in test play beyond preference 2).
    static float speedMultiplier();
    // The scene's settings, or the defaults while none can be had.
    static const BattleSettingsValues& settings();
};

}  // namespace qm
