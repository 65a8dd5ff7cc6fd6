/*
 * Fills a champion's detail panel from the content data, the user's record and the favourite skin,
 * and takes the buy click to the market. A single lookup of the user's champion drives the buy
 * look, the experience bar, the realm icons and the stats, so they agree with one another. Widget
 * references and hooks are optional, and an unset one skips its own part. The buy click uses the
 * champion that init stored last, and does nothing while none is stored.
 */
#include "market/champions/champion_panel_ui.h"

#include <string>

#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/content/equipment.h"
#include "core/content/user_equipment.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "core/user/user_champion.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/buying/buying_hooks.h"
#include "market/champions/champion_abilities_ui.h"
#include "market/champions/champion_icon_ui.h"
#include "market/champions/champion_realms_ui.h"
#include "market/champions_manager.h"
#include "market/cosmetic_manager.h"
#include "ui/tooltip_base.h"
#include "ui/ui_hooks.h"

namespace qm {

// Without a user record, or with a record that yields no champion, both texts keep what they
// showed.
void ChampionAtackUI::init(const UserChampion* userChampion) {
    const auto card = userChampion ? userChampion->champion() : nullptr;
    if (!card)
        return;
    if (auto* text = _textStrenght.get())
        text->setText(std::to_string(card->strength));
    if (auto* text = _textHealth.get())
        text->setText(std::to_string(card->health));
}

std::string ChampionPanelUI::descriptionOf(const Champion& champion, bool complete) {
    if (complete)
        return champion.abilityDescriptionLong();
    const auto favourite = CosmeticManager::getSelectedFavorite(Cosmetic::type::Skin, champion.idString);
    const auto standard = CosmeticManager::getDefault(Cosmetic::type::Skin, champion.idString);
    // Equal pointers cover the same object and the case where both are null; comparing ids covers
    // two objects for one skin. With v_default as the default, a favourite v_default counts as the
    // default look and v_frost does not.
    const bool defaultLook = favourite == standard ||
                             (favourite && standard && favourite->idString == standard->idString);
    // The extra null check is for a champion that has a default skin but no favourite: the
    // comparison above is then false, yet there is no skin name to show.
    return defaultLook || !favourite ? champion.description() : favourite->nameTranslated();
}

void ChampionPanelUI::init(std::shared_ptr<Champion> champion, const UserDeck* deck) {
    // A null champion leaves the widgets and the stored champion as they were.
    if (!champion) {
        Logger::error("ChampionPanelUI", "init: no champion");
        return;
    }
    const auto owned = ChampionsManager::getUserChampion(champion->idString);
    if (auto* look = _vfx_buy.get())
        look->setActive(!owned);
    if (auto* buy = _buyButton.get())
        buy->setActive(!owned);
    // An unowned champion passes an empty id, as there is no user record whose progress could be
    // shown.
    if (auto& bar = BuyingHooks::current().ascensionInit)
        bar(&gameObject(), owned ? champion->idString : std::string());
    if (auto* realms = _championsRealms.get())
        ChampionRealmsUI::setupLoreSphereIcons(realms->_images, owned.get(), *champion, deck, nullptr);
    if (auto* abilities = _championAbilities.get()) {
        abilities->gameObject().setActive(true);
        abilities->init(champion);
    }
    if (auto* attack = _championAttack.get())
        attack->init(owned.get());
    if (auto* name = _nameText.get())
        name->setText(TextManager::getText(champion->nameKey));
    if (auto* description = _descriptionText.get())
        description->setText(descriptionOf(*champion, _showCompleteDescription));
    if (auto* icon = _championIcon.get())
        icon->setImage(champion.get(), deck, _useSkin);
    // Moved last because the steps above still read through this pointer, which is null after the
    // move.
    _champion = std::move(champion);
}

void ChampionPanelUI::setupChampionAbilities(
    const std::vector<engine::Ref<engine::Image>>& abilityImages,
    const std::vector<engine::Ref<engine::GameObject>>& abilityLockImages,
    const UserChampion* userChampion, const Champion& champ) {
    constexpr std::size_t kFewest = 3;
    if (abilityImages.size() < kFewest)
        return;
    const auto& abilities = champ.equipments;
    // Surplus abilities are logged and get no image; the loop below stops at the shorter of the
    // two lists.
    if (abilities.size() > abilityImages.size())
        Logger::error("ChampionPanelUI", "setupChampionAbilities: {0} blood abilities for {1} images",
                      std::to_string(abilities.size()), std::to_string(abilityImages.size()));
    for (std::size_t i = 0; i < abilities.size() && i < abilityImages.size(); ++i) {
        auto* image = abilityImages[i].get();
        // An ability that resolves to no equipment is skipped without shifting the rest, since i
        // picks both the ability and its image.
        const auto equipment = abilities[i] ? abilities[i]->refEquipment() : nullptr;
        if (!image || !equipment)
            continue;
        if (auto* parent = image->gameObject().parent())
            parent->setActive(true);
        if (auto& load = UiHooks::current().setSprite)
            load(equipment->image().value_or(""), image, {}, true);
        if (auto* tooltip = image->gameObject().getComponent<Tooltip>())
            tooltip->SetTooltipText(equipment->abilityDescriptionLong(),
                                    TextManager::getText(equipment->nameKey));
    }
    // A champion without a user record is shown as at level 1; a level without an ascension row
    // opens no slot.
    const int level = userChampion ? userChampion->level : 1;
    const auto row = ChampionAscension::getChampionAscension(level);
    const int open = row ? row->equipments : 0;
    // With three abilities and a row that opens one, lock 0 is hidden and locks 1 and 2 are shown.
    // With a row that opens three, all three locks are hidden.
    const bool allOpen = static_cast<int>(abilities.size()) == open;
    for (std::size_t i = 0; i < abilities.size() && i < abilityLockImages.size(); ++i)
        if (auto* lock = abilityLockImages[i].get())
            lock->setActive(!allOpen && static_cast<int>(i) >= open);
}

void ChampionPanelUI::show(std::shared_ptr<Champion> champion, const UserDeck* deck) {
    gameObject().setActive(true);
    init(std::move(champion), deck);
}

void ChampionPanelUI::openMarketOn(std::shared_ptr<Champion> champion) {
    if (!champion)
        return;
    // Must come before the dialog opens: goToDialog receives the view type and no champion, so the
    // tab has to find the champion in the session.
    DataStore::session().UpdateOrAddData(std::move(champion));
    if (auto& open = BuyingHooks::current().goToDialog)
        open(ViewType::MARKET_CHAMPIONS, {});
}

}  // namespace qm
