/*
 * Runs one entry of the pack list: it shows a pack's picture, name and count, and reacts to
 * hovering, clicking and dragging. A click goes to the list's startOpeningPack, while a drag takes
 * one pack off the shown count until onEndDrag settles it. Hovering is delayed: the pointer
 * handlers set flags and a time, and update acts on them later. The entries share
 * _currentHighlighted, so one entry can end another's highlight.
 */
#include "market/packs/pack_ui.h"

#include "core/content/card_pack_definition.h"
#include "core/text/text_manager.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/card_pack_manager.h"
#include "market/market_hooks.h"
#include "market/packs/pack_drag.h"
#include "market/packs/packs_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

float now() {
    return static_cast<float>(engine::Time::time());
}

}  // namespace

void PackUI::init(const std::string& id, int count, PacksUI* packs, engine::GameObject* dragLayer) {
    _dragLayer = dragLayer;
    // Recorded at init, so the entry must already be under its list parent; a cancelled drag
    // returns it there.
    _startParent = gameObject().parent();
    init(id, count);
    // An unknown id ends here before the list is set, so a fresh entry does not react to clicks.
    if (!_packDef)
        return;
    _packsUI = packs;
    if (auto* drag = getComponent<PackDrag>())
        drag->init(dragLayer, this);
    if (auto* name = _nameContainer.get())
        name->setActive(false);
    auto& checkpoint = UiHooks::current().tutorialCheckpoint;
    if (checkpoint && checkpoint() == PacksUI::kCheckpointOpenPack)
        _disableRollOver = true;
}

void PackUI::init(const std::string& id, int count) {
    _packDef = CardPackManager::getPackDefinition(id);
    if (!_packDef)
        return;
    if (auto* text = _namePackText.get())
        text->setText(TextManager::getText(_packDef->nameKey));
    updateCount(count);
    if (auto& setSprite = UiHooks::current().setSprite; setSprite && _icon.get())
        setSprite(_packDef->imagePath, _icon.get(), {}, true);
    if (auto* name = _nameContainer.get())
        name->setActive(false);
}

void PackUI::updateCount(int count) {
    countPacks = count;
    if (auto* text = _countText.get())
        text->setText(std::to_string(count));
}

std::string PackUI::getId() const {
    return _packDef ? _packDef->idString : std::string();
}

void PackUI::onClick() {
    PacksUI* packs = _packsUI.get();
    // A click leaves countPacks as it is; taking one off is part of the drag.
    if (!packs || countPacks == 0)
        return;
    packs->startOpeningPack(this);
    if (auto& tutorial = MarketHooks::current().tutorialPackEvent)
        tutorial("startDragPack");
}

void PackUI::onBeginDrag() {
    zoomOut();
    // When _enableDrag is true, neither drag handler touches the count, the parent or the input
    // block.
    if (countPacks == 0 || _enableDrag)
        return;
    setBlockPacksInput(true);
    updateCount(countPacks - 1);
    // With three packs the count drops to 2 and the entry stays in place. With one it drops to 0,
    // and the entry moves to the drag layer and turns transparent while staying active.
    if (countPacks == 0 && _dragLayer.get()) {
        gameObject().setParent(_dragLayer.get(), false);
        gameObject().getOrAddComponent<engine::CanvasGroup>()->alpha = 0.f;
    }
}

void PackUI::onEndDrag(bool dropped) {
    if (_enableDrag)
        return;
    setBlockPacksInput(false);
    if (dropped)
        return;
    // The drag was cancelled, so the pack taken off at its start comes back: 0 becomes 1, and the
    // entry is visible in its list again.
    updateCount(countPacks + 1);
    if (auto* parent = _startParent.get())
        gameObject().setParent(parent, false);
    gameObject().getOrAddComponent<engine::CanvasGroup>()->alpha = 1.f;
}

void PackUI::setBlockPacksInput(bool block) {
    if (auto* packs = _packsUI.get())
        packs->setBlockInput(block);
}

void PackUI::zoomIn() {
    _currentHighlighted = this;
    if (auto* a = animator.get())
        a->play("PackOnBarSelected");
    _waitingForZoomIn = false;
}

void PackUI::zoomOut() {
    // Cleared only by its owner, so an entry that is left late does not erase the highlight of a
    // newer one.
    if (_currentHighlighted.get() == this)
        _currentHighlighted = nullptr;
    if (auto* a = animator.get())
        a->play("PackOnBarUnselected");
}

void PackUI::exitMouseOver() {
    _timeLastZoom = now();
    _onOver = false;
    zoomOut();
}

void PackUI::checkExitOverOnMobile() {
    auto& mobile = UiHooks::current().isMobileDevice;
    if (!_onOver || !mobile || !mobile())
        return;
    auto& touches = UiHooks::current().getTouches;
    // On a mobile device, having no touches left counts as the pointer leaving the entry.
    if (touches && touches().empty())
        exitMouseOver();
}

void PackUI::update() {
    // Entering and leaving both restart this delay, so a pointer that crosses an entry quickly
    // does not zoom it in.
    if (now() - _timeLastZoom < kZoomDelay)
        return;
    if (_onOver && _waitingForZoomIn)
        zoomIn();
    checkExitOverOnMobile();
}

void PackUI::onDestroy() {
    // The shared reference must not go on naming an entry that is being destroyed.
    if (_currentHighlighted.get() == this)
        _currentHighlighted = nullptr;
}

void PackUI::onPointerEnter(engine::PointerEventData&) {
    if (PackDrag::currentDragging.get() || _disableRollOver)
        return;
    // The old highlight ends at once, while the new one waits for update to see the delay pass.
    if (PackUI* other = _currentHighlighted.get())
        other->zoomOut();
    _timeLastZoom = now();
    _onOver = true;
    _waitingForZoomIn = true;
}

void PackUI::onPointerExit(engine::PointerEventData&) {
    exitMouseOver();
}

void PackUI::onPointerClick(engine::PointerEventData&) {
    onClick();
}

}  // namespace qm
