/*
 * Shows the essence gained from an automatically broken card and pays it out once.
 * onFinishTurnCard keeps the card and, if the break flag is set, starts a delayed task that works
 * out the amount and fills the display; flyToHeader later credits that amount and hides the
 * display. Both share _amount, where 0 also means not worked out yet, so the flag has to be set
 * before the card finishes turning.
 */
#include "market/packs/pack_card_break_ui.h"

#include <string>

#include "collection/model/craft_manager.h"
#include "core/content/card.h"
#include "core/services/data_store.h"
#include "core/text/text_manager.h"
#include "core/user/user_resources.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_sprite_sheet.h"
#include "market/effects/pack_sounds.h"
#include "market/market_hooks.h"

namespace qm {

void PackCardBreakUI::awake() {
    if (auto* content = _content.get())
        content->setActive(false);
}

void PackCardBreakUI::onFinishTurnCard(std::shared_ptr<Card> card) {
    _card = std::move(card);
    if (!_toAutoBreak)
        return;
    startTask([this]() -> engine::Task {
        co_await engine::seconds(kBreakDelay);
        if (auto* animator = _animator.get())
            animator->play("autobreak");
        _amount = _card ? CraftManager::getCostBreak(*_card) : 0;
        PackSounds::play("ui_collection_auto_break");
        if (auto* content = _content.get())
            content->setActive(true);
        showEssenceIcon();
        if (auto* text = _countText.get())
            text->setText("+" + std::to_string(_amount) + " " +
                          TextManager::getText("resource_craftingessence"));
    });
}

// The icon the card texts show for essence; without a sheet that has it, the tinted plate stays.
void PackCardBreakUI::showEssenceIcon() {
    engine::Image* image = _image.get();
    const auto& sheet = engine::TextSpriteSheet::standard();
    // A sprite already on the image wins, so a second call changes nothing.
    if (!image || image->sprite() || !sheet)
        return;
    if (const engine::Sprite* icon = sheet->get("CraftingEssence")) {
        // The image gets its own copy, so it doesn't depend on the sheet keeping this sprite.
        image->setSprite(std::make_shared<engine::Sprite>(*icon));
        image->setColor(engine::Color::white());
    }
}

bool PackCardBreakUI::flyToHeader() {
    if (!_toAutoBreak || _flown)
        return false;
    // Set before any payment, so a repeated call returns false and adds nothing.
    _flown = true;
    // A close within the display's delay still pays the card's essence.
    if (_amount == 0 && _card)
        _amount = CraftManager::getCostBreak(*_card);
    if (auto* card = _contentCard.get())
        card->setActive(false);
    if (auto* animator = _animator.get())
        animator->setEnabled(false);
    auto resources = DataStore::session().GetData<UserResources>();
    // A session without resources gets an empty record first, so the amount has somewhere to go.
    if (!resources) {
        resources = std::make_shared<UserResources>();
        DataStore::session().UpdateOrAddData(resources);
    }
    resources->addResource("CraftingEssence", _amount);
    // The amount is already in the session here, so an unset hook costs only the flight.
    if (auto& fly = MarketHooks::current().flyRewardToHeader)
        fly(_amount, "CraftingEssence", _image.get() ? &_image->gameObject() : nullptr);
    if (auto* content = _content.get())
        content->setActive(false);
    return true;
}

}  // namespace qm
