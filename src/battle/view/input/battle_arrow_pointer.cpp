#include "battle/view/input/battle_arrow_pointer.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_system.h"

namespace qm {

namespace {

bool localOf(const engine::GameObject& space, engine::Vector2 screen, engine::Vector2& local) {
    return engine::Engine::current().canvases().screenToLocal(space, screen, local);
}

}  // namespace

void BattleArrowPointer::setupAndHide() {
    showing_ = false;
    length_ = 0.f;
    gameObject().setActive(false);
    if (engine::GameObject* mark = targetMark.get())
        mark->setActive(false);
}

void BattleArrowPointer::show(engine::GameObject* origin, FadeMode mode) {
    origin_ = origin;
    mode_ = mode;
    showing_ = true;
    gameObject().setActive(true);
    gameObject().setAsLastSibling();
}

void BattleArrowPointer::hide(bool) {
    // The arrow has no fade of its own yet: it goes at once either way.
    setupAndHide();
}

engine::Vector3 BattleArrowPointer::update(engine::Vector2 pointer) {
    engine::GameObject* parent = gameObject().parent();
    engine::Vector2 tip;
    if (!parent || !localOf(*parent, pointer, tip))
        return {};
    engine::Vector2 from = tip;
    if (engine::GameObject* o = origin_.get()) {
        engine::Rect r;
        if (engine::Engine::current().canvases().screenRectOf(*o, r))
            localOf(*parent, r.center(), from);
    }
    const engine::Vector2 d{tip.x - from.x, tip.y - from.y};
    length_ = std::sqrt(d.x * d.x + d.y * d.y);
    if (engine::GameObject* s = shaft.get()) {
        s->transform().setLocalPosition({(from.x + tip.x) / 2.f, (from.y + tip.y) / 2.f, 0.f});
        s->transform().setLocalRotationZ(std::atan2(d.y, d.x) * 57.2957795f);
        s->ensureRectTransform().setSizeDelta({length_, thickness});
    }
    return {tip.x, tip.y, 0.f};
}

void BattleArrowPointer::setTargetEffectVisible(bool visible, engine::Vector3 tip) {
    engine::GameObject* mark = targetMark.get();
    if (!mark)
        return;
    if (mark->activeSelf() != visible)
        mark->setActive(visible);
    mark->transform().setLocalPosition(tip);
}

}  // namespace qm
