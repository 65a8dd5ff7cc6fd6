/*
 * Builds one BadgeUI per badge cosmetic and tracks a single selection among them. A click travels
 * from BadgeUI::onClick through the stored callback to BadgesPanelUI::onSelect, which opens a
 * popup or moves the highlight and reports the choice. Each badge observes the cosmetic book
 * notification itself, so its lock can change without rebuilding the grid.
 */
#include "modes/social/view/badges_panel_ui.h"

#include "core/content/cosmetic.h"
#include "core/services/notification_listener_behaviour.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "market/cosmetic_manager.h"
#include "modes/social/view/badge_controller.h"
#include "shell/menu_manager.h"
#include "ui/tooltip_core.h"

namespace qm {

void BadgeUI::init(std::shared_ptr<Cosmetic> aBadge, OnClick onClick, bool enableSelect) {
    // Keeps a repeated call from adding the observer twice; it also means a cell can't be given
    // another badge later.
    if (_init)
        return;
    _init = true;
    badge = std::move(aBadge);
    _onClick = std::move(onClick);
    if (_button)
        _button->interactable = enableSelect;
    if (badge) {
        CosmeticManager::setCosmeticSprite(badge.get(), _image.get(),
                                           CosmeticManager::SizeImage::big);
        if (auto* tooltip = getComponent<TooltipCore>())
            tooltip->setText(badge->nameTranslated() + " - " +
                                 TextManager::getText(badge->getDescriptionKey()),
                             false);
    }
    NotificationListenerBehaviour::addTo(*this).addObserver(
        NotificationManager::UPDATE_COSMETIC_BOOK_ITEMS_DATA,
        NotificationCallback::bind<&BadgeUI::checkLock>(this));
    checkLock();
}

void BadgeUI::onClick() {
    if (_onClick)
        _onClick(this);
}

void BadgeUI::select() {
    if (_frameSelected)
        _frameSelected->setActive(true);
}

void BadgeUI::unSelect() {
    if (_frameSelected)
        _frameSelected->setActive(false);
}

bool BadgeUI::isLocked() const {
    // A cell without a badge counts as locked, so onSelect never reports a null cosmetic as the
    // choice.
    return !badge || !CosmeticManager::hasCosmetic(*badge);
}

bool BadgeUI::isSelected() const {
    return _frameSelected && _frameSelected->activeSelf();
}

void BadgeUI::checkLock() {
    if (_lock)
        _lock->setActive(isLocked());
}

void BadgesPanelUI::init(OnClickBadge onClickBadge, bool enableSelect) {
    auto& engine = engine::Engine::current();
    for (const auto& old : _badges)
        if (old)
            engine.destroy(&old->gameObject());
    _badges.clear();
    _selected = nullptr;
    _enableSelect = enableSelect;
    for (const auto& cosmetic : CosmeticManager::getCosmeticsByType(Cosmetic::type::Badge)) {
        engine::GameObject* object = engine.instantiate(_badgeTemplate, _content.get());
        BadgeUI* ui = object ? object->getComponent<BadgeUI>() : nullptr;
        if (!ui)
            continue;
        object->setActive(true);
        ui->init(cosmetic, [this](BadgeUI* clicked) { onSelect(clicked); }, enableSelect);
        _badges.emplace_back(ui);
    }
    // Stored before the preselection below because onSelect reports through it: when the current
    // badge is owned, init itself calls the callback once.
    _onClickBadge = std::move(onClickBadge);
    const auto current = CosmeticManager::getSelectedBadge();
    if (!current || !enableSelect)
        return;
    for (const auto& ui : _badges)
        if (ui && ui->badge && ui->badge->idString == current->idString) {
            onSelect(ui.get());
            return;
        }
}

void BadgesPanelUI::onSelect(BadgeUI* badgeUI) {
    if (!badgeUI)
        return;
    if (badgeUI->isLocked()) {
        if (MenuManager* menus = MenuManager::Instance())
            menus->goToDialog<BadgeController>(
                ViewType::BADGE, [badge = badgeUI->badge](BadgeController* popup) {
                    // The captured shared_ptr keeps the cosmetic alive even if the grid is rebuilt
                    // before the popup opens.
                    if (popup)
                        popup->init(badge);
                });
        return;
    }
    // The old highlight goes off before the new one comes on. Clicking the selected badge again
    // makes both the same object, and the reverse order would leave it dark.
    if (BadgeUI* previous = _selected.get())
        previous->unSelect();
    badgeUI->select();
    _selected = badgeUI;
    if (_onClickBadge)
        _onClickBadge(badgeUI->badge);
}

}  // namespace qm
