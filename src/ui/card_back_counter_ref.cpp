/*
 * Sets the number and the card of a reward stack; a reference that is not set is skipped without
 * an error.
 */
#include "ui/card_back_counter_ref.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui/text.h"

namespace qm {

void CardBackCounterRef::setCount(int count) {
    if (_countText)
        _countText->setText(std::to_string(count));
    if (_back)
        _back->setActive(count > 1);
}

void CardBackCounterRef::setCard(engine::GameObject& cardView) {
    if (!_cardContainer)
        return;
    // The world position is not kept, and the reset below puts the view exactly on the container.
    cardView.setParent(_cardContainer.get(), false);
    cardView.transform().setLocalPosition({0.f, 0.f, 0.f});
}

}  // namespace qm
