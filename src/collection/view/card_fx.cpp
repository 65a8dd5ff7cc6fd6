/*
 * Applies and removes card looks by walking a list of the view's parts and letting each look
 * change one part at a time. The base class owns that walk and the _isApplied flag; the derived
 * looks supply onApplyFX, and the craft look also wraps the walk with opacity and a glow. The list
 * is collected afresh on each call, so no part pointers are kept between applying and removing.
 */
#include "collection/view/card_fx.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_effect.h"
#include "shell/game_platform.h"
#include "ui/card_content_refs.h"
#include "ui/card_info_refs.h"
#include "ui/card_rarity_refs.h"
#include "ui/card_stats_refs.h"

namespace qm {

namespace {

// Drops null objects, so the callers of parts() can dereference every entry unchecked.
void addObject(std::vector<engine::GameObject*>& out, engine::GameObject* object) {
    if (object)
        out.push_back(object);
}

template <class R>
engine::GameObject* objectOf(const engine::Ref<R>& ref) {
    auto* component = ref.get();
    return component ? &component->gameObject() : nullptr;
}

engine::Image* imageOf(engine::GameObject& part) {
    return part.getComponent<engine::Image>();
}

}  // namespace

std::vector<engine::GameObject*> CardFX::parts() const {
    std::vector<engine::GameObject*> out;
    const auto* view = gameObject().getComponent<CardInfoRefs>();
    if (!view)
        return out;
    addObject(out, objectOf(view->CardImage));
    if (auto* common = view->commonRefs.get())
        addObject(out, objectOf(common->background));
    addObject(out, objectOf(view->topRefs));
    addObject(out, objectOf(view->rarityRefs));
    if (auto* stats = objectOf(view->statsRefs)) {
        const auto images = stats->getComponentsInChildren<engine::Image>(true);
        std::vector<engine::Image*> inside;
        // The stats object's own image is left out, so the two entries taken are real children.
        // With one image inside, neither is added.
        for (auto* image : images)
            if (&image->gameObject() != stats)
                inside.push_back(image);
        if (inside.size() >= 2) {
            out.push_back(&inside[0]->gameObject());
            out.push_back(&inside[1]->gameObject());
        }
    }
    addObject(out, objectOf(view->topRefs));
    out.push_back(&gameObject());
    return out;
}

void CardFX::applyFX() {
    if (_isApplied)
        return;
    for (auto* part : parts())
        onApplyFX(*part);
    // Set so that a look applied by hand before the component starts is not applied a second time
    // by start().
    _isApplied = true;
}

void CardFX::removeFX() {
    if (!_isApplied)
        return;
    // This clears whatever material is on the image, even one set by another look on the same
    // card. Remove old looks before applying a new one.
    for (auto* part : parts())
        if (auto* image = imageOf(*part))
            image->setMaterial(nullptr);
    _isApplied = false;
}

engine::GameObject* CardFXCraft::glow() {
    engine::GameObject* fx = GamePlatform::hasToShowSmallScreenUI()
                                 ? _fxLoaderSmallScreen.getObject()
                                 : _fxLoader.getObject();
    // A stable name for the tree dump and scripts, whichever template made it.
    if (fx && fx->name() != "Glow")
        fx->setName("Glow");
    return fx;
}

void CardFXCraft::setAlpha(float alpha) {
    gameObject().getOrAddComponent<engine::CanvasGroup>()->alpha = alpha;
}

void CardFXCraft::applyFX() {
    if (_isApplied)
        return;
    CardFX::applyFX();
    setAlpha(_alpha);
    if (auto* fx = glow())
        fx->setActive(true);
}

void CardFXCraft::removeFX() {
    // Needed besides the base check: without it, removing a look that was never applied would
    // still add a CanvasGroup and ask the loader for a glow.
    if (!_isApplied)
        return;
    CardFX::removeFX();
    setAlpha(1.f);
    if (auto* fx = glow())
        fx->setActive(false);
}

void CardFXCraft::onApplyFX(engine::GameObject& part) {
    if (auto* image = imageOf(part))
        image->setMaterial(_materialCraft);
}

void CardFXCraft::setScaleFX(float scale) {
    if (auto* fx = glow())
        fx->transform().setLocalScale({scale, scale, 1.f});
}

void CardFXSepia::onApplyFX(engine::GameObject& part) {
    if (auto* image = imageOf(part))
        image->setMaterial(_materialSepia);
}

void CardFXNoCraft::onApplyFX(engine::GameObject& part) {
    auto* tint = part.addComponent<engine::SpriteEffect>(engine::SpriteEffect::Kind::SepiaTint);
    tint->alpha = TINT_ALPHA;
    tint->strength = TINT_STRENGTH;
    tint->setEnabled(false);
    // The tint is switched on only at the end of the frame; the Ref is checked then in case the
    // part has been destroyed meanwhile.
    engine::Ref<engine::SpriteEffect> held(tint);
    startTask([held]() -> engine::Task {
        co_await engine::endOfFrame();
        if (auto* effect = held.get())
            effect->setEnabled(true);
    });
}

void CardFXGrey::onApplyFX(engine::GameObject&) {
    startTask([]() -> engine::Task { co_await engine::endOfFrame(); });
}

}  // namespace qm
