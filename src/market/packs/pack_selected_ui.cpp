/*
 * Carries one pack from a drop or a direct call to its reveal, joining two events that arrive in
 * either order: the reply to the open request and the end of the first animation part. PackDrop
 * turns a pointer drop into drop(), which leads to startOpeningPack; the two events then each set
 * a flag and meet in checkStartPart2. init stores the list, so it has to run before
 * reopenCurrentSelected can find an entry.
 */
#include "market/packs/pack_selected_ui.h"

#include "core/content/card_pack_definition.h"
#include "core/content/open_pack_data.h"
#include "core/services/data_store.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "market/market_hooks.h"
#include "market/packs/open_pack_animation.h"
#include "market/packs/open_pack_popup.h"
#include "market/packs/pack_drag.h"
#include "market/packs/pack_ui.h"
#include "market/packs/packs_controller.h"
#include "market/packs/packs_ui.h"
#include "net/requests/collection_requests.h"
#include "ui/back_button.h"
#include "ui/ui_hooks.h"

namespace qm {

void PackSelectedUI::init(PacksUI* packs) {
    if (auto* anim = _packOpenAnim.get())
        anim->gameObject().setActive(false);
    unselected();
    _packsUI = packs;
    if (auto& tutorial = MarketHooks::current().tutorialPackEvent)
        tutorial("onLandOnOpenPack");
}

void PackSelectedUI::select(std::shared_ptr<CardPackDefinition> pack) {
    if (!pack)
        return;
    if (auto* icon = _icon.get()) {
        if (auto& setSprite = UiHooks::current().setSprite)
            setSprite(pack->imagePath, icon, {}, true);
        icon->gameObject().setActive(true);
    }
    _selected = std::move(pack);
}

// Hides the picture but leaves _selected set, because reopenCurrentSelected looks the entry up by
// it later.
void PackSelectedUI::unselected() {
    if (auto* icon = _icon.get())
        icon->gameObject().setActive(false);
}

void PackSelectedUI::drop(PackDrag* dragged) {
    if (!dragged)
        return;
    if (auto* pack = dragged->getComponent<PackUI>())
        startOpeningPack(pack);
}

void PackSelectedUI::startOpeningPack(PackUI* pack) {
    // An entry without a definition has no list and opens nothing; a second opening waits
    // for the first to hand over.
    if (!pack || !pack->getPackDef() || !pack->_packsUI.get() || opening_)
        return;
    if (auto* icon = _icon.get()) {
        // The entry's own sprite is reused, so this path does not go through imagePath and the
        // setSprite hook as select does.
        if (auto* source = pack->_icon.get())
            icon->setSprite(source->sprite());
        icon->gameObject().setActive(true);
    }
    _selected = pack->getPackDef();
    opening_ = true;
    BackButton::show(false);
    enableInput(false);
    // Cleared before the request goes out; flags left true by the previous opening would let part
    // 2 start too early.
    finishedAnimPart1 = false;
    startedAnimPart2 = false;
    _finishedOpenService = false;
    if (auto* anim = _packOpenAnim.get())
        anim->gameObject().setActive(true);
    DataStore::session().RemoveData<OpenPackData>();
    // The reply can arrive when this component no longer exists, so the callback asks the Ref
    // again and drops the reply on null.
    engine::Ref<PackSelectedUI> self(this);
    OpenCardPackService::sendOpenPackMessage(_selected, [self](const auto&) {
        if (auto* area = self.get())
            area->onOpenPackSuccess();
    });
    startTask([this]() -> engine::Task {
        // The animation object was activated in this same call, so its first use waits a frame.
        // The icon stays up meanwhile and goes once the idle picture has been shown.
        co_await engine::nextFrame();
        if (auto* anim = _packOpenAnim.get()) {
            anim->showIdle(*_selected);
            anim->playAnimPart1([this] { onFinishOpenPackAnimPart1(); });
        }
        if (auto* icon = _icon.get())
            icon->gameObject().setActive(false);
    });
}

void PackSelectedUI::onFinishOpenPackAnimPart1() {
    finishedAnimPart1 = true;
    checkStartPart2();
}

void PackSelectedUI::onOpenPackSuccess() {
    _finishedOpenService = true;
    checkStartPart2();
}

void PackSelectedUI::checkStartPart2() {
    // If the reply comes after 0.3 s and part 1 ends at 1.0 s, the first call returns here and the
    // second one starts part 2; with the times swapped the reply starts it.
    if (!finishedAnimPart1 || !_finishedOpenService || startedAnimPart2)
        return;
    startedAnimPart2 = true;
    if (auto* anim = _packOpenAnim.get())
        anim->playAnimPart2([this] { onFinishOpenPackAnimPart2(); });
}

void PackSelectedUI::onFinishOpenPackAnimPart2() {
    if (!startedAnimPart2 || !_finishedOpenService)
        return;
    startedAnimPart2 = false;  // the part's end is taken once
    // Cleared before the popup and the controller are called, so opening() already reads false for
    // them.
    opening_ = false;
    OpenPackPopup::openCardPack(_selected);
    if (auto* controller = packController.get())
        controller->onOpenPack(_selected);
    unselected();
    enableInput(true);
    if (auto* anim = _packOpenAnim.get())
        anim->gameObject().setActive(false);
}

void PackSelectedUI::reopenCurrentSelected() {
    PacksUI* packs = _packsUI.get();
    // A missing list or entry becomes null here and nothing is opened.
    if (PackUI* entry = packs ? packs->getPack(_selected.get()) : nullptr)
        startOpeningPack(entry);
}

void PackSelectedUI::enableInput(bool enable) {
    // The canvas group stops the view's controls and the block layer covers them; both follow the
    // same value, each skipped if absent.
    if (auto* controller = packController.get())
        if (auto* group = controller->canvasGroup.get())
            group->interactable = enable;
    if (auto* blocker = _blockLayer.get())
        blocker->setActive(!enable);
}

void PackDrop::onEnable() {
    // Remembers the colour that onDrop puts back.
    if (auto* image = containerImage.get())
        normalColor = image->color();
}

void PackDrop::onDrop(engine::PointerEventData& e) {
    if (auto* image = containerImage.get())
        image->setColor(normalColor);
    if (!receivingImage.get())
        return;
    engine::GameObject* dragged = e.pointerDrag.get();
    auto* drag = dragged ? dragged->getComponent<PackDrag>() : nullptr;
    if (!drag)
        return;
    // Marked before the area acts, so the drag already has its outcome when the opening starts.
    drag->setDropped();
    if (auto* area = getComponent<PackSelectedUI>())
        area->drop(drag);
}

// Gives the dragged pack's picture, or null when nothing is dragged or the object has no PackDrag.
engine::Image* PackDrop::GetDropSprite(engine::PointerEventData& e) {
    engine::GameObject* dragged = e.pointerDrag.get();
    auto* drag = dragged ? dragged->getComponent<PackDrag>() : nullptr;
    return drag ? drag->_image.get() : nullptr;
}

}  // namespace qm
