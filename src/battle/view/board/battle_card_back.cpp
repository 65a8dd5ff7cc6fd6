/*
 * Drives one card back by sending triggers to its animator and recording the matching `state`,
 * which draw() reads to choose the trigger that fits the current pose. bindParts() comes first,
 * because setup(), setCard() and the triggers work through the references it stores; a missing
 * animator or image is skipped, and `state` still advances. setup() takes its picture from the
 * given cosmetic or, without one, from the replaceable lookups in CardBackCosmetics. playTrigger()
 * maps trigger names onto the same operations that callers can use directly.
 */
#include "battle/view/board/battle_card_back.h"

#include "battle/flow/battle_settings.h"
#include "battle/view/board/battle_board_clips.h"
#include "core/content/cosmetic.h"
#include "core/content/json_tools.h"
#include "core/services/logger.h"
#include "core/user/user_services.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "shell/asset_manager.h"
#include "ui/card_battle_refs.h"

namespace qm {

namespace {

// The image keeps its picture and colour when the sprite cannot be loaded.
void loadSprite(const std::string& name, engine::Image* image) {
    if (!image)
        return;
    // Colour and sprite are captured by value because the callback may run after this function has
    // returned. If the image still has its former sprite by then, no new picture arrived and the
    // former colour is put back.
    const engine::Color before = image->color();
    const auto previous = image->sprite();
    AssetManager::setSprite(
        name, image,
        [before, previous](engine::Image* img) {
            if (img && img->sprite() == previous)
                img->setColor(before);
        },
        true);
}

std::shared_ptr<Cosmetic> fallbackCardBack(bool player) {
    // The opponent shows the default card back; the player the favourite (default when none).
    const auto& lookup = player ? CardBackCosmetics::getSelectedFavorite : CardBackCosmetics::getDefault;
    // An empty std::function would throw when called, so a lookup that is not installed counts as
    // no cosmetic.
    return lookup ? lookup() : nullptr;
}

std::shared_ptr<Cosmetic> cosmeticById(const std::string& id) {
    // An id that resolves to something other than a Cosmetic gives null as well, through the
    // dynamic cast.
    return id.empty() ? nullptr
                      : std::dynamic_pointer_cast<Cosmetic>(UserServices::items().getCosmetic(id));
}

std::shared_ptr<Cosmetic> favouriteCardBack() {
    return std::dynamic_pointer_cast<Cosmetic>(
        UserServices::items().getSelectedFavorite(CosmeticKind::CardBack, {}));
}

std::shared_ptr<Cosmetic> defaultCardBack() {
    try {
        // The first enabled card back that is a default and has no refId wins, so the order of the
        // list decides between several. A missing list, no match or a caught exception all end in
        // null, which setup() accepts.
        if (const auto list = JsonTools::getList<Cosmetic>(false))
            for (const auto& cosmetic : *list)
                if (cosmetic && !cosmetic->disable && cosmetic->itemType == ItemType::CardBack &&
                    cosmetic->isDefault() && !cosmetic->refId())
                    return cosmetic;
    } catch (const std::exception& e) {
        Logger::error("CardBackCosmetics", "getDefault", e);
    }
    return nullptr;
}

}  // namespace

// These three can be replaced at run time. fallbackCardBack() reads its two on each call, so a
// newly installed function counts from the next setup() without a cosmetic.
std::function<std::shared_ptr<Cosmetic>(const std::string&)> CardBackCosmetics::getCosmetic =
    cosmeticById;
std::function<std::shared_ptr<Cosmetic>()> CardBackCosmetics::getSelectedFavorite =
    favouriteCardBack;
std::function<std::shared_ptr<Cosmetic>()> CardBackCosmetics::getDefault = defaultCardBack;

void CardBackCosmetics::restoreDefaults() {
    getCosmetic = cosmeticById;
    getSelectedFavorite = favouriteCardBack;
    getDefault = defaultCardBack;
}

void BattleCardBack::bindParts() {
    engine::GameObject& self = gameObject();
    rectTransform = &self;
    animator = self.getComponent<engine::anim::Animator>();
    // A controller that is already set is kept; the board clip table only fills the gap.
    if (engine::anim::Animator* a = animator.get(); a && !a->controller())
        a->setController(BoardClips::controller(BoardClips::CARD_BACK));
    // Becomes null when there is no such child, and setCard() then parents the view to this
    // object. The image references below are written only when their child is found.
    cardParent = self.find("CardParent");
    if (engine::GameObject* image = self.find("Image"))
        cardBackImage = image->getComponent<engine::Image>();
    if (engine::GameObject* flat = self.find("ImageFlat"))
        cardBackImageFlat = flat->getComponent<engine::Image>();
}

void BattleCardBack::setup(bool player, const std::shared_ptr<Cosmetic>& cosmetic) {
    isPlayer = player;
    const std::shared_ptr<Cosmetic> chosen = cosmetic ? cosmetic : fallbackCardBack(player);
    // With no cosmetic at all the images keep what they show, but `isPlayer` has already changed.
    if (!chosen)
        return;
    loadSprite(chosen->image + "_battle", cardBackImage.get());
    if (!player)
        loadSprite(chosen->image + "_small", cardBackImageFlat.get());
}

void BattleCardBack::setCard(CardBattleRefs* cardView) {
    card = cardView;
    // Passing null only forgets the view; it is not moved out of this object.
    if (!cardView)
        return;
    cardView->gameObject().setParent(cardParent ? cardParent.get() : &gameObject(), false);
    cardView->transform().setLocalScale({1.f, 1.f, 1.f});
    cardView->transform().setLocalPosition({0.f, 0.f, 0.f});
}

void BattleCardBack::updateAnimatorSpeed() {
    const float speed = BattleSettings::ScaleSpeedBySpeedSetting(1);
    // Runs before each trigger, so a changed speed setting takes effect with the next animation,
    // and the animator is written to only when the value differs.
    if (engine::anim::Animator* a = animator.get(); a && a->speed() != speed)
        a->setSpeed(speed);
}

void BattleCardBack::runTrigger(std::string_view trigger) {
    updateAnimatorSpeed();
    if (engine::anim::Animator* a = animator.get())
        a->setTrigger(trigger);
}

void BattleCardBack::idle() {
    runTrigger("idle");
    state = CardBackState::PILE;
}

void BattleCardBack::showDrawn() {
    runTrigger("drawn");
    state = CardBackState::DRAWN;
}

void BattleCardBack::draw() {
    // The clip has to start from the current pose: ENLARGED sends "drawEnlarged", TURNED sends
    // "drawTurned", and PILE, DISCARD_HAND or BANISHED send plain "draw". When already DRAWN
    // nothing is sent, so a second draw() does not replay the flight.
    if (state == CardBackState::ENLARGED)
        runTrigger("drawEnlarged");
    else if (state == CardBackState::TURNED)
        runTrigger("drawTurned");
    else if (state != CardBackState::DRAWN)
        runTrigger("draw");
    state = CardBackState::DRAWN;
}

void BattleCardBack::turn() {
    runTrigger("turn");
    state = CardBackState::TURNED;
}

void BattleCardBack::peek() {
    runTrigger("peek");
    // Shares TURNED with turn(), so a draw() straight after a peek sends "drawTurned".
    state = CardBackState::TURNED;
}

void BattleCardBack::stopPeeking() {
    // The trigger depends on whether a card view is attached, so setCard(nullptr) before this call
    // changes the animation. The state becomes PILE either way.
    runTrigger(card ? "stopPeeking" : "drawEnlarged");
    state = CardBackState::PILE;
}

void BattleCardBack::fakeTurned() {
    // Sets the state without a trigger: nothing moves now, but the next draw() sends "drawTurned".
    state = CardBackState::TURNED;
}

void BattleCardBack::showEnlarged() {
    isEnlarged = true;
    runTrigger("enlarge");
    state = CardBackState::ENLARGED;
}

void BattleCardBack::discardFromHand() {
    isEnlarged = false;
    runTrigger("discardHand");
    state = CardBackState::DISCARD_HAND;
}

void BattleCardBack::banish() {
    runTrigger("banish");
    state = CardBackState::BANISHED;
}

bool BattleCardBack::playTrigger(std::string_view trigger) {
    struct Entry {
        std::string_view name;
        void (BattleCardBack::*operation)();
    };
    // Names lead to operations, not straight to the animator, so `state` stays in step. For
    // example, "draw" on an enlarged card back ends up as the trigger "drawEnlarged".
    static constexpr Entry entries[] = {
        {"idle", &BattleCardBack::idle},
        {"drawn", &BattleCardBack::showDrawn},
        {"draw", &BattleCardBack::draw},
        {"turn", &BattleCardBack::turn},
        {"peek", &BattleCardBack::peek},
        {"stopPeeking", &BattleCardBack::stopPeeking},
        {"enlarge", &BattleCardBack::showEnlarged},
        {"discardHand", &BattleCardBack::discardFromHand},
        {"banish", &BattleCardBack::banish},
    };
    for (const Entry& e : entries)
        if (e.name == trigger) {
            (this->*e.operation)();
            return true;
        }
    return false;
}

bool BattleCardBack::receiveMessage(std::string_view name, const engine::anim::MessageArg&) {
    // The return value tells whether the name is known here; the handler itself does nothing.
    if (name == "onAnimatorFinishedTurning") {
        onAnimatorFinishedTurning();
        return true;
    }
    return false;
}

}  // namespace qm
