/*
 * Shows a champion's picture in a frame and passes the level animation on to hooks. build() makes
 * the frame and its picture and links the two; loadChampion then fills the picture or hides the
 * whole frame. Sprites and animations go through hooks that may be unset, so each is tested before
 * it is called.
 */
#include "battle/view/session/champion_frame_end_battle_ui.h"

#include <utility>

#include "battle/view/session/battle_result_popup.h"
#include "core/content/card.h"
#include "core/content/cosmetic.h"
#include "core/services/logger.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

constexpr const char* LOG = "ChampionFrameEndBattleUI";
constexpr engine::Vector2 kFrameSize{160.f, 220.f};
constexpr engine::Vector2 kPictureSize{146.f, 206.f};

}  // namespace

void ChampionFrameEndBattleUI::loadChampion(const std::shared_ptr<UserChampion>& champion,
                                            const std::shared_ptr<UserDeck>& deck) {
    engine::Image* image = championImage.get();
    const auto card = champion ? champion->card() : nullptr;
    // An empty frame would only stand in the way.
    gameObject().setActive(card != nullptr);
    // A missing champion hides the frame silently; a champion whose card cannot be found is also
    // logged.
    if (!image || !card) {
        if (champion && !card)
            Logger::warn(LOG, "loadChampion: no champion card");
        return;
    }
    const auto& setSprite = UiHooks::current().setCardSpriteNormal;
    if (!setSprite)
        return;
    // The cast gives null when the skin is missing or is no Cosmetic. Then, or with a default
    // skin, the card's own image is used, or an empty name if it has none.
    const auto skin = deck ? std::dynamic_pointer_cast<Cosmetic>(deck->skin()) : nullptr;
    if (skin && !skin->isDefault())
        setSprite("", image, skin.get());
    else
        setSprite(card->image().value_or(""), image, nullptr);
}

bool ChampionFrameEndBattleUI::playAnimLevel(const BattleInfo& battle,
                                             std::function<void()> onFinish) {
    const auto& play = BattleResultPopup::hooks().playAnimLevel;
    // False means there is no hook or the hook declined. Without a hook onFinish is never run, so
    // the caller has to go on by itself.
    return play && play(battle, std::move(onFinish));
}

void ChampionFrameEndBattleUI::stopAnimLevel() {
    if (const auto& stop = BattleResultPopup::hooks().stopAnimLevel)
        stop();
}

// The component sits on the frame object, so deactivating it in loadChampion hides the picture
// too. The sizes leave a border of 7 units on each side: (160 - 146) / 2 and (220 - 206) / 2.
ChampionFrameEndBattleUI* ChampionFrameEndBattleUI::build(engine::GameObject& parent, float x,
                                                          float y) {
    engine::Image* frame =
        engine::UiFactory::image(OBJECT_NAME, &parent, {0.32f, 0.24f, 0.12f, 1.f}, kFrameSize);
    engine::UiFactory::place(frame->gameObject(), {x, y}, kFrameSize);
    // Created fully transparent, so no blank rectangle covers the frame before a sprite is set.
    engine::Image* picture =
        engine::UiFactory::image("ChampionImage", &frame->gameObject(), {0.f, 0.f, 0.f, 0.f},
                                 kPictureSize);
    engine::UiFactory::place(picture->gameObject(), {0.f, 0.f}, kPictureSize);
    auto* ui = frame->gameObject().addComponent<ChampionFrameEndBattleUI>();
    ui->championImage = picture;
    return ui;
}

}  // namespace qm
