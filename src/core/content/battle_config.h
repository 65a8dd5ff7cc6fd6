#pragma once
// The rules of one battle: two switches and, by id, how cards are drawn, how mana and blood are
// gained per round, and the abilities the battle itself carries.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/ability.h"
#include "core/content/json_object_base.h"
#include "core/content/round_behaviour_base.h"

namespace qm {

QM_ENUM(DrawAction, DRAW_FULL_CARDS = 0, DRAW_ONE_CARD = 1, SHUFFLE = 2, END_OF_DAYS = 3,
        DO_NOTHING = 4, DRAW_FREE_CARD = 5, SELECT_THREE = 6, DRAW_THREE_CARDS = 7)
QM_ENUM(VoidDamageType, FIXED_5 = 0, ESCALATING = 1)

class DrawRoundBehaviour : public RoundBehaviourBase {
  public:
    DrawAction drawAction = DrawAction::DRAW_FULL_CARDS;

    template <class V>
    void fields(V& v) {
        v("drawAction", drawAction);
        RoundBehaviourBase::fields(v);
    }
};

class ManaRoundBehaviour : public RoundBehaviourBase {
  public:
    int mana = 0;

    template <class V>
    void fields(V& v) {
        v("mana", mana);
        RoundBehaviourBase::fields(v);
    }
};

class BloodRoundBehaviour : public RoundBehaviourBase {
  public:
    int blood = 0;

    template <class V>
    void fields(V& v) {
        v("blood", blood);
        RoundBehaviourBase::fields(v);
    }
};

class DrawBehaviour : public JsonObjectBase {
    QM_RECORD(DrawBehaviour)
  public:
    static constexpr int FIXED_VOID_DAMAGE = 5;

    bool selectedAsDefault = false;
    std::vector<DrawRoundBehaviour> roundBehaviours;
    DrawAction onBattleStart = DrawAction::DRAW_FULL_CARDS;
    DrawAction onEmptyDeck = DrawAction::DRAW_FULL_CARDS;
    DrawAction onFullHand = DrawAction::DRAW_FULL_CARDS;
    bool drawFromVoid = false;  // an empty deck draws from the side's void
    VoidDamageType voidDamageType = VoidDamageType::FIXED_5;

    // The champion's damage for a draw from the void, given the side's void draws so far.
    int GetVoidDamage(int voidDraws) const {
        return voidDamageType == VoidDamageType::ESCALATING ? voidDraws : FIXED_VOID_DAMAGE;
    }
    template <class GameUser>
    requires requires(const GameUser& u) { u.voidDraws; }
    int GetVoidDamage(const GameUser& gameUser) const {
        return GetVoidDamage(static_cast<int>(gameUser.voidDraws));
    }

    template <class V>
    void fields(V& v) {
        v("selectedAsDefault", selectedAsDefault);
        v("roundBehaviours", roundBehaviours);
        v("onBattleStart", onBattleStart);
        v("onEmptyDeck", onEmptyDeck);
        v("onFullHand", onFullHand);
        v("drawFromVoid", drawFromVoid);
        v("voidDamageType", voidDamageType);
        JsonObjectBase::fields(v);
    }
};

class ManaBehaviour : public JsonObjectBase {
    QM_RECORD(ManaBehaviour)
  public:
    int maxMana = 0;
    int maxRelicWell = 0;
    bool cumulative = false;  // unspent mana carries over
    bool selectedAsDefault = false;
    bool drawManaOrb = false;  // the second player gets the mana orb card at the start
    std::vector<ManaRoundBehaviour> roundBehaviours;

    template <class V>
    void fields(V& v) {
        v("maxMana", maxMana);
        v("maxRelicWell", maxRelicWell);
        v("cumulative", cumulative);
        v("selectedAsDefault", selectedAsDefault);
        v("drawManaOrb", drawManaOrb);
        v("roundBehaviours", roundBehaviours);
        JsonObjectBase::fields(v);
    }
};

class BloodBehaviour : public JsonObjectBase {
    QM_RECORD(BloodBehaviour)
  public:
    int maxMana = 0;  // the highest blood
    bool cumulative = false;
    bool selectedAsDefault = false;
    std::vector<BloodRoundBehaviour> roundBehaviours;

    template <class V>
    void fields(V& v) {
        v("maxMana", maxMana);
        v("cumulative", cumulative);
        v("selectedAsDefault", selectedAsDefault);
        v("roundBehaviours", roundBehaviours);
        JsonObjectBase::fields(v);
    }
};

// Abilities that belong to the battle rather than to a card.
class BattleAbility : public JsonObjectBase {
    QM_RECORD(BattleAbility)
  public:
    std::string description;
    AbilityList abilities;

    template <class V>
    void fields(V& v) {
        v("description", description);
        v("abilities", abilities);
        JsonObjectBase::fields(v);
    }
};

class BattleConfig : public JsonObjectBase {
    QM_RECORD(BattleConfig)
  public:
    // The idString of the mana orb spell.
    static constexpr std::string_view MANA_ORB_ID = "5f24811e361a7473707e348a";

    std::string description;
    bool retaliate = false;       // a defending ally strikes back
    bool separateAttack = false;  // attacking is a step of its own
    bool selectedAsDefault = false;
    std::shared_ptr<JsonReference> drawBehaviourReference;
    std::shared_ptr<JsonReference> manaBehaviourReference;
    std::shared_ptr<JsonReference> bloodBehaviourReference;
    std::shared_ptr<JsonReference> battleAbilityReference;

    // Resolved once and cached; a miss is looked up again on the next read. Without a
    // reference, the default behaviour of its list.
    std::shared_ptr<DrawBehaviour> drawBehaviour() const;
    std::shared_ptr<ManaBehaviour> manaBehaviour() const;
    std::shared_ptr<BloodBehaviour> bloodBehaviour() const;
    // Without a reference, none.
    std::shared_ptr<BattleAbility> battleAbility() const;

    template <class V>
    void fields(V& v) {
        v("description", description);
        v("retaliate", retaliate);
        v("separateAttack", separateAttack);
        v("selectedAsDefault", selectedAsDefault);
        v("drawBehaviourReference", drawBehaviourReference);
        v("manaBehaviourReference", manaBehaviourReference);
        v("bloodBehaviourReference", bloodBehaviourReference);
        v("battleAbilityReference", battleAbilityReference);
        v("_drawBehaviour", _drawBehaviour);
        v("_manaBehaviour", _manaBehaviour);
        v("_bloodBehaviour", _bloodBehaviour);
        v("_battleAbility", _battleAbility);
        JsonObjectBase::fields(v);
    }

  private:
    mutable std::shared_ptr<DrawBehaviour> _drawBehaviour;
    mutable std::shared_ptr<ManaBehaviour> _manaBehaviour;
    mutable std::shared_ptr<BloodBehaviour> _bloodBehaviour;
    mutable std::shared_ptr<BattleAbility> _battleAbility;
};

// The default behaviours: the first record of each list marked selectedAsDefault, or null.
class BattleConfigManager {
  public:
    static std::shared_ptr<DrawBehaviour> getDefaultDrawBehaviour();
    static std::shared_ptr<ManaBehaviour> getDefaultManaBehaviour();
    static std::shared_ptr<BloodBehaviour> getDefaultBloodBehaviour();
};

}  // namespace qm
