/*
 * Holds a table of effect descriptions and turns each into a template that the engine can
 * instantiate by key. The table is built once; registration walks it and hands the engine a
 * builder for each key that has no template yet. A builder runs only when an object is
 * instantiated: it adds the effect component that fits the description, copies the timing and
 * flags, hangs a particle child below the root and lets the effect pick up its particles. Adding
 * an effect therefore usually means adding one row.
 */
#include "battle/view/effects/battle_effect_templates.h"

#include <string_view>

#include "battle/view/effects/battle_effect_realm_recolor.h"
#include "battle/view/effects/projectile_battle_effect.h"
#include "battle/view/effects/reach_attack_battle_effect.h"
#include "core/content/ability.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui/battle_effect.h"
#include "engine/ui/canvas_group.h"
#include "ui/value_lerp.h"

namespace qm {

namespace {

std::vector<BattleEffectTemplateSpec> makeSpecs() {
    std::vector<BattleEffectTemplateSpec> specs = {
        {.name = "CardResize_FX", .lifetime = 0.5f},
        {.name = "CardResize_LegendaryFX", .lifetime = 0.8f, .realmRecolor = true},
        {.name = "Generic/GainMana", .lifetime = 0.5f, .pause = 0.1f},
        {.name = "Generic/SpendMana", .lifetime = 0.5f, .pause = 0.1f},
        {.name = "Generic/GainBlood", .lifetime = 0.5f, .pause = 0.1f},
        {.name = "Generic/SpendBlood", .lifetime = 0.5f, .pause = 0.1f},
        {.name = "Generic/BuffDamage", .lifetime = 0.6f, .pause = 0.2f, .onlyPauseForLast = true},
        {.name = "Generic/HealthUpgrade", .lifetime = 0.6f, .pause = 0.2f, .onlyPauseForLast = true},
        {.name = "Generic/Upkeep_Projectile", .lifetime = 0.5f, .pause = 0.1f, .projectile = true},
        {.name = "Generic/Hit", .lifetime = 0.4f, .pause = 0.15f, .randomDelayMax = 0.1f},
        {.name = "generic_gain_strength", .lifetime = 0.6f, .pause = 0.2f, .onlyPauseForLast = true},
        {.name = "generic_shield_upgrade", .lifetime = 0.6f, .pause = 0.2f, .onlyPauseForLast = true},
        {.name = "Generic/cardPlay_Appear", .lifetime = 0.5f},
        {.name = "Generic/cardPlay_Vanish", .lifetime = 0.5f},
        {.name = "VoidFX_Damage_Projectile", .lifetime = 0.5f, .pause = 0.1f, .projectile = true},
        {.name = "VoidFX_WithDeck_Projectile", .lifetime = 0.5f, .pause = 0.1f, .projectile = true},
        {.name = "VoidFX_WithDeck_DeckSource", .lifetime = 0.5f},
        // What the battle preloader adds for trample, upkeep, banish and consume abilities.
        {.name = "Abilities/Trample_Attack", .lifetime = 0.4f, .pause = 0.1f},
        {.name = "Abilities/Trample_Impact", .lifetime = 0.4f, .pause = 0.1f},
        {.name = "Upkeep_Icon", .lifetime = 0.5f},
        {.name = "Upkeep_Source", .lifetime = 0.5f},
        {.name = "Upkeep_Target", .lifetime = 0.5f},
        {.name = "BanishFromPlay_FX", .lifetime = 0.5f},
        {.name = "allies_Consume_Highlight", .lifetime = 0.5f},
        // The sample abilities' effects: a side-named bolt with its impact, and strength tiers.
        {.name = "Ability/Bolt_Player", .lifetime = 0.5f, .pause = 0.2f, .projectile = true,
         .rotateForEnemy = true},
        {.name = "Ability/Bolt_Enemy", .lifetime = 0.5f, .pause = 0.2f, .projectile = true,
         .rotateForEnemy = true},
        {.name = "Ability/Bolt_Impact", .lifetime = 0.4f, .pause = 0.1f},
        {.name = "Ability/Heal_Player", .lifetime = 0.6f, .pause = 0.2f, .onlyPauseForLast = true},
        {.name = "Ability/Heal_Enemy", .lifetime = 0.6f, .pause = 0.2f, .onlyPauseForLast = true},
        {.name = "Ability/Blast1", .lifetime = 0.4f, .pause = 0.15f},
        {.name = "Ability/Blast3", .lifetime = 0.6f, .pause = 0.25f},
        {.name = "Ability/Blast5", .lifetime = 0.8f, .pause = 0.35f},
        {.name = "Ability/ReachSweep", .lifetime = 0.5f, .reach = true},
        {.name = "Ability/ReachSweep_Main", .lifetime = 0.4f, .pause = 0.1f},
        {.name = "Ability/ReachSweep_Left", .lifetime = 0.4f},
        {.name = "Ability/ReachSweep_Right", .lifetime = 0.4f},
    };
    // The first entry is empty and yields the bare name "realmDissolve_"; the others yield names
    // such as "realmDissolve_Chaos". Unlike the recolour table, this list also has a "Neutral"
    // entry.
    for (std::string_view realm : {"", "Chaos", "Light", "Myth", "Nature", "Order", "Shadow",
                                   "Neutral"})
        specs.push_back({.name = "realmDissolve_" + std::string(realm), .lifetime = 0.5f});
    // One looping entry for each value of the enum, so a new ability template name gets its
    // placeholder without a change here. The text has the same form as the path playStatusEffect
    // makes for a status that has no animation.
    for (const auto& entry : enumEntries<AbilityTemplateName>())
        specs.push_back({.name = "Status/" + std::string(entry.name), .lifetime = 1.f,
                         .persistent = true});
    return specs;
}

// The order matters: the effect component comes first, then the particle child, then
// initParticles, and last the recolour component, which reads the list of particles held by the
// effect.
void build(engine::GameObject& root, const BattleEffectTemplateSpec& spec) {
    engine::Engine& e = root.engine();
    BattleEffect* effect = nullptr;
    // A root gets exactly one effect component. The projectile flag is tested first, so it wins if
    // a row sets both projectile and reach.
    if (spec.projectile) {
        effect = root.addComponent<ProjectileBattleEffect>();
    } else if (spec.reach) {
        auto* reach = root.addComponent<ReachAttackBattleEffect>();
        // The parts are separate effects found by name: "Ability/ReachSweep" refers to
        // "Ability/ReachSweep_Main", "_Left" and "_Right", which need rows of their own in the
        // table.
        reach->mainTargetEffect = spec.name + "_Main";
        reach->leftTargetEffect = spec.name + "_Left";
        reach->rightTargetEffect = spec.name + "_Right";
        effect = reach;
    } else {
        effect = root.addComponent<BattleEffect>();
    }
    effect->pause = spec.pause;
    effect->persistent = spec.persistent;
    effect->onlyPauseForLast = spec.onlyPauseForLast;
    effect->rotateForEnemy = spec.rotateForEnemy;
    effect->randomDelayMax = spec.randomDelayMax;
    // For a projectile the lifetime is also its flight time, so a row with 0.5 flies for half a
    // second.
    if (auto* projectile = dynamic_cast<ProjectileBattleEffect*>(effect)) {
        projectile->duration = spec.lifetime;
        projectile->positionLerp = root.addComponent<PositionLerp>();
        // The impact is chosen by a piece of the name: "Ability/Bolt_Player" contains "Bolt" and
        // gets the bolt impact, while "VoidFX_Damage_Projectile" does not.
        projectile->impactEffect = spec.name.find("Bolt") != std::string::npos
                                       ? "Ability/Bolt_Impact"
                                       : std::string();
    }
    engine::GameObject* child = e.createObject("Particles", &root);
    auto* ps = child->addComponent<engine::anim::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = spec.persistent;
    // Emission and particle life each take half of the lifetime, so the last particle fades as the
    // lifetime ends. With 0.5 the system emits for 0.25 seconds, about 10 particles at a rate of
    // 40, and each lives 0.25 seconds.
    ps->main.duration = spec.lifetime * 0.5;
    ps->main.startLifetime = spec.lifetime * 0.5f;
    ps->main.startSpeed = engine::anim::MinMax(20.f, 60.f);
    ps->main.startSize = engine::anim::MinMax(6.f, 14.f);
    ps->main.startColor = {1.f, 0.85f, 0.4f, 1.f};
    ps->emission.rateOverTime = 40;
    ps->shape.radius = 12;
    ps->colorOverLifetime.enabled = true;
    ps->sizeOverLifetime.enabled = true;
    child->addComponent<engine::anim::ParticleRenderer>();
    // Must follow the creation of the child with its particle system and renderer, and precede the
    // loop below that copies battleEffectParticles.
    effect->initParticles();
    if (spec.realmRecolor) {
        auto* recolor = root.addComponent<BattleEffectRealmRecolor>();
        for (auto& p : effect->battleEffectParticles)
            recolor->recolorParticles.push_back(p);
    }
}

}  // namespace

const std::vector<BattleEffectTemplateSpec>& battleEffectTemplateSpecs() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<BattleEffectTemplateSpec> specs = makeSpecs();
    return specs;
}

void registerBattleEffectTemplates(engine::Engine& engine) {
    for (const BattleEffectTemplateSpec& spec : battleEffectTemplateSpecs()) {
        const std::string key = BattleEffect::getPathForBundles(spec.name);
        if (engine.hasTemplate(key))
            continue;
        // The builder captures its own copy of the row, so it does not depend on the table when it
        // runs later.
        engine.registerTemplate(key, [spec](engine::GameObject& root) { build(root, spec); });
    }
}

}  // namespace qm
