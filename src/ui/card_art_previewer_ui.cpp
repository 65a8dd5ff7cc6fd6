/*
 * Runs an art tile on three coroutines: one for the hover delay and one each for the select and
 * unselect animations. The two animations share a playing mark, which animate() takes and the
 * animation's end event clears through receiveMessage. The controller built at the end supplies
 * the states and events that this exchange relies on.
 */
#include "ui/card_art_previewer_ui.h"

#include "core/content/card.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "ui/card_factory.h"
#include "ui/card_size.h"
#include "ui/ui_hooks.h"

namespace qm {

void CardArtPreviewerUI::setup(const std::shared_ptr<Card>& card,
                               std::function<void(CardArtPreviewerUI*)> onPointerEnterCallBack) {
    _onPointerEnterCallBack = std::move(onPointerEnterCallBack);
    if (card)
        CardFactory::downloadCardImage(CardSize::SMALL, card->image().value_or(""), art.get());
    // Only this overload looks up the animator. A tile set up by image name alone still changes
    // its order on select, but its animation ends at once.
    _animator = gameObject().getComponent<engine::anim::Animator>();
}

void CardArtPreviewerUI::setup(const std::string& imageName) {
    engine::Image* image = art.get();
    if (!image)
        return;
    if (imageName.empty()) {
        // With no art to show, the image's parent is hidden, and the image with it.
        if (engine::GameObject* frame = image->gameObject().parent())
            frame->setActive(false);
        return;
    }
    image->setPreserveAspect(true);
    UiHooks::current().setCardSpriteNormal(imageName, image, nullptr);
}

void CardArtPreviewerUI::onPointerEnter(engine::PointerEventData&) {
    // Stopping the earlier wait keeps a repeated enter from calling back twice.
    _pointerEnterRoutine.stop();
    _pointerEnterRoutine = startTask([this]() -> engine::Task {
        co_await engine::seconds(TIME_FOR_MOUSE_OVER);
        if (_onPointerEnterCallBack)
            _onPointerEnterCallBack(this);
    });
}

void CardArtPreviewerUI::onPointerExit(engine::PointerEventData&) {
    _pointerEnterRoutine.stop();
}

void CardArtPreviewerUI::select() {
    if (isSelected || _animRoutineSelect.running())
        return;
    // The flag changes before the animation runs, so an unSelect(2) right after select() is
    // accepted; it waits its turn and then sets order 52.
    isSelected = true;
    _animRoutineSelect = startTask(animate("ArtSelectAnim", kSelectedOrder));
}

void CardArtPreviewerUI::unSelect(int pos) {
    if (!isSelected || _animRoutineUnSelect.running())
        return;
    isSelected = false;
    _animRoutineUnSelect = startTask(animate("ArtUnSelectAnim", pos + kUnselectedOrderBase));
}

engine::Task CardArtPreviewerUI::animate(std::string state, int order) {
    // The sorting order is applied only after this wait, so a queued animation does not move the
    // tile while the other still plays.
    while (_playingAnim)
        co_await engine::endOfFrame();
    _playingAnim = true;
    if (auto* canvas = gameObject().getComponent<engine::Canvas>())
        canvas->sortingOrder = order;
    engine::anim::Animator* animator = _animator.get();
    // Without the state nothing would ever end the animation and the tile would stay locked:
    // it ends at once.
    if (!animator || !animator->play(state))
        _playingAnim = false;
    // The end event clears the mark; hold the task until then so that running() tells.
    while (_playingAnim)
        co_await engine::nextFrame();
}

void CardArtPreviewerUI::onFinishAnimSelect() {
    // Clearing the mark releases animate(). The handle is dropped as well, so the next select()
    // need not wait for that task to finish.
    _playingAnim = false;
    _animRoutineSelect = {};
}

void CardArtPreviewerUI::onFinishAnimUnSelect() {
    _playingAnim = false;
    _animRoutineUnSelect = {};
}

// The names must match the event functions in artTileController(); if one differed, the mark would
// stay set and block later animations. False means the message was not handled here.
bool CardArtPreviewerUI::receiveMessage(std::string_view name, const engine::anim::MessageArg&) {
    if (name == "onFinishAnimSelect") {
        onFinishAnimSelect();
        return true;
    }
    if (name == "onFinishAnimUnSelect") {
        onFinishAnimUnSelect();
        return true;
    }
    return false;
}

namespace {

// Draws the selected tile larger, as our template's animations do.
class TileScale : public engine::anim::StateBehaviour {
  public:
    explicit TileScale(float scale) : scale_(scale) {}
    void onStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo&,
                      int) override {
        // The size jumps on entry and stays until another state sets it.
        animator.transform().setLocalScale({scale_, scale_, 1.f});
    }

  private:
    float scale_;
};

}  // namespace

std::shared_ptr<const engine::anim::AnimatorController> artTileController() {
    using engine::anim::AnimatorStateData;
    // Built on the first call and then shared by all tiles, hence const.
    static const auto controller = [] {
        auto c = std::make_shared<engine::anim::AnimatorController>();
        c->name = "ArtTile";
        engine::anim::AnimatorLayerData layer;
        layer.states.push_back(AnimatorStateData{.name = "Idle", .length = 0.0});
        // The event time equals the state's length, so the end is reported after the full 0.25 s.
        // Scale 1.12 draws the tile 12% larger.
        layer.states.push_back(AnimatorStateData{
            .name = "ArtSelectAnim",
            .length = 0.25,
            .events = {{.time = 0.25, .function = "onFinishAnimSelect"}},
            .behaviours = {[] { return std::make_unique<TileScale>(1.12f); }}});
        // Returns to scale 1, undoing the enlargement.
        layer.states.push_back(AnimatorStateData{
            .name = "ArtUnSelectAnim",
            .length = 0.25,
            .events = {{.time = 0.25, .function = "onFinishAnimUnSelect"}},
            .behaviours = {[] { return std::make_unique<TileScale>(1.f); }}});
        layer.defaultState = "Idle";
        c->layers.push_back(std::move(layer));
        return std::shared_ptr<const engine::anim::AnimatorController>(std::move(c));
    }();
    return controller;
}

}  // namespace qm
