#pragma once
// A card's kind found without dynamic_cast's walk of the class tree, for questions asked of every
// slot on every step of a battle: a final class by a type test (only final classes are accepted,
// as a type test would miss a subclass), a fighting card by its own virtual answer.
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "battle/rules/state/card_instance.h"

namespace qm {

// The card when it is of the final class T, else none.
template <class T>
const T* exactly(const CardInstance* card) {
    static_assert(std::is_final_v<T>, "a type test would miss a subclass");
    return card && typeid(*card) == typeid(T) ? static_cast<const T*>(card) : nullptr;
}

// The same as a shared pointer that shares the card's ownership, as dynamic_pointer_cast gives.
template <class T>
std::shared_ptr<T> exactlyShared(const std::shared_ptr<CardInstance>& card) {
    const T* kind = exactly<T>(card.get());
    return kind ? std::shared_ptr<T>(card, const_cast<T*>(kind)) : nullptr;
}

// A fighting card (an ally or a champion) sharing the card's ownership, through the kind's own
// answer: what dynamic_pointer_cast<CardInstanceAttack> gives.
inline std::shared_ptr<CardInstanceAttack> attackCardOf(const std::shared_ptr<CardInstance>& card) {
    CardInstanceAttack* attack = card ? card->asAttackCard() : nullptr;
    return attack ? std::shared_ptr<CardInstanceAttack>(card, attack) : nullptr;
}

}  // namespace qm
