#pragma once
// The face-down card of the battle screen: it sits in a pile, flies to a hand, carries a face-up
// card view while peeked, revealed or turned, and plays the triggers battle actions ask for
// (the clips are the board clip table's). `state` is the last animation state asked for.
// Its picture is the side's card back cosmetic ("<image>_battle", and "<image>_small" on the
// opponent's flat variant); a picture that cannot be loaded leaves the image as it was.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/content/json_enum.h"
#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
namespace anim {
class Animator;
}
}  // namespace engine
class CardBattleRefs;
class Cosmetic;

QM_ENUM(CardBackState, PILE = 0, DRAWN = 1, TURNED = 2, ENLARGED = 3, DISCARD_HAND = 4,
        BANISHED = 5)

// The cosmetic manager's card back lookups, for a screen below the market: the side's card back
// by id, the player's favourite and the default card back. The defaults read the user services'
// catalogue and the content's cosmetic list; the market may install its own.
struct CardBackCosmetics {
    static std::function<std::shared_ptr<Cosmetic>(const std::string& id)> getCosmetic;
    static std::function<std::shared_ptr<Cosmetic>()> getSelectedFavorite;
    static std::function<std::shared_ptr<Cosmetic>()> getDefault;
    static void restoreDefaults();
};

class BattleCardBack : public engine::Component, public engine::anim::MessageReceiver {
  public:
    BattleCardBack() = default;
    BattleCardBack(const BattleCardBack&) = default;

    using CardBackState = qm::CardBackState;

    engine::Ref<engine::GameObject> rectTransform;
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::GameObject> cardParent;
    engine::Ref<engine::Image> cardBackImage;
    engine::Ref<engine::Image> cardBackImageFlat;
    engine::Ref<CardBattleRefs> card;
    bool isPlayer = false;
    CardBackState state = CardBackState::PILE;
    bool isEnlarged = false;

    // A copy of the template looks its parts up on its own object.
    void bindParts();
    void setup(bool player, const std::shared_ptr<Cosmetic>& cosmetic);
    void setCard(CardBattleRefs* cardView);
    void updateAnimatorSpeed();
    void runTrigger(std::string_view trigger);
    void onAnimatorFinishedTurning() {}

    void idle();
    void showDrawn();
    void draw();
    void turn();
    void peek();
    void stopPeeking();
    void fakeTurned();
    void showEnlarged();
    void discardFromHand();
    void banish();
    // The operation of a trigger name ("drawn", "turn", "peek", "stopPeeking", "banish", ...);
    // false for a name that is none of them.
    bool playTrigger(std::string_view trigger);

    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;
};

}  // namespace qm
