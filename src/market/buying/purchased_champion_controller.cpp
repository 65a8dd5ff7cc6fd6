/*
 * Keeps the end callback, then fills the popup from a task once a short delay has passed.
 */
#include "market/buying/purchased_champion_controller.h"

#include "core/content/champion.h"
#include "core/text/text_manager.h"
#include "engine/task.h"
#include "engine/ui/text.h"
#include "market/champions_manager.h"

namespace qm {

void PurchasedChampionController::init(std::shared_ptr<Champion> champ,
                                       std::function<void()> onFinish) {
    // Stored before the null check, so the end callback is kept even when there is no champion to
    // show.
    _onFinish = std::move(onFinish);
    if (!champ)
        return;
    startTask([this, champ]() -> engine::Task {
        co_await engine::seconds(FILL_DELAY);
        // Parts are looked up after the wait, so each check reflects the moment of filling.
        if (auto* icon = _championIcon.get())
            ChampionsManager::setChampionPortraitSprite(champ->name, icon, nullptr);
        if (auto* text = _textChampionName.get())
            text->setText(TextManager::getText(champ->nameKey));
        if (auto* text = _textChampionSubtitle.get())
            text->setText(champ->description());
        setTitle(TextManager::getText("new_champion_banner"));
    });
}

}  // namespace qm
