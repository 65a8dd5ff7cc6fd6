#pragma once
// A side's draw pile on the battle screen: one card back per card left in the side's pile (the
// last of cardsInPile is the top), the deck holder that closes over the pile when it runs out,
// and the void that opens in its place, once per battle, with its lasting effects. The tooltip
// counts the card backs, or the graveyard once the side draws from the void.
// Card backs are made on demand from the template and destroyed when the pile shrinks; one taken
// with drawOne belongs to the caller. A card back that cannot be made ends the filling early
// (one log line from the template helper), so the pile then shows fewer than the cards.
// Main thread only; the clips' end events arrive as animation events.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
namespace anim {
class Animator;
}
}  // namespace engine
class BattleCardBack;
class BattleEffect;
class Cosmetic;
class GameInstance;
class GameUser;
class TooltipCore;

class BattleCardPileVoid : public engine::Component, public engine::anim::MessageReceiver {
  public:
    BattleCardPileVoid() = default;
    BattleCardPileVoid(const BattleCardPileVoid&) = default;

    static constexpr const char* OPEN_SOUND = "void_open";

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<BattleEffect> openEffect;
    engine::Ref<BattleEffect> persistentEffect;
    engine::Ref<BattleEffect> persistentShadowEffect;
    engine::Ref<BattleEffect> voidDrawWithDeckEffect;

    bool isActivated() const { return activated_; }
    bool isOpened() const { return opened_; }
    void activate();
    void SetVoidShadowVisible(bool shadowVisible);
    void setVFXVisible(BattleEffect* vfx, bool visible);
    void onAnimatorFinishedOpening() { opened_ = true; }
    void showVoidDrawWithDeckEffect();
    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;

  private:
    bool activated_ = false;
    bool opened_ = false;
};

class BattleCardPileDeckHolder : public engine::Component, public engine::anim::MessageReceiver {
  public:
    BattleCardPileDeckHolder() = default;
    BattleCardPileDeckHolder(const BattleCardPileDeckHolder&) = default;

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::GameObject> voidShadow;
    std::function<void()> closeCallback;

    bool closed() const { return closed_; }
    void close(std::function<void()> callback);
    void onAnimatorFinishedClosing();
    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;

  private:
    bool closed_ = false;
};

class CardPile : public engine::Component {
  public:
    CardPile() = default;
    CardPile(const CardPile&) = default;

    static constexpr const char* TOOLTIP_DRAW_PILE = "battle_tooltip_draw_pile";
    static constexpr const char* TOOLTIP_VOID_PILE = "battle_tooltip_void_pile";

    engine::Ref<engine::GameObject> rectTransform;
    engine::Ref<engine::GameObject> cardBackContainer;
    engine::Ref<BattleCardPileVoid> pileVoid;
    engine::Ref<BattleCardPileDeckHolder> cardHolder;
    engine::Ref<TooltipCore> tooltip;
    engine::Ref<engine::GameObject> cardBackTemplate;
    bool isPlayer = false;
    const GameUser* gameUser = nullptr;
    const GameInstance* gameInstance = nullptr;
    std::shared_ptr<Cosmetic> cosmetic;
    std::vector<engine::Ref<BattleCardBack>> cardsInPile;

    void setup(const GameInstance& instance, const GameUser& user, bool player);
    void refresh(const GameUser& user);
    void showCardBacks(int amount);
    void updateVoidShadow();
    BattleCardBack* createCardBack();
    void dropCard(BattleCardBack& cardBack, bool setParent);
    void updateTooltipText();
    int getVisibleCount() const { return static_cast<int>(cardsInPile.size()); }
    // Still answers a card back on an empty pile (one is made first); none when none can be made.
    BattleCardBack* drawOne();
    BattleCardBack* drawOneAndRefresh(const GameUser& user);
    void closeCardHolderAndOpenVoid();
    void openVoid();
    bool isVoidActivated() const;
    bool isVoidOpened() const;
    static void printCardPile(const GameUser&, const std::string&) {}

  private:
    bool sidePileEmpty() const;
};

}  // namespace qm
