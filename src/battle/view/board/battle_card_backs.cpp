/*
 * Keeps a two-way link between card backs and generated names: add() hands out a name, find()
 * resolves it and remove() forgets it. Names are not reused, because the counter only grows.
 */
#include "battle/view/board/battle_card_backs.h"

#include "battle/view/board/battle_card_back.h"

namespace qm {

CardObject BattleCardBacks::add(BattleCardBack* cardBack) {
    if (!cardBack)
        return {};
    // Adding the same card back twice returns its first name and leaves the counter alone.
    if (CardObject known = nameOf(cardBack))
        return known;
    std::string name = "cardBack-" + std::to_string(next_++);
    byName_.emplace(name, engine::Ref<BattleCardBack>(cardBack));
    return CardObject::back(std::move(name));
}

BattleCardBack* BattleCardBacks::find(const CardObject& object) const {
    if (!object.isBack())
        return nullptr;
    const auto it = byName_.find(object.cardId);
    return it == byName_.end() ? nullptr : it->second.get();
}

CardObject BattleCardBacks::nameOf(const BattleCardBack* cardBack) const {
    // A linear search by pointer; null is refused first, since references to destroyed card backs
    // also read as null and would match it.
    if (cardBack)
        for (const auto& [name, ref] : byName_)
            if (ref.get() == cardBack)
                return CardObject::back(name);
    return {};
}

void BattleCardBacks::remove(const CardObject& object) {
    if (object.isBack())
        byName_.erase(object.cardId);
}

}  // namespace qm
