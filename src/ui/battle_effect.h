#pragma once
// A particle effect of the battle: the pause it makes the battle take, where it is shown
// (BattleEffectLocation), which drawing layer it takes relative to the view layer it is played
// on, whether it turns for the opponent's side and whether its playback follows the
// animation-speed preference. Each of its particle systems carries a BattleEffectParticleSystem
// with its own layer kind and authored speed; speeds are always scaled from the authored one, so
// repeated set-ups do not compound. The effects manager of the battle view plays, caches and
// completes these.
#include <string>
#include <vector>

#include "battle/flow/view/battle_effects_view.h"
#include "core/content/json_enum.h"
#include "ui/multi_particle_effect.h"

namespace qm {

// The layer kind of an effect or one of its particle systems, and its offset from the view layer.
QM_ENUM(BattleEffectLayer, ABOVE = 0, MIDDLE = 1, BELOW = 2, COMBINED = 3, SAME = 4, ICON = 5,
        BELOW_ICON = 6, ABOVE_DRAG_PANEL = 7)

class BattleEffectParticleSystem : public engine::Component {
  public:
    BattleEffectParticleSystem() = default;
    BattleEffectParticleSystem(const BattleEffectParticleSystem&) = default;

    engine::Ref<engine::anim::ParticleSystem> particle;
    engine::Ref<engine::anim::ParticleRenderer> particleRenderer;
    BattleEffectLayer effectLayer = BattleEffectLayer::ABOVE;
    float simulationSpeed = 1.f;

    void awake() override { init(); }
    // Takes the system and renderer of its own object when not set, and the authored speed.
    void init();
    void setupForBattleViewLayer(int viewLayer);
    void setupPlaybackSpeed();

  private:
    bool speedRead_ = false;
};

class BattleEffect : public MultiParticleEffect {
  public:
    BattleEffect() = default;
    BattleEffect(const BattleEffect&) = default;

    // The position shift of a turned effect.
    static constexpr engine::Vector3 ROTATION_DELTA{1.f, -13.f, 0.f};

    std::vector<engine::Ref<BattleEffectParticleSystem>> battleEffectParticles;
    float pause = 0.f;
    bool onlyPauseForLast = false;
    bool rotateForEnemy = false;
    BattleEffectLayer effectLayer = BattleEffectLayer::ABOVE;
    BattleEffectLocation location = BattleEffectLocation::CARD;
    bool scaleBySpeedSetting = true;
    StatusEffect statusEffect;
    engine::Ref<engine::GameObject> temporaryParent;
    bool isRotated = false;
    // Paths the template names to preload with it.
    std::vector<std::string> childEffects;

    // "battlevfx_" + the lower-cased name after the last "/".
    static std::string getPathForBundles(const std::string& path);
    static int calculateLayerDelta(int viewLayer, BattleEffectLayer effectLayer);

    void initParticles() override;
    // Forgets the gathered systems, renderers and battle particles and gathers them again (after
    // the effect's children changed).
    void reloadParticles();
    float calculateDelay() override;
    // The effect paths it plays by itself, preloaded with it.
    virtual std::vector<std::string> getChildrenEffects() const { return childEffects; }
    virtual engine::Vector3 getPositionDeltaWhenRotated() const { return ROTATION_DELTA; }

    virtual void setupForBattleViewLayer(int viewLayer);
    void setRotated(bool isPlayer, bool displayedInsideCard);
    void setupPlaybackSpeed();
    virtual void removeFromCard();
    bool matches(const StatusEffect& record) const { return statusEffect.matches(record); }
    bool matches(AbilityTemplateName templateName) const {
        return statusEffect.statusAnimation.empty() && statusEffect.templateName == templateName;
    }

    int viewLayer() const { return layer_; }

  private:
    int layer_ = 0;
};

}  // namespace qm
