/*
 * Plays the battle's visual effects from a pool of reusable objects, and draws damage numbers and
 * discard animations from caches in a similar way. A play call turns a path into a plain name,
 * takes an idle effect of that name or builds one from a template, parents it, shows it at a
 * resolved place and may queue a pause or a wait in the battle flow. When the effect reports its
 * end, it is switched off and filed under its name again. That stored name is the pool key, so it
 * must be set before an effect is put back.
 */
#include "battle/view/effects/battle_effects_manager.h"

#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>

#include "battle/flow/actions/action_pause.h"
#include "battle/flow/actions/action_wait_for_targeted_vfx.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_instance.h"
#include "battle/view/battle_hud_widgets.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_slots.h"
#include "battle/view/battle_view_user_references.h"
#include "battle/view/board/battle_card_back.h"
#include "battle/view/board/player_hand.h"
#include "battle/view/effects/damage_hit.h"
#include "battle/view/effects/projectile_battle_effect.h"
#include "core/services/logger.h"
#include "core/services/user_preferences.h"
#include "engine/anim/particle_renderer.h"
#include "engine/assets/asset.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/asset_manager.h"
#include "shell/preload_templates.h"
#include "shell/shared_cache.h"
#include "ui/battle_effect.h"
#include "ui/card_battle_refs.h"
#include "ui/card_content_refs.h"
#include "ui/card_stats_refs.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_screen.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// Used by the free functions below, which have no object to pass to the logger.
constexpr const char* LOG_PREFIX = "BEM";

void replaceAll(std::string& text, const std::string& token, const std::string& by) {
    // The search resumes behind the inserted text, so a replacement that itself contains the token
    // is not replaced again.
    for (std::size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + by.size()))
        text.replace(at, token.size(), by);
}

// "Generic/Hit" becomes "Hit"; a text without a slash comes back unchanged.
std::string afterLastSlash(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The thresholds of a parameter text: a JSON array of whole numbers; none when it is not one.
std::optional<std::vector<long long>> parseThresholds(const std::string& text) {
    // With exceptions switched off, a malformed text gives a discarded value, which is not an
    // array and so ends in the same "none" as any other non-array.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array())
        return std::nullopt;
    std::vector<long long> out;
    for (const auto& v : parsed) {
        // One element that is not a whole number rejects the entire list: [1, 2.5] gives none, not
        // [1]. An empty array is accepted and gives an empty list.
        if (!v.is_number_integer())
            return std::nullopt;
        out.push_back(v.get<long long>());
    }
    return out;
}

// Chooses the threshold for the value: the last number in list order not above it.
std::string formatAbilityValue(const std::string& path, std::optional<int> abilityValue) {
    // All text from the first bracket to the end is taken as the parameters, so anything after the
    // closing bracket makes the parse fail and the path comes back as it was.
    const auto open = path.find('[');
    if (open == std::string::npos)
        return path;
    const std::string parameters = path.substr(open);
    Logger::debug(LOG_PREFIX, "effect parameters '" + parameters + "'");
    const auto thresholds = parseThresholds(parameters);
    if (!thresholds) {
        Logger::error(LOG_PREFIX, "Failed to get ability values from parameters '" + parameters + "'");
        return path;
    }
    // A missing ability value counts as 0, so a list that starts at 1 then finds no candidate.
    const long long value = abilityValue.value_or(0);
    long long candidate = -1;
    // For "Blast[1,3,5]" and the value 4, the candidate becomes 1, then 3, and 5 is too high,
    // which gives "Blast3". There is no early exit and no sorting: [5,1] with the value 6 ends at
    // 1, so lists should be written in rising order.
    for (long long t : *thresholds)
        if (t <= value)
            candidate = t;
    // Since -1 marks "nothing found", a negative threshold can never be chosen. The path is then
    // returned with its brackets still in place.
    if (candidate < 0) {
        Logger::debug(LOG_PREFIX, "Couldn't find any candidate for value {0}", value);
        return path;
    }
    Logger::debug(LOG_PREFIX, "Replacing parameters with value {0}", candidate);
    return path.substr(0, open) + std::to_string(candidate);
}

}  // namespace

// Resolves a path for one concrete play: side tokens first, then folders cut off, then a single
// threshold chosen. A null path gives no value, which playEffect treats as nothing to play.
std::optional<std::string> BattleEffectsManager::formatEffectPath(const std::string* path,
                                                                  bool isPlayer,
                                                                  std::optional<int> abilityValue) {
    if (!path)
        return std::nullopt;
    std::string name = *path;
    replaceAll(name, PLAYER_ENEMY_PATH_TOKEN,
               isPlayer ? PLAYER_PATH_REPLACEMENT : ENEMY_PATH_REPLACEMENT);
    replaceAll(name, PLAYER_ENEMY_PATH_TOKEN_MINUS, isPlayer ? "player" : "enemy");
    // Only the name counts, so the thresholds are looked for after the folders.
    return formatAbilityValue(afterLastSlash(name), abilityValue);
}

// Lists the names a path can stand for, where formatEffectPath settles on one of them. Folders are
// dropped here as well, and a null path gives an empty list.
std::vector<std::string> BattleEffectsManager::getFormattedPaths(const std::string* path,
                                                                 bool isPlayer) {
    std::vector<std::string> out;
    if (!path)
        return out;
    std::string name = afterLastSlash(*path);
    // Without a bracket there is nothing to expand, so the name is the only entry.
    if (name.find('[') == std::string::npos) {
        out.push_back(name);
        return out;
    }
    const std::string side = isPlayer ? PLAYER_PATH_REPLACEMENT : ENEMY_PATH_REPLACEMENT;
    for (const std::string token : {PLAYER_ENEMY_PATH_TOKEN, PLAYER_ENEMY_PATH_TOKEN_MINUS}) {
        if (name.find(token) == std::string::npos)
            continue;
        std::string replaced = name;
        replaceAll(replaced, token, side);
        out.push_back(replaced);
        replaceAll(name, token, "");
    }
    // Each threshold becomes a name of its own: "Blast[1,3,5]" adds "Blast1", "Blast3" and
    // "Blast5". A bracket that does not hold a list of whole numbers adds nothing.
    const auto open = name.find('[');
    if (open != std::string::npos)
        if (const auto thresholds = parseThresholds(name.substr(open)))
            for (long long t : *thresholds)
                out.push_back(name.substr(0, open) + std::to_string(t));
    return out;
}

bool BattleEffectsManager::effectsEnabled() {
    // The hook is optional, so it is tested for being set before it is called. When it answers
    // true it overrules the user's preference.
    const auto& withoutVfx = UiHooks::current().autotestingWithoutVfx;
    if (withoutVfx && withoutVfx())
        return false;
    return UserPreferences::IsVFXEnabled();
}

bool BattleEffectsManager::isPlayerSide(const engine::GameObject* target) const {
    // Without references the answer is false, so the target is then treated as being on the enemy
    // side.
    const BattleViewReferences* r = refs.get();
    return r && r->IsPlayerSlot(target);
}

// --- playing -------------------------------------------------------------------------------------

BattleEffect* BattleEffectsManager::playEffect(const std::string& path, engine::GameObject* target,
                                               engine::GameObject* parent, int layer,
                                               const std::string& ownerId, bool isPlayer,
                                               std::optional<int> abilityValue) {
    // Each step can end the play with null: effects switched off, no name, no effect or no place.
    // Callers must accept null as a normal result, not only as an error.
    if (!effectsEnabled())
        return nullptr;
    const auto name = formatEffectPath(&path, isPlayer, abilityValue);
    if (!name)
        return nullptr;
    // From here on the effect is out of the pool, so each way out must either show it or put it
    // back.
    BattleEffect* effect = getEffect(*name, target, parent, ownerId);
    if (!effect)
        return nullptr;
    // The parent was settled in getEffect; this finds the object whose position the effect takes.
    // The two can differ, for example when an effect belongs to the manager but appears at a
    // widget.
    engine::GameObject* at = resolveLocation(effect->location, target, ownerId);
    if (!at) {
        putEffectInCache(*effect);
        return nullptr;
    }
    // Pooled effects are inactive, so the object is switched on before its layer, speed and
    // particles are set up.
    effect->gameObject().setActive(true);
    if (const auto* canvas = gameObject().getComponentInParent<engine::Canvas>(true))
        effect->changeLayer(canvas->sortingLayerName());
    // An effect on the zoomed card ignores the caller's layer, because it has to appear above the
    // drag panel.
    effect->setupForBattleViewLayer(effect->location == BattleEffectLocation::ZOOMED_OWNER_CARD
                                        ? BattleViewLayer::ABOVE_DRAG_PANEL
                                        : layer);
    // Persistent effects are left out of the speed setting even when their scaling flag is on.
    if (effect->scaleBySpeedSetting && !effect->persistent)
        effect->setupPlaybackSpeed();
    // The position is read once, at the start. The callback is what brings the effect back to the
    // pool, and it captures this manager, which must therefore still exist when the effect ends.
    effect->show(at->transform().position(),
                 [this](MultiParticleEffect& e) { effectFinishedPlaying(e); });
    return effect;
}

BattleEffect* BattleEffectsManager::getEffect(const std::string& name, engine::GameObject* target,
                                              engine::GameObject* parent,
                                              const std::string& ownerId) {
    // The fallback parent, used when getRealParent has no opinion about the effect's location.
    engine::GameObject* base = parent ? parent : &gameObject();
    auto& idle = cachedEffects[name];
    // Idle effects are taken from the front and put back at the end, so the longest unused one
    // goes first. References whose object is gone are dropped on the way, and an emptied list
    // falls through to creation.
    while (!idle.empty()) {
        BattleEffect* effect = idle.front().get();
        idle.pop_front();
        if (!effect)
            continue;
        engine::GameObject* real = getRealParent(*effect, target, ownerId);
        reparent(*effect, real ? *real : *base);
        // A reused effect may carry the offset and scale of its last play or parent, so both are
        // reset after it has moved.
        effect->transform().setLocalPosition({});
        effect->transform().setLocalScale(engine::Vector3::one());
        return effect;
    }
    BattleEffect* effect = createEffect(name, base);
    if (!effect)
        return nullptr;
    // This list covers effects both idle and playing; the count, the description and the final
    // move to the shared cache all work from it.
    allEffects.emplace_back(effect);
    engine::GameObject* real = getRealParent(*effect, target, ownerId);
    // A new object already sits under the base parent, so it moves only when the location asks for
    // another one.
    if (real && real != base) {
        reparent(*effect, *real);
        effect->transform().setLocalPosition({});
        effect->transform().setLocalScale(engine::Vector3::one());
    }
    // putEffectInCache files the effect under this name. It has to equal the name used for the
    // lookup above, or the effect would never be found for reuse.
    effect->effectPath = name;
    return effect;
}

BattleEffect* BattleEffectsManager::createEffect(const std::string& name,
                                                 engine::GameObject* parent) {
    try {
        // Names resolved once are remembered, which saves the asset lookup for later instances of
        // the same effect.
        auto found = effectTemplates.find(name);
        if (found == effectTemplates.end()) {
            const std::string key = BattleEffect::getPathForBundles(name);
            std::string templateName;
            // What the preloader loaded; asking for anything else would load it.
            const AssetManager::Entry loaded = AssetManager::find(key);
            if (auto asset = loaded && loaded->loaded
                                 ? std::dynamic_pointer_cast<engine::TemplateAsset>(loaded->asset)
                                 : nullptr)
                templateName = asset->templateName();
            else if (gameObject().engine().hasTemplate(key))
                templateName = key;
            // A failed lookup is not stored, so the same name is tried again next time and
            // succeeds if its asset has been loaded by then.
            if (templateName.empty()) {
                Logger::warn(*this, "Could not find effect at path '{0}'", name);
                return nullptr;
            }
            // Stored before instantiation, so the template name is kept even if creating this
            // instance fails.
            found = effectTemplates.emplace(name, templateName).first;
        }
        engine::GameObject* object = gameObject().engine().instantiate(found->second, parent);
        BattleEffect* effect = object ? object->getComponent<BattleEffect>() : nullptr;
        // A template without a BattleEffect on its root cannot be played, so the instance just
        // made is destroyed and not left behind under the parent.
        if (!effect) {
            if (object)
                gameObject().engine().destroy(object);
            Logger::warn(*this, "Could not find effect at path '{0}'", name);
            return nullptr;
        }
        // Projectiles hold a pointer back to the manager. An effect made elsewhere gets it in
        // adoptEffect, so both places must stay in step.
        if (auto* projectile = dynamic_cast<ProjectileBattleEffect*>(effect))
            projectile->manager = this;
        return effect;
    } catch (const std::exception& e) {
        Logger::error(*this, "Exception when trying to load effect at path '{0}'", e, name);
        return nullptr;
    }
}

// Brings a ready-made instance into the pool, giving it the same bookkeeping that getEffect and
// createEffect give to new ones.
void BattleEffectsManager::adoptEffect(BattleEffect& effect, const std::string& name) {
    allEffects.emplace_back(&effect);
    // Has to come before putEffectInCache, which reads this name to choose the list.
    effect.effectPath = name;
    if (auto* projectile = dynamic_cast<ProjectileBattleEffect*>(&effect))
        projectile->manager = this;
    putEffectInCache(effect);
    // The scale is set after the move to the manager's object, so it is relative to the new
    // parent.
    effect.transform().setLocalScale(engine::Vector3::one());
}

// Takes over what the preloader prepared and returns how many instances joined the pool; without a
// preloader that is 0.
std::size_t BattleEffectsManager::getPreloadedEffects() {
    PreloadTemplates* preloader = PreloadTemplates::instance();
    if (!preloader)
        return 0;
    std::size_t adopted = 0;
    for (PreloadTemplateItem& item : preloader->pullTemplates(SharedCacheType::BATTLE_VFX)) {
        // Filling the template map here lets createEffect skip its own lookup for this name once
        // the ready instances are used up.
        if (item.templ)
            effectTemplates[item.path] = item.templ->templateName();
        // An item may bring several instances. Those whose object is gone, or that have no
        // BattleEffect on it, are passed over and not counted.
        for (const auto& ref : item.instances)
            if (engine::GameObject* object = ref.get())
                if (auto* effect = object->getComponent<BattleEffect>()) {
                    adoptEffect(*effect, item.path);
                    ++adopted;
                }
    }
    return adopted;
}

// Picks the object an effect should hang under. Null means "use the parent the caller gave", so it
// is not an error; resolveLocation answers the separate question of where the effect appears.
engine::GameObject* BattleEffectsManager::getRealParent(BattleEffect& effect,
                                                        engine::GameObject* target,
                                                        const std::string& ownerId) {
    if (!target)
        return nullptr;
    const BattleViewReferences* r = refs.get();
    switch (effect.location) {
        case BattleEffectLocation::CARD:
            return nullptr;
        case BattleEffectLocation::CARD_ATTACK_ICON:
        // Both icon locations hang the effect on the card's effects parent, although
        // resolveLocation places it at the icon itself.
        case BattleEffectLocation::CARD_MANA_ICON: {
            auto* view = target->getComponentInChildren<CardBattleRefs>(true);
            return view ? view->effectsParent.get() : nullptr;
        }
        // The anchor moves with the next cast. A copy of its position and scale holds the effect
        // where this cast happened, even if the anchor moves while it plays.
        case BattleEffectLocation::LAST_CAST_POSITION: {
            engine::GameObject* anchor = getLocationReference(effect.location);
            if (!anchor)
                return nullptr;
            engine::GameObject* copy = gameObject().engine().createObject(
                anchor->name() + " (temporary)", &gameObject());
            copy->transform().setPosition(anchor->transform().position());
            copy->transform().setLocalScale(anchor->transform().localScale());
            // The effect remembers the copy so that putEffectInCache can destroy it; without this
            // link one object would be left behind for each play.
            effect.temporaryParent = copy;
            return copy;
        }
        // An empty owner id or an owner without a card view gives null, and the effect stays under
        // the caller's parent.
        case BattleEffectLocation::ZOOMED_OWNER_CARD: {
            CardBattleRefs* view = ownerId.empty() || !r || !r->cards
                                       ? nullptr
                                       : r->cards->GetCardViewByInstanceId(ownerId);
            return view ? view->effectsParent.get() : nullptr;
        }
        default:
            return &gameObject();
    }
}

// Finds the object whose position stands for a location. Most cases fall back to the target when
// their widget or row is missing, so the effect still appears near the action.
engine::GameObject* BattleEffectsManager::resolveLocation(BattleEffectLocation location,
                                                          engine::GameObject* target,
                                                          const std::string& ownerId) const {
    const BattleViewReferences* r = refs.get();
    // The side is judged from the target, not from the owner. A location named for the enemy is
    // therefore relative: with a target on the enemy side, ENEMY_FIELD_MANA_ICON leads to the
    // player's mana icon.
    const bool playerSide = isPlayerSide(target);
    auto orTarget = [target](engine::GameObject* found) { return found ? found : target; };
    // Both helpers tolerate missing references and then give null, which orTarget turns into the
    // target.
    auto widget = [&](BattleWidget w, bool side) {
        return r ? r->getBattleWidgetRectTransform(w, side) : nullptr;
    };
    auto side = [&](bool isPlayer) { return r ? r->getUserRefs(isPlayer) : nullptr; };
    switch (location) {
        case BattleEffectLocation::CARD:
            return target;
        case BattleEffectLocation::CARD_ATTACK_ICON: {
            auto* view = target ? target->getComponentInChildren<CardBattleRefs>(true) : nullptr;
            auto* stats = view ? view->statsRefs.get() : nullptr;
            return orTarget(stats && stats->attackIcon ? &stats->attackIcon->gameObject() : nullptr);
        }
        case BattleEffectLocation::CARD_MANA_ICON: {
            auto* view = target ? target->getComponentInChildren<CardBattleRefs>(true) : nullptr;
            auto* top = view ? view->topRefs.get() : nullptr;
            return orTarget(top && top->manaCost ? &top->manaCost->gameObject() : nullptr);
        }
        case BattleEffectLocation::FIELD_BLOOD_ICON:
            return orTarget(widget(BattleWidget::BLOOD_ICON, playerSide));
        case BattleEffectLocation::CARD_PILE:
            return orTarget(widget(BattleWidget::CARD_PILE, playerSide));
        case BattleEffectLocation::FIELD_MANA_ICON:
            return orTarget(widget(BattleWidget::MANA_ICON, playerSide));
        case BattleEffectLocation::ENEMY_FIELD_MANA_ICON:
            return orTarget(widget(BattleWidget::MANA_ICON, !playerSide));
        case BattleEffectLocation::BLOOD_ABILITY_ICON: {
            BattleBloodAbility* w = r ? r->GetEquipmentWidget(ownerId) : nullptr;
            return orTarget(w ? &w->gameObject() : nullptr);
        }
        case BattleEffectLocation::ENEMY_CHAMPION:
            return orTarget(r ? r->getEnemyChampion(target) : nullptr);
        case BattleEffectLocation::BATTLEFIELD_CENTER:
            // The manager's own object marks the centre. The cast is needed because this method is
            // const while callers expect an object they can change.
            return const_cast<engine::GameObject*>(&gameObject());
        case BattleEffectLocation::FRIENDLY_CHAMPION:
            return orTarget(r ? r->getFriendlyChampion(target) : nullptr);
        // The centre is the parent of the first hand slot, so an empty slot list falls back to the
        // target.
        case BattleEffectLocation::HAND_CENTER: {
            BattleViewUserReferences* s = side(playerSide);
            BattleDropZone* first = s && !s->handSlots.empty() ? s->handSlots.front().get() : nullptr;
            return orTarget(first ? first->gameObject().parent() : nullptr);
        }
        case BattleEffectLocation::FIELD_SLOTS_CENTER:
            // No fallback to the target here: without this anchor the result is null, and
            // playEffect puts the effect back unplayed.
            return r ? r->fieldSlotsCenter.get() : nullptr;
        case BattleEffectLocation::USER_SLOT_ROW_CENTER:
            return orTarget(r ? r->getSlotsRow(target, false) : nullptr);
        case BattleEffectLocation::ENEMY_SLOT_ROW_CENTER:
            return orTarget(r ? r->getSlotsRow(target, true) : nullptr);
        // These anchors have no fallback either, since the target would be the wrong place for
        // something that happened elsewhere.
        case BattleEffectLocation::LAST_CAST_POSITION:
        case BattleEffectLocation::LAST_KILLED:
            return getLocationReference(location);
        case BattleEffectLocation::ZOOMED_OWNER_CARD: {
            CardBattleRefs* view = ownerId.empty() || !r || !r->cards
                                       ? nullptr
                                       : r->cards->GetCardViewByInstanceId(ownerId);
            return orTarget(view ? view->effectsParent.get() : nullptr);
        }
    }
    // Reached only by a value that matches none of the cases above.
    return target;
}

void BattleEffectsManager::reparent(BattleEffect& effect, engine::GameObject& parent) {
    // Nothing is done when the parent is already right, so an effect that stays in place is not
    // detached and attached again.
    if (effect.gameObject().parent() != &parent)
        effect.gameObject().setParent(&parent, false);
}

// The counterpart of getEffect, used when an effect ends, when no place was found for it and when
// a preloaded one is adopted.
void BattleEffectsManager::putEffectInCache(BattleEffect& effect) {
    // The effect moves out first, so it is no longer a child of the temporary parent when that
    // object is destroyed below.
    reparent(effect, gameObject());
    if (engine::GameObject* temporary = effect.temporaryParent.get())
        gameObject().engine().destroy(temporary);
    effect.temporaryParent.reset();
    // Being inactive is what marks an effect as idle; playingCount relies on it.
    effect.gameObject().setActive(false);
    cachedEffects[effect.effectPath].emplace_back(&effect);
}

void BattleEffectsManager::effectFinishedPlaying(MultiParticleEffect& effect) {
    // The callback hands over the base type, so the cast recovers the effect; anything else is
    // ignored.
    if (auto* battle = dynamic_cast<BattleEffect*>(&effect))
        putEffectInCache(*battle);
}

std::size_t BattleEffectsManager::playingCount() const {
    std::size_t n = 0;
    // Looks at the effect's own switch only, so one under a hidden parent still counts here, while
    // describePlaying leaves it out.
    for (const auto& ref : allEffects)
        if (const BattleEffect* e = ref.get(); e && e->gameObject().activeSelf())
            ++n;
    return n;
}

std::string BattleEffectsManager::describePlaying() const {
    std::string out = "[effects]\n";
    for (const auto& ref : allEffects) {
        const BattleEffect* e = ref.get();
        if (!e || !e->gameObject().activeInHierarchy())
            continue;
        // Starts from the view layer; each live renderer then overwrites it, so the number shown
        // is the sorting order of the last one, or the layer if there is none.
        int order = e->viewLayer();
        for (const auto& r : e->renderers)
            if (r)
                order = r->sortingOrder;
        const engine::Vector3 p = e->transform().position();
        char line[160];
        // The name is added outside the fixed buffer, so a long one is not cut. A line reads like
        // "Hit order=12 at=(40,-8)", with " waiting" added before playback begins.
        std::snprintf(line, sizeof line, " order=%d at=(%.0f,%.0f)%s\n", order, p.x, p.y,
                      e->waitingToPlay ? " waiting" : "");
        out += e->effectPath + line;
    }
    return out;
}

void BattleEffectsManager::addPauseActionFor(BattleFlowContext* controller,
                                             const BattleEffect* effect, bool insertPause) {
    // A null effect queues nothing, so with effects switched off the battle does not stop for
    // pictures that are not there.
    if (!effect || effect->pause <= 0)
        return;
    queueEffectPause(controller, effect->pause, insertPause);
}

// Turns a shown projectile into a flight from source to target. The effect's two locations are
// resolved separately, the first against the source and the second against the target.
void BattleEffectsManager::applyTargetedEffectMovement(ProjectileBattleEffect& effect,
                                                       engine::GameObject* source,
                                                       engine::GameObject* target,
                                                       BattleFlowContext* controller,
                                                       bool addWaitForVFX,
                                                       const std::string& ownerId) {
    engine::GameObject* start = resolveLocation(effect.location, source, ownerId);
    engine::GameObject* end = resolveLocation(effect.targetLocation, target, ownerId);
    if (!start)
        start = source;
    // A direction needs both ends, so turning is skipped when either is missing.
    if (effect.pointToTarget && start && end)
        effect.pointTowards(start->transform().position(), end->transform().position());
    // Without a start the flight begins at the zero position, and the end may be null here. The
    // wait is queued only after the movement is set up.
    effect.setupMovement(controller, start ? start->transform().position() : engine::Vector3{},
                         end, ownerId);
    if (addWaitForVFX)
        queueWaitForTargetedVFX(controller, effect);
}

// --- the play operations -------------------------------------------------------------------------

#define QM_PLAY_GUARD(path, body)                                               \
    try {                                                                       \
        body                                                                    \
    } catch (const std::exception& e) {                                         \
        Logger::error(*this, "Error trying to play effect {0}", e, path);       \
        return nullptr;                                                         \
    }

BattleEffect* BattleEffectsManager::playEffectAtPosition(BattleFlowContext* controller,
                                                         const std::string& path,
                                                         engine::GameObject* target,
                                                         bool insertPause, int layer,
                                                         const std::string& ownerId) {
    // The guard turns an exception into a log entry and null, so a broken effect does not
    // interrupt the battle flow. A return inside the body leaves the whole method.
    QM_PLAY_GUARD(path, {
        if (!target) {
            Logger::warn(*this, "Failed to show effect, targetTransform is null");
            return nullptr;
        }
        BattleEffect* effect = playEffect(path, target, &gameObject(), layer, ownerId, true, {});
        addPauseActionFor(controller, effect, insertPause);
        return effect;
    })
}

// The variant with a source. Only a projectile uses the source, to fly from it; no wait for the
// flight is queued, just the effect's own pause, and that is always inserted.
BattleEffect* BattleEffectsManager::playEffectAtPosition(BattleFlowContext* controller,
                                                         const std::string& path,
                                                         engine::GameObject* target,
                                                         engine::GameObject* source, int layer) {
    QM_PLAY_GUARD(path, {
        if (!target) {
            Logger::warn(*this, "Failed to show effect, targetTransform is null");
            return nullptr;
        }
        BattleEffect* effect = playEffect(path, target, &gameObject(), layer, {}, true, {});
        if (auto* projectile = dynamic_cast<ProjectileBattleEffect*>(effect); projectile && source)
            applyTargetedEffectMovement(*projectile, source, target, controller, false, {});
        addPauseActionFor(controller, effect, true);
        return effect;
    })
}

// The card is the target that locations are resolved against, while its effects parent is the
// fallback parent. The scale is set to one again after the start, so the effect follows the card's
// size.
BattleEffect* BattleEffectsManager::playEffectInCard(BattleFlowContext* controller,
                                                     const std::string& path, CardBattleRefs* view,
                                                     int layer) {
    QM_PLAY_GUARD(path, {
        engine::GameObject* parent = view ? view->effectsParent.get() : nullptr;
        if (!parent) {
            Logger::warn(*this, "Failed to show effect, targetTransform is null");
            return nullptr;
        }
        BattleEffect* effect = playEffect(path, &view->gameObject(), parent, layer, {}, true, {});
        if (effect)
            effect->transform().setLocalScale(engine::Vector3::one());
        addPauseActionFor(controller, effect, true);
        return effect;
    })
}

// The source slot's side fills the side tokens of the path. Rotation follows the source for a
// projectile, which flies away from its owner, and the target for other effects. With
// onlyPauseForLast, a group of three effects that pause for 0.2 seconds queues 0.2 in total, not
// 0.6, because only the call marked as last adds it.
BattleEffect* BattleEffectsManager::playEffectInSlot(BattleFlowContext* controller,
                                                     const std::string& path,
                                                     const std::string& ownerId,
                                                     const CardSlot* source,
                                                     const CardSlot* target,
                                                     std::optional<int> abilityValue,
                                                     bool insertPause, int layer,
                                                     bool isLastFromGroup) {
    QM_PLAY_GUARD(path, {
        if (!target) {
            Logger::warn(*this, "Failed to show effect, slot is null");
            return nullptr;
        }
        const BattleViewReferences* r = refs.get();
        const BattleViewSlots* slots = r ? r->slots.get() : nullptr;
        auto slotObject = [&](const CardSlot& slot) -> engine::GameObject* {
            // Shared by target and source. A missing target object ends the play, whereas a
            // missing source object only leaves a projectile without its flight.
            engine::GameObject* at = slots ? slots->getSlotTransform(slot) : nullptr;
            if (!at)
                Logger::warn(*this, "Failed to show effect, could not find slot {0}",
                             slot.card ? slot.card->id : std::string("(empty)"));
            return at;
        };
        engine::GameObject* targetObject = slotObject(*target);
        if (!targetObject)
            return nullptr;
        const GameInstance* game = r && r->battleScreen ? r->battleScreen->gameInstance.get() : nullptr;
        auto playerSlot = [&](const CardSlot* slot) {
            // An absent slot or game counts as the player's side, so an effect without a source
            // uses the player's variant.
            return slot && game ? game->isPlayerSlot(*slot) : true;
        };
        engine::GameObject* parent = targetObject->parent() ? targetObject->parent() : &gameObject();
        BattleEffect* effect = playEffect(path, targetObject, parent, layer, ownerId,
                                          playerSlot(source), abilityValue);
        if (!effect)
            return nullptr;
        auto* projectile = dynamic_cast<ProjectileBattleEffect*>(effect);
        if (effect->rotateForEnemy)
            effect->setRotated(playerSlot(projectile ? source : target), false);
        if (projectile)
            if (engine::GameObject* sourceObject = source ? slotObject(*source) : nullptr)
                applyTargetedEffectMovement(*projectile, sourceObject, targetObject, controller,
                                            true, ownerId);
        if (isLastFromGroup || !effect->onlyPauseForLast)
            addPauseActionFor(controller, effect, insertPause);
        return effect;
    })
}

// The given object serves as both target and parent. The last argument decides which side's text
// replaces the tokens in the path.
BattleEffect* BattleEffectsManager::playEffectInTransform(BattleFlowContext* controller,
                                                          const std::string& path,
                                                          engine::GameObject* parent, int layer,
                                                          bool usePlayerTemplate) {
    QM_PLAY_GUARD(path, {
        if (!parent) {
            Logger::warn(*this, "Failed to show effect, targetTransform is null");
            return nullptr;
        }
        BattleEffect* effect = playEffect(path, parent, parent, layer, {}, usePlayerTemplate, {});
        addPauseActionFor(controller, effect, true);
        return effect;
    })
}

// Takes no flow controller and queues no pause, so the battle runs on while the icon effect plays.
BattleEffect* BattleEffectsManager::playIconEffect(const std::string& path,
                                                   engine::GameObject* icon, int layer) {
    QM_PLAY_GUARD(path, {
        if (!icon) {
            Logger::warn(*this, "Failed to show effect, targetTransform is null");
            return nullptr;
        }
        return playEffect(path, icon, icon, layer, {}, true, {});
    })
}

#undef QM_PLAY_GUARD

BattleEffect* BattleEffectsManager::playStatusEffect(BattleFlowContext*, const StatusEffect& record,
                                                     CardBattleRefs& view, int layer) {
    // A status without an animation of its own shows its template's look.
    const std::string path = record.statusAnimation.empty()
                                 ? "Status/" + std::string(enumName(record.templateName))
                                 : record.statusAnimation;
    engine::GameObject* parent = view.effectsParent.get();
    // With no place on the card to hang the effect, the status simply goes without a picture.
    if (path.empty() || !parent)
        return nullptr;
    BattleEffect* effect = playEffect(path, parent, parent, layer, {}, true, {});
    if (!effect)
        return nullptr;
    // The effect carries its status record, so an effect found on a card can be traced to the
    // status it shows.
    effect->statusEffect = record;
    if (effect->rotateForEnemy)
        effect->setRotated(record.isPlayer, false);
    return effect;
}

// --- anchors, hits, leaving ----------------------------------------------------------------------

engine::GameObject* BattleEffectsManager::getLocationReference(BattleEffectLocation location) const {
    // The first live reference with this location wins, so a second one for the same location has
    // no influence.
    for (const auto& ref : locationReferences)
        if (const BattleEffectLocationReference* l = ref.get(); l && l->location == location)
            return &l->gameObject();
    Logger::warn(*this, "Could not find location reference for {0}", enumName(location));
    return nullptr;
}

// Moves the anchor for effects started from now on. One already playing at the last cast position
// hangs under its own copy and stays where it is.
void BattleEffectsManager::updateLocationReference(BattleEffectLocation location,
                                                   engine::Vector3 position,
                                                   engine::Vector3 localScale) {
    if (engine::GameObject* anchor = getLocationReference(location)) {
        anchor->transform().setPosition(position);
        anchor->transform().setLocalScale(localScale);
    }
}

void BattleEffectsManager::showDamageHit(int damage, const CardSlot& slot) {
    // Zero or negative damage shows no number.
    if (damage <= 0)
        return;
    // Only the test hook is asked here, not the user's effects preference, so damage numbers still
    // appear when a player has turned the visual effects off.
    const auto& withoutVfx = UiHooks::current().autotestingWithoutVfx;
    if (withoutVfx && withoutVfx())
        return;
    const BattleViewReferences* r = refs.get();
    engine::GameObject* at = r && r->slots ? r->slots->getSlotTransform(slot) : nullptr;
    if (!at) {
        Logger::warn(*this, "Failed to show effect, could not find slot {0}",
                     slot.card ? slot.card->id : std::string("(empty)"));
        return;
    }
    // Numbers have their own cache, separate from the effects pool, and hang under the manager
    // when no special parent is set.
    DamageHit* hit = damageHitCache.pull<DamageHit>(damageHitsParent ? damageHitsParent.get()
                                                                     : &gameObject());
    if (!hit)
        return;
    hit->transform().setLocalScale(engine::Vector3::one() * DAMAGE_HIT_SCALE);
    // The number goes back to its cache when it reports its end, so the callback must run for it
    // to be reused.
    hit->hit(damage, at->transform().position(),
             [this](DamageHit& done) { damageHitCache.cache(&done.gameObject()); });
}

// Lends out a discard animation. If none can be had, onFinish runs at once, so a caller waiting
// for the end is not left hanging; otherwise it is up to the caller to pass it on.
BattleCardDiscard* BattleEffectsManager::takeDiscard(const std::function<void()>& onFinish) {
    const BattleViewReferences* r = refs.get();
    // The drag panel is the preferred parent; the manager's object stands in when it is missing.
    engine::GameObject* panel = r && r->DragPanel ? r->DragPanel.get() : &gameObject();
    BattleCardDiscard* discard = cardDiscardCache.pull<BattleCardDiscard>(panel);
    if (!discard) {
        Logger::warn(*this, "Could not create a card discard; the card is left as it is");
        if (onFinish)
            onFinish();
        return nullptr;
    }
    discard->effects = this;
    if (BattleEffect* fx = discard->discardFX.get())
        fx->setupForBattleViewLayer(BattleViewLayer::DRAG_PANEL);
    return discard;
}

// Builds the end callback for a borrowed animation. The object returns to the cache before
// onFinish runs, so a further discard started from there can already use it.
BattleCardDiscard::Callback BattleEffectsManager::giveBack(std::function<void()> onFinish) {
    return [this, onFinish = std::move(onFinish)](BattleCardDiscard& done) {
        cardDiscardCache.cache(&done.gameObject());
        if (onFinish)
            onFinish();
    };
}

void BattleEffectsManager::discardCard(CardBattleRefs& view, std::shared_ptr<CardInstance> card,
                                       std::shared_ptr<AbilityInstance> ability) {
    // Taken before the card is touched: if there is no animation, the card keeps its layer and
    // place.
    BattleCardDiscard* discard = takeDiscard();
    if (!discard)
        return;
    view.updateBattleViewLayer(BattleViewLayer::DRAG_PANEL);
    discard->discardFromHand(BattleScreen::find(), std::move(card), std::move(ability),
                             &view.gameObject(), false, giveBack({}));
}

void BattleEffectsManager::discardCardBack(BattleCardBack& cardBack,
                                           std::shared_ptr<CardInstance> card,
                                           std::shared_ptr<AbilityInstance> ability) {
    BattleCardDiscard* discard = takeDiscard();
    if (!discard)
        return;
    // The card back is told about the discard before the animation takes over its object. The true
    // flag below is what sets this call apart from that for an open card.
    cardBack.discardFromHand();
    discard->discardFromHand(BattleScreen::find(), std::move(card), std::move(ability),
                             &cardBack.gameObject(), true, giveBack({}));
}

void BattleEffectsManager::discardImmediate(engine::GameObject& object,
                                            std::shared_ptr<CardInstance> card,
                                            std::shared_ptr<AbilityInstance> ability,
                                            std::function<void()> onFinish) {
    // Gets onFinish without giving it up, because the same function is still needed for giveBack
    // below. Only one of the two paths runs it.
    BattleCardDiscard* discard = takeDiscard(onFinish);
    if (!discard)
        return;
    // Read before the calls below, which move the card pointer away. A null card counts as not
    // banished and takes the ordinary discard.
    const bool banished = card && card->banished;
    if (banished)
        discard->banish(BattleScreen::find(), std::move(card), std::move(ability), &object,
                        giveBack(std::move(onFinish)));
    else
        discard->discardImmediate(BattleScreen::find(), std::move(card), std::move(ability),
                                  &object, giveBack(std::move(onFinish)));
}

void BattleEffectsManager::fakeDiscardCard(engine::GameObject& object,
                                           std::shared_ptr<CardInstance> card,
                                           std::shared_ptr<AbilityInstance> ability,
                                           std::function<void()> onFinish) {
    BattleCardDiscard* discard = takeDiscard(onFinish);
    if (!discard)
        return;
    // An object without a card view skips the layer change but is still animated.
    if (auto* view = object.getComponent<CardBattleRefs>())
        view->updateBattleViewLayer(BattleViewLayer::DRAG_PANEL);
    // The player's hand hears of the fake discard before the animation starts. Each link may be
    // missing, and then the step is left out.
    if (const BattleViewReferences* r = refs.get())
        if (const BattleViewUserReferences* player = r->player.get())
            if (PlayerHand* hand = player->playerHand.get())
                hand->willFakeDiscard(&object);
    discard->discardFake(BattleScreen::find(), std::move(card), std::move(ability), &object,
                         giveBack(std::move(onFinish)));
}

// A shortcut for callers outside the battle flow: it passes no controller on.
BattleEffect* BattleEffectsManager::playEffectInCard(const std::string& path, CardBattleRefs& card,
                                                     int layer) {
    return playEffectInCard(nullptr, path, &card, layer);
}

BattleEffect* BattleEffectsManager::playEffectInTransform(const std::string& path,
                                                          engine::GameObject& parent, int layer) {
    // The true selects the player's side for any side token in the path.
    return playEffectInTransform(nullptr, path, &parent, layer, true);
}

void BattleEffectsManager::moveAllVFXToSharedCache() {
    Logger::debug(*this, "Moving all vfx to shared cache");
    // Idle and playing effects are handed over alike. The list itself is not cleared, so its
    // entries go on referring to the objects after the move.
    for (const auto& ref : allEffects) {
        BattleEffect* effect = ref.get();
        if (!effect) {
            Logger::warn(*this, "moveAllVFXToSharedCache null object");
            continue;
        }
        // Effects without a shared-cache item end with the screen.
        if (auto* item = effect->gameObject().getComponent<SharedCacheItem>())
            if (SharedCache* cache = SharedCache::instance())
                cache->putInCache(item);
    }
}

}  // namespace qm
