/*
 * Shows one level of the ascension table as a row. init marks the row if the user's champion has
 * reached the level, hides the text, ability and reward parts, then takes one of three paths: the
 * start text, setAbilitie or setReward. Each path switches on just what it fills, so it depends on
 * hideAll having run before it. Widgets missing from the template are skipped.
 */
#include "progression/view/ranks/ascension_info_item.h"

#include "core/content/card_pack_definition.h"
#include "core/content/champion.h"
#include "core/content/equipment.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "core/user/user_champion.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "market/champions/champion_abilities_ui.h"
#include "market/champions_manager.h"
#include "progression/view/rewards_loader_ui.h"
#include "ui/show_asc_img.h"

namespace qm {

void AscensionInfoItem::init(const ChampionAscension& row, const Champion* champion) {
    const auto owned =
        champion ? ChampionsManager::getUserChampion(champion->idString) : nullptr;
    // A champion at level 4 marks rows 1 to 4. With _showToUnlock off no row is marked, whatever
    // the level.
    if (owned && owned->level >= row.level && _showToUnlock)
        setUnlocked();
    if (ShowAscImg* icon = _levelIcon.get())
        icon->showAscensionLevel(row.level);
    hideAll();
    if (row.level == 1) {
        if (engine::Text* text = _text.get()) {
            text->setText(TextManager::getText("start_exclamation"));
            text->gameObject().setActive(_showText);
        }
        return;
    }
    // A slot level does not fall through to its reward: with no champion, or no ability found, the
    // line stays hidden.
    if (row.unlocksAbilitie()) {
        if (champion)
            setAbilitie(row, *champion);
        return;
    }
    setReward(row, champion);
}

void AscensionInfoItem::setUnlocked() {
    if (engine::GameObject* content = _content.get())
        content->getOrAddComponent<engine::CanvasGroup>()->alpha = kUnlockedAlpha;
    if (engine::GameObject* check = _check.get())
        check->setActive(true);
}

void AscensionInfoItem::hideAll() {
    if (engine::Text* text = _text.get())
        text->gameObject().setActive(false);
    if (RewardsLoaderUI* rewards = _rewardLoader.get())
        rewards->gameObject().setActive(false);
    if (AbilitieUI* ability = _abilitieUI.get())
        ability->gameObject().setActive(false);
}

void AscensionInfoItem::setAbilitie(const ChampionAscension& row, const Champion& champion) {
    // equipments counts slots from 1, so slot 2 is index 1. A count of 0, a list too short, an
    // empty slot and a slot without equipment all end at the warning below.
    const int index = row.equipments - 1;
    std::shared_ptr<Equipment> equipment;
    if (index >= 0 && index < static_cast<int>(champion.equipments.size()))
        if (const auto& slot = champion.equipments[static_cast<std::size_t>(index)])
            equipment = slot->refEquipment();
    if (!equipment) {
        Logger::warn(*this, "no blood ability for slot {0} of {1}", row.equipments,
                     champion.idString);
        return;
    }
    if (AbilitieUI* ability = _abilitieUI.get()) {
        ability->gameObject().setActive(true);
        ability->init(*equipment, false, row.equipments);
    }
    if (engine::Text* text = _text.get()) {
        text->setText(TextManager::getText("unlocks") + " " +
                      equipment->nameTranslated());
        text->gameObject().setActive(true);
    }
}

void AscensionInfoItem::setReward(const ChampionAscension& row, const Champion* champion) {
    if (RewardsLoaderUI* rewards = _rewardLoader.get()) {
        rewards->gameObject().setActive(true);
        rewards->setReward(row.reward, true, champion);
    }
    if (!row.reward)
        return;
    std::string name;
    // A pack's name wins over a card's when the reward has both. With neither, as for gold alone,
    // the text stays as hideAll left it.
    if (const auto pack = row.reward->getItemOfType<Item>(ItemType::CardPack, champion))
        name = pack->nameTranslated();
    else if (const auto card = row.reward->getItemOfType<Item>(ItemType::Card, champion))
        name = card->nameTranslated();
    else
        return;
    if (engine::Text* text = _text.get()) {
        text->setText(name);
        text->gameObject().setActive(_showText);
    }
}

}  // namespace qm
