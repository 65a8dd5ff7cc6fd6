/*
 * Fills the ascension popup from the level table for one champion. init stores the champion before
 * it walks the rows, since createItem hands that champion to each row it fills. Rows are the
 * template's own children, reused on a later init, and those without a level to show are switched
 * off.
 */
#include "progression/view/ranks/ascension_info_controller.h"

#include "core/content/champion.h"
#include "core/services/utf8.h"
#include "core/text/text_manager.h"
#include "core/user/user_champion.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "progression/view/dialog_exit.h"
#include "progression/view/ranks/ascension_info_item.h"

namespace qm {

void AscensionInfoController::init(std::shared_ptr<Champion> champion) {
    const auto table = ChampionAscension::getChampionsAscensions();
    _champion = std::move(champion);
    if (engine::Text* title = _title.get()) {
        const std::string name = _champion ? _champion->nameTranslated() : std::string();
        title->setText(utf8::toUpper(
            TextManager::getText("ascension_info_title", FormatArgs{FormatArg(name)})));
    }
    engine::GameObject* content = _contentItems.get();
    if (!content)
        return;
    _items.clear();
    // Counts children, not filled items: the third child shows the table's third row or nothing,
    // so _items can be shorter than the list of children.
    std::size_t i = 0;
    for (engine::GameObject* child : content->children()) {
        auto* item = child->getComponent<AscensionInfoItem>();
        const bool hasRow = table && i < table->size() && (*table)[i];
        if (item && hasRow)
            createItem(*(*table)[i], *item);
        else
            child->setActive(false);
        ++i;
    }
}

void AscensionInfoController::createItem(const ChampionAscension& row, AscensionInfoItem& item) {
    item.gameObject().setActive(true);
    item.init(row, _champion.get());
    _items.emplace_back(&item);
}

void AscensionInfoController::onClickClose() {
    exitDialog(*this);
}

}  // namespace qm
