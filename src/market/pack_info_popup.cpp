/*
 * Hands a pack from whoever opens the popup to the popup itself through the session's data store:
 * setCurrentPack writes it, start reads it back and fills in the texts and rarity rows. The store
 * must hold the pack before start runs, because nothing here reads it again later. Labels, icon,
 * card factory and hooks are checked for null first, so an absent one skips its own part and the
 * rest goes on.
 */
#include "market/pack_info_popup.h"

#include "core/content/card_pack_definition.h"
#include "core/services/data_store.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/card_pack_manager.h"
#include "ui/card_factory.h"
#include "ui/ui_hooks.h"

namespace qm {

void RarityDistributionRowRefs::setup(DistributionRule& rule) {
    if (auto* text = description.get())
        text->setText(rule.description);
    auto* factory = CardFactory::instance();
    if (auto* image = icon.get(); image && factory)
        image->setSprite(factory->getRarityIcon(rule.getRarity()));
}

// A null pack is stored as well; start then treats it like no pack at all.
void PackInfoPopup::setCurrentPack(std::shared_ptr<CardPackDefinition> pack) {
    auto current = std::make_shared<CurrentPackInfo>();
    current->pack = std::move(pack);
    DataStore::session().UpdateOrAddData(std::move(current));
}

void PackInfoPopup::start() {
    const auto current = DataStore::session().GetData<CurrentPackInfo>();
    if (current && current->pack) {
        auto& pack = *current->pack;
        if (auto* text = title.get())
            text->setText(TextManager::getText(pack.nameKey));
        if (auto* text = description.get())
            text->setText(CardPackManager::getColoredLongDescription(pack));
        if (auto* text = distribution.get())
            text->setText(CardPackManager::getDistributionText(pack));
        auto* parent = distributionRowsParent.get();
        auto& instantiate = UiHooks::current().instantiateTemplate;
        if (parent && instantiate)
            for (const auto& rule : pack.sortAndFilterDistributionRules()) {
                if (!rule->isVisible())
                    continue;
                auto* made = instantiate(rowTemplate, parent);
                // The first failed instantiation ends the list; rows already made stay.
                if (!made)
                    break;
                made->setActive(true);
                if (auto* refs = made->getComponent<RarityDistributionRowRefs>())
                    refs->setup(*rule);
            }
    }
    auto* self = &gameObject();
    for (auto key : {engine::KeyCode::Escape, engine::KeyCode::Return})
        if (auto& listen = UiHooks::current().registerKeyListener)
            listen(self, key, [self](engine::KeyCode) {
                // Looked up when the key is pressed, so the exit hook in force at that moment is
                // the one called.
                if (auto& exit = UiHooks::current().exitScreen)
                    exit(self);
            });
}

}  // namespace qm
