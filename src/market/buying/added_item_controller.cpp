/*
 * Drives the item-added popup from opening to destruction. The dialog hook opens a view and its
 * controller is handed to the caller, who fills in texts and picture; a tap or the extra button
 * then starts the exit, and onDestroy runs the finish callback and stops the loop. Hooks and
 * widget references are tested before use, so a missing one skips its step. The setup calls have
 * an order: init hides the extra button, so setGoToPackOpenerDialog has to follow it.
 */
#include "market/buying/added_item_controller.h"

#include <utility>

#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/buying/buying_hooks.h"
#include "shell/asset_manager.h"
#include "market/buying/close_screen.h"
#include "ui/ui_hooks.h"

namespace qm {

// With no dialog hook set, nothing opens and onOpened is not called.
void AddedItemController::openObject(ViewType type,
                                     std::function<void(engine::GameObject*)> onOpened) {
    if (auto& go = BuyingHooks::current().goToDialog)
        go(type, std::move(onOpened));
}

void AddedItemController::logMissing(ViewType type) {
    Logger::error("AddedItemController", "open: no controller on {0}", viewTypeName(type));
}

void AddedItemController::setTexts(const std::string& titleTextKey,
                                   const std::string& bodyTextKey) {
    setTitle(TextManager::getText(titleTextKey));
    setDescription(TextManager::getText(bodyTextKey));
    if (auto* button = _button.get())
        button->gameObject().setActive(false);
}

void AddedItemController::init(const std::string& titleTextKey, const std::string& bodyTextKey,
                               std::shared_ptr<engine::Sprite> image,
                               std::function<void()> onFinish) {
    setTexts(titleTextKey, bodyTextKey);
    setIcon(std::move(image));
    _onFinish = std::move(onFinish);
}

void AddedItemController::setIcon(std::shared_ptr<engine::Sprite> sprite) {
    auto* image = _itemImage.get();
    if (!image)
        return;
    // Activated before the null check, so the image is visible in both cases.
    image->gameObject().setActive(true);
    if (!sprite) {
        AssetManager::showStandIn("AddedItem Popup item", image);
        return;
    }
    image->setSprite(std::move(sprite));
    image->setNativeSize();
}

// An empty name keeps the picture that is already there, such as the one from init. No callback is
// passed, so unlike setIcon this method does not ask for the native size.
void AddedItemController::setIconSprite(const std::string& spriteName) {
    auto* image = _itemImage.get();
    if (!image || spriteName.empty())
        return;
    image->gameObject().setActive(true);
    if (auto& set = UiHooks::current().setSprite)
        set(spriteName, image, {}, true);
}

void AddedItemController::setTitle(const std::string& text) {
    if (auto* t = _title.get())
        t->setText(text);
}

void AddedItemController::setDescription(const std::string& text) {
    if (auto* t = _textDescription.get())
        t->setText(text);
}

void AddedItemController::setSizeIcon(engine::Vector2 size) {
    auto* image = _itemImage.get();
    if (!image)
        return;
    image->gameObject().ensureRectTransform().setSizeDelta(size);
    // The given size may have other proportions than the sprite: in a 100 x 100 box a 120 x 80
    // sprite is drawn at about 100 x 67.
    image->setPreserveAspect(true);
}

void AddedItemController::setGoToPackOpenerDialog() {
    auto* button = _button.get();
    if (!button)
        return;
    button->gameObject().setActive(true);
    if (auto* text = _textButton.get())
        text->setText(TextManager::getText("go_open_pack_button"));
    button->onClick.addListener([this] { onClickGoToPackOpenerScreen(); });
}

void AddedItemController::onClickGoToPackOpenerScreen() {
    // Static: the popup is gone by the time its exit ends.
    close(&AddedItemController::goToPackOpener);
}

void AddedItemController::goToPackOpener() {
    if (auto& go = BuyingHooks::current().goToDialog)
        go(ViewType::PACKS, {});
}

void AddedItemController::onTap(engine::PointerEventData&) {
    close({});
}

void AddedItemController::close(std::function<void()> then) {
    closeScreen(gameObject(), std::move(then));
}

void AddedItemController::playAudio() {
    const auto& hooks = UiHooks::current();
    if (hooks.loopSfx)
        hooks.loopSfx(LOOP_SFX);
    if (hooks.playSfx)
        hooks.playSfx(REWARD_SFX, "UI_GAME");
}

void AddedItemController::stopLoopSFX() {
    const auto& hooks = UiHooks::current();
    // Returns only when the hook is set and reports no audio manager; an unset hook does not
    // prevent the stop.
    if (hooks.audioManagerExists && !hooks.audioManagerExists())
        return;
    if (hooks.stopAudio)
        hooks.stopAudio(LOOP_SFX);
}

void AddedItemController::onDestroy() {
    // The member is cleared before the call, so a second onDestroy, or one reached from inside
    // finish, finds nothing to run.
    if (auto finish = std::exchange(_onFinish, nullptr))
        finish();
    stopLoopSFX();
}

}  // namespace qm
