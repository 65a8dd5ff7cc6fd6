/*
 * Carries a copy of a pack's picture with the pointer and tells the pack how the drag ended.
 * onBeginDrag claims the shared currentDragging and creates the icon, onDrag moves it, and
 * onEndDrag starts finishDrag, which removes the icon and gives up the claim. Icons and planes are
 * kept by pointer id. init has to supply the layer and the pack first, and setDropped has to come
 * before finishDrag reads the flag.
 */
#include "market/packs/pack_drag.h"

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "market/market_hooks.h"
#include "market/packs/pack_ui.h"

namespace qm {

void PackDrag::init(engine::GameObject* dragLayer, PackUI* pack) {
    _dragLayer = dragLayer;
    _pack = pack;
}

void PackDrag::onBeginDrag(engine::PointerEventData& e) {
    // A refused drag stores no icon, so its later onDrag and onEndDrag calls find nothing and
    // return.
    if (currentDragging.get())
        return;  // one drag at a time, whatever the finger
    PackUI* pack = _pack.get();
    if (pack)
        pack->onBeginDrag();
    if (auto& tutorial = MarketHooks::current().tutorialPackEvent)
        tutorial("startDragPack");
    currentDragging = this;
    engine::GameObject* layer = _dragLayer.get();
    auto* icon = engine::GameObject::create("icon", layer);
    auto* image = icon->addComponent<engine::Image>();
    if (auto* source = _image.get())
        image->setSprite(source->sprite());
    image->setNativeSize();
    // If it blocked raycasts, the icon itself would be what lies under the pointer, hiding the
    // drop area and the rectangle wanted as plane.
    icon->addComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    m_DraggingIcons[e.pointerId] = icon;
    engine::GameObject* plane = dragOnSurfaces ? &gameObject() : layer;
    m_DraggingPlanes[e.pointerId] = plane ? plane : &gameObject();
    setDraggedPosition(e);
}

void PackDrag::onDrag(engine::PointerEventData& e) {
    // The count check comes first because operator[] would insert an empty entry for an unknown
    // pointer.
    if (m_DraggingIcons.count(e.pointerId) && m_DraggingIcons[e.pointerId].get())
        setDraggedPosition(e);
}

void PackDrag::setDraggedPosition(engine::PointerEventData& e) {
    // Over nothing with a rectangle, the last plane stays in use.
    if (dragOnSurfaces)
        if (auto* over = e.pointerEnter.get(); over && over->rectTransform())
            m_DraggingPlanes[e.pointerId] = over;
    engine::GameObject* icon = m_DraggingIcons[e.pointerId].get();
    engine::GameObject* plane = m_DraggingPlanes[e.pointerId].get();
    if (!icon || !plane)
        return;
    auto* rect = plane->rectTransform();
    engine::Vector2 local;
    // Only the success of the conversion matters: when it fails, the icon stays where it was. The
    // local point isn't used for placing it.
    if (!rect || !engine::RectTransformUtility::screenPointToLocalPointInRectangle(
                     *rect, e.position, nullptr, local))
        return;
    // Overlay canvases: the screen point is the world point on the plane.
    icon->transform().setPosition({e.position.x, e.position.y, plane->transform().position().z});
    icon->transform().setRotationZ(plane->transform().rotationZ());
}

void PackDrag::onEndDrag(engine::PointerEventData& e) {
    _dragIconPos = e.pointerId;
    auto found = m_DraggingIcons.find(e.pointerId);
    if (found == m_DraggingIcons.end() || !found->second.get())
        return;
    // The task outlives this call, so it gets its own copies of the reference and the pointer id.
    engine::Ref<engine::GameObject> icon = found->second;
    const int pointer = e.pointerId;
    startTask(finishDrag(icon, pointer));
}

engine::Task PackDrag::finishDrag(engine::Ref<engine::GameObject> icon, int pointer) {
    if (!_dropped) {
        using namespace engine::anim;
        // The target is read once, when the flight starts: an entry at y = 2.0 gives 2.7.
        engine::Vector3 back = transform().position();
        back.y += kReturnRaise;
        Tweens::start(*icon.get(), TweenRequest{.kind = TweenKind::MoveTo,
                                                .time = kReturnSeconds,
                                                .easeType = EaseType::easeInOutCubic,
                                                .x = back.x,
                                                .y = back.y,
                                                .z = back.z});
        Tweens::start(*icon.get(), TweenRequest{.kind = TweenKind::ScaleTo,
                                                .time = kReturnSeconds,
                                                .easeType = EaseType::linear,
                                                .x = 0.4f,
                                                .y = 0.4f,
                                                .z = 1.f});
        // Both tweens run side by side for this same time, so the icon goes when they end.
        co_await engine::seconds(kReturnSeconds);
    } else {
        co_await engine::nextFrame();
    }
    // The icon may have been destroyed during the wait, so the reference is checked again.
    if (auto* picture = icon.get())
        engine::Object::destroy(picture);
    if (!_dropped)
        if (auto& tutorial = MarketHooks::current().tutorialPackEvent)
            tutorial("onDraggedPackOutside");
    m_DraggingIcons.erase(pointer);
    if (PackUI* pack = _pack.get())
        pack->onEndDrag(_dropped);
    // Released last, so no entry can start a drag during the flight back or before the pack has
    // heard the result.
    if (currentDragging.get() == this)
        currentDragging = nullptr;
}

void PackDrag::onDestroy() {
    // The icons are created under the drag layer, not under this entry, so they wouldn't go with
    // it.
    for (auto& [pointer, icon] : m_DraggingIcons)
        if (auto* picture = icon.get())
            engine::Object::destroy(picture);
    if (currentDragging.get() == this)
        currentDragging = nullptr;
}

}  // namespace qm
