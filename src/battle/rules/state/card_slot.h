#pragma once
// One place for a card in a battle: a field, hand, revealed, equipment or relic position, a
// side's special "last" slot, or a fake slot carrying an off-board card. Slots are equal by id.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/ability.h"
#include "core/content/copy_arena.h"
#include "core/content/record_mapping.h"
#include "core/content/target.h"

namespace qm {

class AbilityInstance;
class CardInstance;
class CardSlot;
class EquipmentInstance;

using CardInstancePtr = std::shared_ptr<CardInstance>;
using AbilityInstancePtr = std::shared_ptr<AbilityInstance>;
// A battle copy's lists take their storage from the copy's arena (copy_arena.h).
using AbilityInstanceList = std::vector<AbilityInstancePtr, CopyListAllocator<AbilityInstancePtr>>;
using CardSlotPtr = std::shared_ptr<CardSlot>;

QM_ENUM(SlotArea, FIELD = 0, HAND = 1, REVEALED = 2, EQUIPMENT = 3, RELIC = 4, SPECIAL = 5)

// A card's reference to a slot (its last attacker's, its last target's). It does not own the
// slot, so cards and slots never keep each other alive; its JSON form is the slot's id, and a
// battle copy points it at the copy's slot of that id.
struct SlotLink {
    std::weak_ptr<CardSlot> slot;
    std::optional<std::string> id;
    bool present = false;

    std::shared_ptr<CardSlot> get() const { return slot.lock(); }
    void set(const CardSlotPtr& target);
    void clear();

    void readJsonCustom(const Json& j);
    void writeJsonCustom(Json& j) const;
    void hashCustom(RecordHash& hash) const;
};

class CardSlot final : public TargetSlotView {
  public:
    std::optional<std::string> id;
    std::int64_t userId = -1;
    CardInstancePtr card;
    std::int32_t slot = 0;
    SlotArea slotArea = SlotArea::FIELD;
    std::int32_t order = 0;
    // Absent until the first ability is attached to the empty slot; getCopy shares it.
    std::shared_ptr<AbilityInstanceList> attachedAbilities;

    CardSlot() = default;
    CardSlot(std::int32_t index, std::optional<std::string> slotId, std::int64_t owner,
             SlotArea area);

    static CardSlotPtr CreateFakeSlot(std::int32_t index, std::int64_t userId,
                                      CardInstancePtr cardInstance);

    bool IsEmpty() const { return card == nullptr; }
    std::shared_ptr<EquipmentInstance> equipment() const;
    bool IsNextTo(const CardSlot& initPoint) const;
    bool isAdjacent(const CardSlot& otherSlot) const { return IsNextTo(otherSlot); }
    bool hasCardAlive() const;
    bool AffiliatesTo(AffiliationObject obj) const;
    bool AffiliatesTo(const std::vector<AffiliationObject>& objects) const;
    AbilityInstancePtr GetAbilityInstanceByReferenceId(std::string_view refId) const;
    // Appends to attachedAbilities, creating the list when absent.
    void attachAbility(AbilityInstancePtr instance);
    // Removes the attached instances of the template; true when one went.
    bool detachAbilities(AbilityTemplateName templateName);
    CardSlotPtr getCopy() const;
    bool Equals(const CardSlot* other) const;
    std::string ToString() const;

    // TargetSlotView
    bool hasCard() const override { return card != nullptr; }
    bool cardIsChampion() const override;
    bool cardIsAlly() const override;
    bool isFightingCard() const override;
    bool cardVeiled() const override;
    bool cardHasStealth() const override;
    std::string cardSpecification() const override;

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("userId", userId);
        v("card", card);
        v("slot", slot);
        v("slotArea", slotArea);
        v("order", order);
        v("attachedAbilities", attachedAbilities);
    }
};

template <>
struct CopyConstructs<CardSlot> : std::true_type {};

// List membership by slot equality (by id).
bool containsSlot(const std::vector<CardSlotPtr>& slots, const CardSlot* slot);

}  // namespace qm
