/*
 * Fills a row of realm icons from left to right and hides those left over. For a champion, its own
 * realms take the first icons and a deck's third realm the next one, with a shared index marking
 * the first free icon. A plain list of realm ids can be shown instead, and there each id is tied
 * to the icon at its own position.
 */
#include "market/champions/champion_realms_ui.h"

#include "core/content/champion.h"
#include "core/content/json_cards_manager.h"
#include "core/content/lore.h"
#include "core/services/logger.h"
#include "core/services/utf8.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "market/champions_manager.h"
#include "ui/tooltip_core.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// Hiding stops at this count, so icons after the third in a longer list keep their state unless a
// realm fills them.
constexpr int kManagedIcons = 3;

void hide(engine::Image* icon) {
    if (icon)
        icon->gameObject().setActive(false);
}

}  // namespace

void ChampionRealmsUI::setupRealmIcon(engine::Image* realmIcon, const Lore& lore) {
    if (!realmIcon)
        return;
    realmIcon->gameObject().setActive(true);
    if (auto& load = UiHooks::current().setSprite)
        load(lore.image, realmIcon, {}, true);
    // The text id is built from the lower-case name: a realm named Shadow would give realm_shadow.
    if (auto* tooltip = realmIcon->gameObject().getComponent<TooltipCore>())
        tooltip->setTextId("realm_" + utf8::toLower(lore.getName()), false);
}

void ChampionRealmsUI::setupLoreSphereIcons(
    const std::vector<engine::Ref<engine::Image>>& championRealms, const UserChampion* userChampion,
    const Champion& champ, const UserDeck* deck, engine::GameObject* btn) {
    std::size_t next = 0;
    for (const auto& sphere : champ.loreSpheres) {
        if (next >= championRealms.size())
            break;
        const auto lore = sphere ? sphere->loreRef() : nullptr;
        if (!lore) {
            Logger::error("ChampionRealmsUI", "setupLoreSphereIcons: {0} has a realm that names none",
                          champ.idString);
            // The index does not advance here, so a realm that resolves to nothing leaves no gap:
            // with realms A, unresolved, B, icons 0 and 1 show A and B.
            continue;
        }
        setupRealmIcon(championRealms[next++].get(), *lore);
    }
    // Without a user record the deck's third realm is ignored and the button keeps its state.
    if (userChampion) {
        const auto third =
            deck && !deck->thirdRealm.empty() ? JsonCardsManager::getLore(deck->thirdRealm) : nullptr;
        if (third) {
            if (btn)
                btn->setActive(false);
            if (next < championRealms.size())
                setupRealmIcon(championRealms[next++].get(), *third);
        } else if (btn) {
            btn->setActive(userChampion->isMaxLevel());
        }
    }
    // Goes on from the first free icon: with three icons and two realms shown, icon 2 alone is
    // hidden.
    for (; next < championRealms.size() && next < kManagedIcons; ++next)
        hide(championRealms[next].get());
}

void ChampionRealmsUI::init(const Champion& champion, const UserDeck* deck) {
    const auto owned = ChampionsManager::getUserChampion(champion.idString);
    setupLoreSphereIcons(_images, owned.get(), champion, deck, nullptr);
}

void ChampionRealmsUI::setRealms(const std::vector<std::string>& realms) {
    for (std::size_t i = 0; i < _images.size(); ++i) {
        // Positions past the end of the list and ids that resolve to nothing both hide their own
        // icon, so a gap can appear in the middle here.
        const auto lore = i < realms.size() ? JsonCardsManager::getLore(realms[i]) : nullptr;
        if (lore)
            setupRealmIcon(_images[i].get(), *lore);
        else
            hide(_images[i].get());
    }
}

}  // namespace qm
