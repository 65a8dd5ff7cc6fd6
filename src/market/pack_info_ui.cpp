/*
 * Fills the pack views from a definition or a pack id, taking the info text from CardPackManager.
 * A click shows whatever text init last gave the tooltip, while updateCount may be called on its
 * own to change the number.
 */
#include "market/pack_info_ui.h"

#include "core/content/card_pack_definition.h"
#include "core/services/logger.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "market/card_pack_manager.h"
#include "ui/tooltip_core.h"
#include "ui/ui_hooks.h"

namespace qm {

void DescriptionPackUI::init(const CardPackDefinition& pack) {
    if (auto* text = _description.get())
        text->setText(CardPackManager::getPackInfo(pack));
}

void PackInfoUI::init(const std::string& packId, int count) {
    // Replaces the former pack even when the id is unknown, leaving _packDef null; the count is
    // shown in both cases.
    _packDef = CardPackManager::getPackDefinition(packId);
    updateCount(count);
    if (!_packDef) {
        Logger::error("PackInfoUI", "init: no card pack {0}", packId);
        return;
    }
    if (auto& setSprite = UiHooks::current().setSprite)
        setSprite(_packDef->imagePath, _icon.get(), {}, true);
    if (auto* tooltip = gameObject().getComponent<TooltipCore>())
        tooltip->setText(CardPackManager::getPackInfo(*_packDef), false);
}

void PackInfoUI::updateCount(int count) {
    if (auto* text = _countText.get())
        text->setText(std::to_string(count));
}

void PackInfoUI::onClick() {
    if (auto* tooltip = gameObject().getComponent<TooltipCore>())
        tooltip->show();
}

}  // namespace qm
