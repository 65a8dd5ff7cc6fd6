#pragma once
// Timing of the battle screens: base durations and speeds of the battle animations, scaled by the
// player's animation-speed preference, and faster still in automatic test play.
#include <cstdint>
#include <functional>
#include <memory>

#include "battle/rules/state/battle_view_sink.h"
#include "core/services/singleton.h"

namespace qm {

class Card;
class CardBattleRefs;
class CardInstance;
namespace engine {
class Transform;
}

// A zoom preset of a card: what the zoom-in changes, its target place and scale, its duration and
// the pause after it, and where the zoomed card is shown.
struct ZoomOption {
    enum class ZoomType : std::int32_t { ScaleAndPosition = 0, Scale = 1, Position = 2 };

    ZoomType zoomType = ZoomType::ScaleAndPosition;
    ViewPoint ZoomPos;
    ViewPoint ZoomScale{1, 1, 1};
    float ScaleFactor = 0.43f;
    float ZoomTime = 0.5f;
    float waitTime = 0;
    std::shared_ptr<Card> card;
    std::shared_ptr<CardInstance> cardInstance;
    std::int32_t level = 0;
    CardBattleRefs* _cardBattle = nullptr;
    bool setBlackBackground = false;
    bool useDragPanel = false;
    bool battleZoom = false;
    engine::Transform* overrideParent = nullptr;
    bool fadeIn = false;

    void setDefaultValues() {
        ZoomPos = {};
        ZoomScale = {1, 1, 1};
        ScaleFactor = 0.43f;
        ZoomTime = 0.5f;
    }
    static ZoomOption defaultZoom() { return {}; }
    // Takes the other preset's zoom (type, place, scale, factor, time, fade, battle zoom and
    // parent); the card, level, wait, backdrop and drag-panel choice stay.
    void FromZoomValues(const ZoomOption& other) {
        zoomType = other.zoomType;
        ZoomPos = other.ZoomPos;
        ZoomScale = other.ZoomScale;
        ScaleFactor = other.ScaleFactor;
        ZoomTime = other.ZoomTime;
        fadeIn = other.fadeIn;
        battleZoom = other.battleZoom;
        overrideParent = other.overrideParent;
    }
};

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
    // Zoom presets; the scene sets them.
    ZoomOption ZoomOptions;
    ZoomOption EquipmentZoomOptions;
    ZoomOption SpellZoomOptions;
    ZoomOption fieldZoomOptions;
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
    // The equipment zoom options with the zoom time scaled by the speed setting.
    static ZoomOption GetScaledEquipmentZoomOptions();
    static float GetScaledAIMoveDelay();
    static float GetScaledFixedAnimationSpeed();
    // The scene's settings, or the defaults while none can be had.
    static const BattleSettingsValues& settings();

  private:
    // The multiplier of the current preference (doubled in test play beyond preference 2).
    static float speedMultiplier();
};

}  // namespace qm
