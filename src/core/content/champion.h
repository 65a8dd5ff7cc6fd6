#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/content/attack_card.h"
#include "core/content/card_reference.h"
#include "core/content/user_equipment.h"

namespace qm {

class UserChampion;

class Champion : public AttackCard {
    QM_RECORD(Champion)
  public:
    // The item type word of a champion in purchase requests.
    static constexpr std::string_view BUY_TYPE = "CHAMPION";

    std::shared_ptr<CardReference> heroCard;
    std::shared_ptr<CardReference> heroPack1;  // a card pack definition id
    std::shared_ptr<CardReference> heroPack2;
    std::vector<std::shared_ptr<UserEquipment>> equipments;  // blood-ability slots, in unlock order
    int mana = 0;  // the champion's own value; Card::mana stays 0 for champions

    std::shared_ptr<UserChampion> userChampion() const;

    bool AffiliatesTo(AffiliationObject obj) const override {
        return obj == AffiliationObject::CHAMPION;
    }
    std::shared_ptr<Card> createClone() const override { return std::make_shared<Champion>(); }
    // The battle copy shares the equipment entries and has none of the champion's own mana.
    void cloneFromCard(const Card& card) override;

    int compareName(const Champion& other) const;
    bool isHeroCard(const Card& card) const;
    std::shared_ptr<Equipment> getBloodAbilityByName(std::string_view abilityName) const;
    // The names of the blood abilities usable at that champion level, in list order.
    std::vector<std::string> getBloodAbilityNames(int championLevel) const;

    template <class V>
    void fields(V& v) {
        v("heroCard", heroCard);
        v("heroPack1", heroPack1);
        v("heroPack2", heroPack2);
        v("equipments", equipments);
        v("mana", mana);
        AttackCard::fields(v);
    }
};

}  // namespace qm
