/*
 * Turns the book's pages while an arrow key is held, faster the longer it is held.
 */
#include "collection/view/navigation_book.h"

#include "collection/view/cards_book_ui.h"
#include "engine/input.h"
#include "engine/time.h"

namespace qm {

void NavigationBook::awake() {
    instance = engine::Ref<NavigationBook>(this);
}

void NavigationBook::onDestroy() {
    // Checked so that a component going away does not clear an instance that has since replaced
    // it.
    if (instance.get() == this)
        instance = {};
}

bool NavigationBook::canButtonNext() const {
    return engine::Time::time() - lastTimeClickNext > timeWaitNavigate;
}

void NavigationBook::onUpdate() {
    if (!enableClickNext)
        return;
    const bool left = engine::Input::getKey(engine::KeyCode::LeftArrow);
    // Left wins when both arrows are held.
    if (left || engine::Input::getKey(engine::KeyCode::RightArrow)) {
        if (canButtonNext()) {
            if (CardsBookUI* book = cardBookUI.get())
                left ? book->back() : book->next();
            lastTimeClickNext = engine::Time::time();
        }
        // Each held frame shortens the wait: from 0.5 with an acceleration of 0.1, one second
        // leaves 0.4. Releasing the keys restores it.
        timeWaitNavigate -= _acceleration * static_cast<float>(engine::Time::deltaTime());
        return;
    }
    timeWaitNavigate = _startAcceleration;
}

}  // namespace qm
