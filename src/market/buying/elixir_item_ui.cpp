/*
 * Runs one elixir entry: init ties it to an item and a panel, and a press is handed to that panel,
 * which decides whether the elixir is used. The owned count drives both the button's text and the
 * lock, so updateCount is the one place that refreshes them. The use effect is loaded on demand,
 * and the task that plays it waits until the load callback has filled _useVFX.
 */
#include "market/buying/elixir_item_ui.h"

#include <vector>

#include "core/content/item.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/buying/buying_hooks.h"
#include "market/buying/elixir_panel_ui.h"
#include "market/buying/item_image_ui.h"
#include "market/items_manager.h"
#include "ui/helpers/material_to_images.h"
#include "ui/ui_hooks.h"

namespace qm {

void ElixirItemUI::awake() {
    if (auto* vfx = _useVFX.get())
        vfx->setActive(false);
}

void ElixirItemUI::init(std::shared_ptr<Item> elixir, ElixirPanelUI* panel) {
    item = std::move(elixir);
    _panel = panel;
    if (!item)
        return;
    if (auto* picture = _itemImageUI.get())
        picture->init(*item);
    if (auto* name = _textName.get())
        name->setText(item->nameTranslated());
    if (auto* button = _button.get())
        button->onClick.addListener([this] { onClickUse(); });
    updateCount();
}

// Reads the count afresh from ItemsManager and derives text and lock from it. An entry without an
// item counts 0 and is locked; with 1 owned the text gets "1" and the button stays enabled.
int ElixirItemUI::updateCount() {
    _amount = item ? ItemsManager::getItemsConsumableOwnsCount(item->idString) : 0;
    if (auto* text = _textButton.get())
        text->setText(TextManager::getText("elixir_use_button",
                                           std::vector<std::string>{std::to_string(_amount)}));
    setLocked(_amount <= 0);
    return _amount;
}

void ElixirItemUI::onClickUse() {
    if (auto* panel = _panel.get())
        panel->onClickItem(*this);
}

// The flag runs opposite ways: locked disables the button but enables the material. Either part
// may lack a SetImageMaterial and is then left as it looks.
void ElixirItemUI::setLocked(bool locked) {
    if (auto* button = _button.get()) {
        button->setEnabled(!locked);
        if (auto* look = button->gameObject().getComponent<SetImageMaterial>())
            look->enableMaterial(locked);
    }
    if (auto* picture = _itemImageUI.get())
        if (auto* look = picture->gameObject().getComponent<SetImageMaterial>())
            look->enableMaterial(locked);
}

void ElixirItemUI::loadUserVFX() {
    if (_useVFX.get() || !item)
        return;
    auto& load = UiHooks::current().loadTemplate;
    if (!load)
        return;
    // The callback may run after the entry is gone, so it holds a Ref instead of `this`. Two
    // requests can also be under way before the first one lands; the second check of _useVFX lets
    // only the first make an effect.
    load(item->imagePath + VFX_SUFFIX, "",
         [ref = engine::Ref<ElixirItemUI>(this)](const std::string& templateName) {
             ElixirItemUI* self = ref.get();
             if (!self || templateName.empty() || self->_useVFX.get())
                 return;
             engine::GameObject* parent = self->_itemImageUI.get()
                                              ? &self->_itemImageUI->gameObject()
                                              : &self->gameObject();
             engine::GameObject* made = engine::Engine::current().instantiate(templateName, parent);
             if (!made)
                 return;
             made->transform().setLocalPosition({0.f, 0.f, 0.f});
             // Kept inactive so that nothing shows before playUseVFXDelay switches it on.
             made->setActive(false);
             self->_useVFX = made;
         });
}

// The target is kept in a Ref member because the task may go on many frames later. If the target
// is gone by then, the shot still goes out, with null for the target and its parent.
void ElixirItemUI::playUseVFXDelay(engine::GameObject* target, double seconds) {
    _targetFlyUseMissile = target;
    loadUserVFX();
    startTask([this, seconds]() -> engine::Task {
        // An effect that never arrives keeps this waiting; the panel goes on without it.
        while (!_useVFX.get())
            co_await engine::endOfFrame();
        if (auto& sfx = UiHooks::current().playSfx)
            sfx("ui_gen_reward", "UI_GAME");
        engine::GameObject* vfx = _useVFX.get();
        vfx->setActive(true);
        engine::GameObject* target = _targetFlyUseMissile.get();
        if (auto& shot = BuyingHooks::current().shotMissile)
            shot(vfx, target ? target->parent() : nullptr, &gameObject(), target, seconds);
    });
}

}  // namespace qm
