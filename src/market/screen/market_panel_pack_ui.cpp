/*
 * Runs the card-pack page, where the chosen pack decides which offers are listed. Control goes
 * from the page to the selector and back: setPacks collects the pack definitions, the selector
 * creates the view of one pack, and createPack then calls selected on the page, which lists the
 * matching offers. The arrows enter the same path at loadNext and loadPrev. The tutorial's order
 * is applied twice, once to the packs and once to the tiles.
 */
#include "market/screen/market_panel_pack_ui.h"

#include <algorithm>

#include "core/content/card_pack_definition.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/buying/buy_button.h"
#include "market/card_pack_manager.h"
#include "market/effects/projectile_particle_effect.h"
#include "market/market_hooks.h"
#include "market/monetization_pack_manager.h"
#include "market/pack_info_ui.h"
#include "market/packs/open_pack_button.h"
#include "market/screen/market_item_ui.h"
#include "ui/back_button.h"
#include "ui/ui_hooks.h"

namespace qm {

// ---- the shown pack

void MarketPackSelectedUI::setPack(const CardPackDefinition& pack) {
    // Each part of the view is optional, and a missing one is skipped without affecting the
    // others.
    if (engine::Text* t = name.get())
        t->setText(TextManager::getText(pack.nameKey));
    if (DescriptionPackUI* line = description.get())
        line->init(pack);
    if (engine::Image* image = icon.get())
        if (auto& set = UiHooks::current().setSprite)
            set(pack.imagePath, image, {}, true);
}

// ---- the selector

void MarketPacksSelectUI::init(std::vector<std::shared_ptr<CardPackDefinition>> packs) {
    defPacks = std::move(packs);
    loadNext();
    if (arrowsWired_)
        return;
    // Listeners are added once per selector. A second init would otherwise double them, and one
    // click would move two packs.
    arrowsWired_ = true;
    if (engine::Button* left = arrowLeft.get())
        left->onClick.addListener([self = engine::Ref<MarketPacksSelectUI>(this)] {
            if (MarketPacksSelectUI* s = self.get())
                s->loadPrev();
        });
    if (engine::Button* right = arrowRight.get())
        right->onClick.addListener([self = engine::Ref<MarketPacksSelectUI>(this)] {
            if (MarketPacksSelectUI* s = self.get())
                s->loadNext();
        });
}

void MarketPacksSelectUI::loadNext() {
    // The old view goes before the empty check, so a selector that is given no packs does not keep
    // showing the last one.
    removeAll();
    if (defPacks.empty())
        return;
    // The position starts at -1, so with three packs the first call gives min(0, 2) = 0. Later
    // calls give 1 and 2, and then it stays at 2.
    currentPos = std::min(currentPos + 1, static_cast<int>(defPacks.size()) - 1);
    createPack(defPacks[static_cast<std::size_t>(currentPos)]);
    updateButtons();
}

void MarketPacksSelectUI::loadPrev() {
    removeAll();
    // Without packs there is nothing to go back to (and no index to clamp to).
    if (defPacks.empty())
        return;
    // At the first pack this gives clamp(-1, 0, 2) = 0, so the same pack is built again.
    currentPos = std::clamp(currentPos - 1, 0, static_cast<int>(defPacks.size()) - 1);
    createPack(defPacks[static_cast<std::size_t>(currentPos)]);
    updateButtons();
}

// An arrow shows only when there is a pack on its side. With a single pack both conditions are
// false and both arrows hide.
void MarketPacksSelectUI::updateButtons() {
    if (engine::Button* left = arrowLeft.get())
        left->gameObject().setActive(currentPos > 0);
    if (engine::Button* right = arrowRight.get())
        right->gameObject().setActive(currentPos < static_cast<int>(defPacks.size()) - 1);
}

// The page is told last, once the view exists and is in the list. Any earlier return leaves the
// page's offers as they were.
void MarketPacksSelectUI::createPack(std::shared_ptr<CardPackDefinition> pack) {
    engine::GameObject* place = content.get();
    if (!place || !pack)
        return;
    engine::GameObject* copy = engine::Engine::current().instantiate(packTemplate, place);
    if (!copy)
        return;
    auto* shown = copy->getComponent<MarketPackSelectedUI>();
    if (!shown) {
        Logger::error("MarketPacksSelectUI", "createPack: the template carries no pack view");
        engine::Object::destroy(copy);
        return;
    }
    shown->setPack(*pack);
    copy->setActive(true);
    items.emplace_back(shown);
    if (MarketPanelPackUI* page = panelPackUi.get())
        page->selected(*pack);
}

void MarketPacksSelectUI::removeAll() {
    // The whole game object is destroyed, not just the component, and references that no longer
    // resolve are skipped.
    for (const auto& ref : items)
        if (MarketPackSelectedUI* shown = ref.get())
            engine::Object::destroy(&shown->gameObject());
    items.clear();
}

// ---- the page

namespace {

// Without the hook the tutorial counts as not being at this step, and the normal order applies.
bool atBuyPack() {
    const auto& ask = MarketHooks::current().tutorialAtBuyPack;
    return ask && ask();
}

bool isReplacedOffer(const std::shared_ptr<UserMonetizationPack>& record) {
    const auto offer = record ? MonetizationPackManager::offerOf(*record) : nullptr;
    return offer && MonetizationPackManager::shouldReplaceWithTutorialPack(*offer);
}

}  // namespace

void MarketPanelPackUI::sortRecords(Records& records) const {
    // The base order is made first and the partition is stable, so the rest keep their places: a,
    // b, T, c becomes T, a, b, c when T is the replaced offer.
    MarketPanelUI::sortRecords(records);
    if (atBuyPack())
        std::stable_partition(records.begin(), records.end(), isReplacedOffer);
}

void MarketPanelPackUI::setPacks() {
    auto records =
        MonetizationPackManager::getUserMonetizationPack(MonetizationPack::Section::MarketPack);
    // The tutorial's pack first, so that the selector opens on it.
    if (atBuyPack())
        std::stable_partition(records.begin(), records.end(), isReplacedOffer);
    // Ids are kept in a list, not a set, because their order becomes the selector's order. Records
    // for A, B, A give A, B.
    std::vector<std::string> ids;
    for (const auto& record : records) {
        const auto pack = record ? MonetizationPackManager::offerOf(*record) : nullptr;
        const auto id = pack ? pack->getBundleCardsPackId() : std::nullopt;
        if (id && std::find(ids.begin(), ids.end(), *id) == ids.end())
            ids.push_back(*id);
    }
    std::vector<std::shared_ptr<CardPackDefinition>> packs;
    for (const auto& id : ids) {
        if (auto definition = CardPackManager::getPackDefinition(id))
            packs.push_back(std::move(definition));
        else
            Logger::warn("MarketPanelPackUI", "setPacks: no card pack " + id);
    }
    // Called even with an empty list, so that a pack shown earlier is removed.
    if (MarketPacksSelectUI* selector = packSelected.get())
        selector->init(std::move(packs));
}

MarketPanelUI::Records MarketPanelPackUI::getMonetizationPackForCardPack(
    const CardPackDefinition& pack) {
    Records out;
    for (const auto& record :
         MonetizationPackManager::getUserMonetizationPack(MonetizationPack::Section::MarketPack)) {
        const auto offer = record ? MonetizationPackManager::offerOf(*record) : nullptr;
        // The test is the amount of this pack, while setPacks takes one id per offer. An offer
        // holding two kinds of pack is therefore listed under both, if both are in the selector.
        if (offer && offer->getBundlePackAmount(pack) > 0)
            out.push_back(record);
    }
    return out;
}

void MarketPanelPackUI::selected(const CardPackDefinition& pack) {
    setMonetizationPackItems(getMonetizationPackForCardPack(pack));
    // Read after the tiles are set, since the button settings belong to the new first tile. They
    // are applied again for each pack shown.
    const auto live = liveItems();
    if (live.empty())
        return;
    BuyButton* button = live.front()->getBuyButton();
    if (!button)
        return;
    button->enableSuccessPurchaseDialog(false);
    if (auto& widget = MarketHooks::current().addTutorialWidget)
        widget(&button->gameObject(), kTutorialWidgetBuyPackGold, true);  // clicked through the tutorial
}

void MarketPanelPackUI::onPurchaseSuccess(MarketItemUI& item) {
    const auto live = liveItems();
    // Compares tile addresses, so a purchase from any other tile ends here without an effect.
    if (live.empty() || live.front() != &item)
        return;
    ProjectileParticleEffect* effect = onPurchaseEffect.get();
    OpenPackButton* target = OpenPackButton::instance.get();
    // The back button is only a condition for the flight; the packs button is where it ends.
    if (!effect || !BackButton::instance.get() || !target)
        return;
    // The copy is placed under the same parent as the effect it is modelled on. Each purchase has
    // its own, so a second flight does not disturb one still in the air.
    engine::GameObject* copy = engine::Engine::current().instantiate(
        onPurchaseEffectTemplate, effect->gameObject().parent());
    if (!copy)
        return;
    copy->setActive(true);
    auto* flight = copy->getComponent<ProjectileParticleEffect>();
    if (!flight) {
        engine::Object::destroy(copy);
        return;
    }
    // Both positions are read at the start of the flight. The copy is destroyed by the callback,
    // which holds a Ref because the object may already be gone by then.
    flight->show(item.transform().position(), target->transform().position(),
                 [ref = engine::Ref<engine::GameObject>(copy)] {
                     if (engine::GameObject* g = ref.get())
                         engine::Object::destroy(g);
                 });
}

}  // namespace qm
