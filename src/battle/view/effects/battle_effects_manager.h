#pragma once
// Plays the battle's particle effects. A caller names an effect path (content text or a fixed
// name) and a target; the manager resolves the path to an effect name (side tokens "[PE]" and
// "[pe]", a trailing threshold list chosen by the ability value, the part after the last "/"),
// takes the oldest idle instance of that name from its cache or makes one from the template
// "battlevfx_" + the lower-cased name, places, layers and shows it, and takes it back into the
// cache when it reports its end. Templates are the ones the preloader loaded or those registered
// with the engine under that key; a content name is never turned into a file path.
// Pacing: an effect with a pause queues an ActionPause into the battle's pending actions (at the
// head with `insertPause`, so what is inserted last runs first; else at the end); a projectile
// also inserts a wait for its arrival. With effects off nothing is created, shown or queued.
// Every play operation catches what goes wrong, logs it and gives none; the battle goes on.
// Main thread only.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/view/battle_effects_view.h"
#include "battle/view/board/battle_card_discard.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/object_cache.h"

namespace qm {

namespace engine {
class GameObject;
}
class AbilityInstance;
class BattleCardBack;
class BattleEffect;
class BattleFlowContext;
class CardInstance;
class BattleViewReferences;
class CardBattleRefs;
class DamageHit;
class MultiParticleEffect;
class ProjectileBattleEffect;

// Marks a movable anchor of the battle screen for one location.
class BattleEffectLocationReference : public engine::Component {
  public:
    BattleEffectLocationReference() = default;
    BattleEffectLocationReference(const BattleEffectLocationReference&) = default;
    BattleEffectLocation location = BattleEffectLocation::LAST_CAST_POSITION;
};

class BattleEffectsManager : public engine::Component, public DiscardEffects {
  public:
    BattleEffectsManager() = default;
    BattleEffectsManager(const BattleEffectsManager&) = default;

    static constexpr const char* PLAYER_ENEMY_PATH_TOKEN = "[PE]";
    static constexpr const char* PLAYER_ENEMY_PATH_TOKEN_MINUS = "[pe]";
    static constexpr const char* PLAYER_PATH_REPLACEMENT = "Player";
    static constexpr const char* ENEMY_PATH_REPLACEMENT = "Enemy";
    static constexpr float DAMAGE_HIT_SCALE = 0.7f;

    engine::Ref<BattleViewReferences> refs;
    engine::Ref<engine::GameObject> damageHitsParent;
    ObjectCache damageHitCache{"DamageHit"};
    // The discard widgets, taken under the drag panel for one discard each.
    ObjectCache cardDiscardCache{"BattleCardDiscard"};
    std::vector<engine::Ref<BattleEffectLocationReference>> locationReferences;
    // Idle instances by effect name, oldest first.
    std::map<std::string, std::deque<engine::Ref<BattleEffect>>> cachedEffects;
    // Template names found, by effect name.
    std::map<std::string, std::string> effectTemplates;
    std::vector<engine::Ref<BattleEffect>> allEffects;

    // The effect name of a path for that side and ability value; none for no path.
    static std::optional<std::string> formatEffectPath(const std::string* path, bool isPlayer,
                                                       std::optional<int> abilityValue);
    // The names a path can produce, for preloading.
    static std::vector<std::string> getFormattedPaths(const std::string* path, bool isPlayer);

    BattleEffect* playEffectAtPosition(BattleFlowContext* controller, const std::string& path,
                                       engine::GameObject* target, bool insertPause, int layer,
                                       const std::string& ownerId = {});
    // A projectile flies from the source; no wait is queued for it.
    BattleEffect* playEffectAtPosition(BattleFlowContext* controller, const std::string& path,
                                       engine::GameObject* target, engine::GameObject* source,
                                       int layer);
    BattleEffect* playEffectInCard(BattleFlowContext* controller, const std::string& path,
                                   CardBattleRefs* view, int layer);
    BattleEffect* playEffectInSlot(BattleFlowContext* controller, const std::string& path,
                                   const std::string& ownerId, const CardSlot* source,
                                   const CardSlot* target, std::optional<int> abilityValue,
                                   bool insertPause, int layer, bool isLastFromGroup);
    BattleEffect* playEffectInTransform(BattleFlowContext* controller, const std::string& path,
                                        engine::GameObject* parent, int layer,
                                        bool usePlayerTemplate);
    BattleEffect* playIconEffect(const std::string& path, engine::GameObject* icon, int layer);
    BattleEffect* playStatusEffect(BattleFlowContext* controller, const StatusEffect& record,
                                   CardBattleRefs& view, int layer);

    void updateLocationReference(BattleEffectLocation location, engine::Vector3 position,
                                 engine::Vector3 localScale);
    engine::GameObject* getLocationReference(BattleEffectLocation location) const;
    void showDamageHit(int damage, const CardSlot& slot);
    // Discards through a pooled widget; the discarded object is gone at the end (the fake
    // discard hands it back), then the widget is back in its pool and `onFinish` is called.
    // Without a widget the object is left as it is and `onFinish` still called.
    void discardCard(CardBattleRefs& view, std::shared_ptr<CardInstance> card,
                     std::shared_ptr<AbilityInstance> ability);
    void discardCardBack(BattleCardBack& cardBack, std::shared_ptr<CardInstance> card,
                         std::shared_ptr<AbilityInstance> ability);
    void discardImmediate(engine::GameObject& object, std::shared_ptr<CardInstance> card,
                          std::shared_ptr<AbilityInstance> ability, std::function<void()> onFinish);
    void fakeDiscardCard(engine::GameObject& object, std::shared_ptr<CardInstance> card,
                         std::shared_ptr<AbilityInstance> ability, std::function<void()> onFinish);
    // DiscardEffects: the widgets' custom effects.
    BattleEffect* playEffectInCard(const std::string& path, CardBattleRefs& card,
                                   int layer) override;
    BattleEffect* playEffectInTransform(const std::string& path, engine::GameObject& parent,
                                        int layer) override;
    // The end callback of every played effect: back into the cache.
    void effectFinishedPlaying(MultiParticleEffect& effect);
    void moveAllVFXToSharedCache();
    // Adopts effect objects made before the battle under their names.
    void adoptEffect(BattleEffect& effect, const std::string& name);
    // Takes the preloader's battle effects into the cache, each under its item's path, and
    // remembers the items' templates; returns how many it adopted.
    std::size_t getPreloadedEffects();

    // Whether effects are shown at all.
    static bool effectsEnabled();
    std::size_t playingCount() const;
    // "[effects]" and a line per effect playing: its name, its sorting order and where it is.
    std::string describePlaying() const;

    // The shared steps, for the effect components.
    BattleEffect* playEffect(const std::string& path, engine::GameObject* target,
                             engine::GameObject* parent, int layer, const std::string& ownerId,
                             bool isPlayer, std::optional<int> abilityValue);
    void addPauseActionFor(BattleFlowContext* controller, const BattleEffect* effect,
                           bool insertPause);
    void applyTargetedEffectMovement(ProjectileBattleEffect& effect, engine::GameObject* source,
                                     engine::GameObject* target, BattleFlowContext* controller,
                                     bool addWaitForVFX, const std::string& ownerId);
    // Where an effect of that location is shown for the target; none when it cannot be.
    engine::GameObject* resolveLocation(BattleEffectLocation location, engine::GameObject* target,
                                        const std::string& ownerId) const;

  private:
    // A widget from the pool; without one `onFinish` is called at once.
    BattleCardDiscard* takeDiscard(const std::function<void()>& onFinish = {});
    BattleCardDiscard::Callback giveBack(std::function<void()> onFinish);
    BattleEffect* getEffect(const std::string& name, engine::GameObject* target,
                            engine::GameObject* parent, const std::string& ownerId);
    BattleEffect* createEffect(const std::string& name, engine::GameObject* parent);
    engine::GameObject* getRealParent(BattleEffect& effect, engine::GameObject* target,
                                      const std::string& ownerId);
    void reparent(BattleEffect& effect, engine::GameObject& parent);
    void putEffectInCache(BattleEffect& effect);
    bool isPlayerSide(const engine::GameObject* target) const;
};

}  // namespace qm
