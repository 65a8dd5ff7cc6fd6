#pragma once
// A random discard from one of a side's card lists: the draw pile or the void. The card is drawn
// with the battle's random source, so a replay of the server's values picks the same one.
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/card_object.h"
#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"
#include "engine/task.h"

namespace qm {

// `side` is the side discarding; `slot` is unused.
class ActionDiscardFromCardListBase
    : public DiscardCardAction,
      public PlayableAction,
      public std::enable_shared_from_this<ActionDiscardFromCardListBase> {
  public:
    ActionDiscardFromCardListBase(BattleFlowContext* controller, GameUser* gameUser = nullptr,
                                  AbilityInstancePtr ability = nullptr, From list = From::PILE);

    std::vector<CardInstancePtr>* discardList = nullptr;
    std::string discardListName;
    CardInstancePtr cardInstance;  // the card chosen
    CardObject cardBack;

    void Execute() override;
    void onDiscardFinished() { ActionFinished(); }
    engine::Task banishCardBack();

  protected:
    virtual void initialSetup(CardInstance& card);
    virtual std::vector<CardInstancePtr>* getDiscardList();
    virtual std::string getDiscardListName() const;
    virtual bool shouldCycleCard(const CardInstance& card) const;
    virtual bool shouldRunDiscardTriggers() const;

  private:
    void show();
    void discardObject(const CardObject& object);
};

class ActionDiscardFromPile : public ActionDiscardFromCardListBase {
  public:
    explicit ActionDiscardFromPile(BattleFlowContext* controller, GameUser* gameUser = nullptr,
                                   AbilityInstancePtr ability = nullptr)
        : ActionDiscardFromCardListBase(controller, gameUser, std::move(ability), From::PILE) {}
    std::string ToString() const override { return "ActionDiscardFromPile"; }

  protected:
    std::vector<CardInstancePtr>* getDiscardList() override;
    std::string getDiscardListName() const override { return "pile"; }
    bool shouldCycleCard(const CardInstance& card) const override;
    bool shouldRunDiscardTriggers() const override { return true; }
};

// A card discarded from the void is banished: it never returns and runs no discard triggers.
class ActionDiscardFromVoid : public ActionDiscardFromCardListBase {
  public:
    explicit ActionDiscardFromVoid(BattleFlowContext* controller, GameUser* gameUser = nullptr,
                                   AbilityInstancePtr ability = nullptr)
        : ActionDiscardFromCardListBase(controller, gameUser, std::move(ability), From::VOID) {}
    std::string ToString() const override { return "ActionDiscardFromVoid"; }

  protected:
    void initialSetup(CardInstance& card) override { card.banished = true; }
    std::vector<CardInstancePtr>* getDiscardList() override;
    std::string getDiscardListName() const override { return "void"; }
};

}  // namespace qm
