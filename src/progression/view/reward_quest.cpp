/*
 * Fills a quest's reward badge from a QuestRewardData, choosing by its type between a card view, a
 * pack picture and a currency sprite. setup is the entry point and calls the smaller setters,
 * which skip parts that are not set.
 */
#include "progression/view/reward_quest.h"

#include "core/content/card.h"
#include "core/content/card_pack_definition.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/card_factory.h"
#include "ui/card_info_refs.h"
#include "ui/ui_hooks.h"

namespace qm {

void RewardQuest::setup(const QuestRewardData& data) {
    switch (data.type) {
        case RewardType::CARD:
            // Without a card id the badge is left as it is, title included.
            if (!data.cardReference.id.empty()) {
                setCard(data.cardReference);
                if (auto* text = titulo.get())
                    text->gameObject().setActive(false);
            }
            break;
        case RewardType::CARDPACK:
            if (!rewardImage)
                break;
            rewardImage = getComponent<engine::Image>();
            SetImg(data.image);
            sImgQuest = data.image;
            setText(data.value);
            // The count label is switched on only when the pack definition is known; a pack of 5
            // cards shows "5".
            if (data.pack)
                if (auto* text = cardsText.get()) {
                    text->setText(std::to_string(data.pack->amountOfCards));
                    text->gameObject().setActive(true);
                }
            break;
        case RewardType::SILVER:
        case RewardType::GOLD:
        case RewardType::CRAFT_ESSENCE: {
            // Craft essence is what remains after silver and gold, so a type added to the case
            // labels above needs its own test here.
            const auto& sprite = data.type == RewardType::SILVER ? silver
                                 : data.type == RewardType::GOLD ? gold
                                                                      : craftEssence;
            if (auto* own = getComponent<engine::Image>())
                own->setSprite(sprite);
            setText(data.value);
            break;
        }
    }
}

void RewardQuest::setText(const std::string& text) {
    if (auto* t = titulo.get())
        t->setText(text);
}

void RewardQuest::setCard(const CardReference& cardReference) {
    CardFactory* factory = CardFactory::instance();
    const auto card = cardReference.card();
    // The reference may name a card that can't be resolved, and the factory may not exist yet;
    // either way no view is made.
    if (!factory || !card)
        return;
    CardInfoRefs* view = factory->instantiateCarBookNormal(card, &gameObject(), false);
    if (!view)
        return;
    // The view is a child of the badge, so zero centres it on the badge's origin. At 0.23 a side
    // of 200 units shows as 46.
    auto& transform = view->gameObject().transform();
    transform.setLocalPosition({0.f, 0.f, 0.f});
    transform.setLocalScale({kCardScale, kCardScale, 1.f});
}

void RewardQuest::SetImg(const std::string& spriteName) {
    engine::Image* image = rewardImage.get();
    // An empty name keeps the current picture.
    if (spriteName.empty() || !image)
        return;
    if (auto& set = UiHooks::current().setSprite)
        set(spriteName, image, nullptr, true);
}

}  // namespace qm
