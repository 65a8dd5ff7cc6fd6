/*
 * Assembles the object tree that battle effects live in and wires it into the screen's shared
 * references. Effect templates are registered first, then a full-size layer under the root gets
 * the effects manager, which receives a parent for damage numbers, two caches and its location
 * anchors. A card fader overlay, if there is one, gets its fade components, and the root gets the
 * card animations. The battle screen later reaches the manager and the animations through the
 * references object, whose address both of them keep.
 */
#include "battle/view/effects/battle_effects_setup.h"

#include "battle/view/battle_view_references.h"
#include "battle/view/effects/battle_card_fader.h"
#include "battle/view/effects/battle_effect_templates.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "battle/view/effects/battle_view_animations.h"
#include "battle/view/effects/damage_hit.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_factory.h"
#include "ui/value_lerp.h"

namespace qm {

void buildBattleEffects(engine::GameObject& root, BattleViewReferences& refs) {
    engine::Engine& engine = root.engine();
    registerBattleEffectTemplates(engine);
    // The check keeps a second build on the same engine from registering this template twice.
    if (!engine.hasTemplate("DamageHit"))
        registerDamageHitTemplate(engine);

    engine::GameObject* layer = engine::UiFactory::object("Effects", &root, {1920.f, 1080.f});
    engine::UiFactory::stretch(*layer);
    auto* manager = layer->addComponent<BattleEffectsManager>();
    // Only the address is stored, so the references must outlive the manager.
    manager->refs = &refs;
    engine::GameObject* hits = engine::UiFactory::object("DamageHits", layer, {1920.f, 1080.f});
    engine::UiFactory::stretch(*hits);
    manager->damageHitsParent = hits;
    engine::GameObject* parked = engine::UiFactory::object("ParkedDamageHits", layer, {0.f, 0.f});
    parked->setActive(false);
    manager->damageHitCache.cacheParent = parked;
    engine::GameObject* parkedDiscards =
        engine::UiFactory::object("ParkedDiscards", layer, {0.f, 0.f});
    parkedDiscards->setActive(false);
    manager->cardDiscardCache.cacheParent = parkedDiscards;
    // Only these two locations get an anchor here; BattleScreen::placeOf later asks the manager
    // for one by location.
    for (BattleEffectLocation location :
         {BattleEffectLocation::LAST_CAST_POSITION, BattleEffectLocation::LAST_KILLED}) {
        engine::GameObject* anchor = engine::UiFactory::object(
            "Anchor " + std::string(enumName(location)), layer, {10.f, 10.f});
        auto* reference = anchor->addComponent<BattleEffectLocationReference>();
        reference->location = location;
        manager->locationReferences.emplace_back(reference);
    }
    refs.effectsManager = manager;

    // Without an overlay no fader is made, and the screen's card detail calls then find none.
    if (engine::GameObject* overlay = refs.cardFader.get()) {
        auto* group = overlay->addComponent<engine::CanvasGroup>();
        auto* canvasFader = overlay->addComponent<CanvasGroupFader>();
        canvasFader->canvasGroup = group;
        // Its hide timer lives on the overlay, which must stay on to count.
        canvasFader->deactivateWhenHidden = false;
        auto* fader = overlay->addComponent<BattleCardFader>();
        fader->_canvasFader = canvasFader;
    }

    auto* animations = root.addComponent<BattleViewAnimations>();
    animations->refs = &refs;
    refs.animations = animations;
    refs.components.push_back(animations);
}

}  // namespace qm
