/*
 * Fits a paged book to its area and decides when it has to be drawn again. Activation either
 * initialises the book or goes through checkBookNeedsUpdate, and a changed screen ratio takes that
 * second path after a delay. Derived books supply init and showPage, and have to call
 * subscribeRatio to hear of ratio changes. BooksUI finds the current book through the state of its
 * bookmark section.
 */
#include "collection/view/book_ui.h"

#include <cmath>

#include "collection/view/book_marks_ui.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/layout_group.h"
#include "shell/resolution_manager.h"

namespace qm {

int BookUI::computeColumns() const {
    auto* area = background.get();
    auto* grid = content.get() ? content->getComponent<engine::GridLayoutGroup>() : nullptr;
    // Written as a negated comparison so that a NaN cell width is turned away along with zero and
    // negative ones.
    if (!area || !grid || !area->rectTransform() || !(grid->cellSize.x > 0.f))
        return 0;
    // An area of 1000 with cells of 200 gives 5.0 and so 4 columns; 900 gives 4.5, which rounds to
    // 4 and leaves 3.
    const double ratio = area->rectTransform()->rect().width / grid->cellSize.x;
    if (!std::isfinite(ratio))
        return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(ratio)) - 1;
}

void BookUI::updateAmountOfItemsPerPage() {
    auto* grid = content.get() ? content->getComponent<engine::GridLayoutGroup>() : nullptr;
    if (!grid)
        return;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = computeColumns();
    itemsPerPage = grid->constraintCount;
}

void BookUI::checkInitBook() {
    if (!initialised) {
        init();
        return;
    }
    if (std::abs(ResolutionManager::getScreenRatio() - currentRatioScreen) > RATIO_TOLERANCE) {
        updateAmountOfItemsPerPage();
        showPage(currentPage);
    }
}

void BookUI::checkBookNeedsUpdate() {
    const int before = itemsPerPage;
    updateAmountOfItemsPerPage();
    if (floatUpdateOnEnable || before != itemsPerPage || state == State::AddingItems)
        updateBook();
}

void BookUI::subscribeRatio() {
    if (ratioListener_ >= 0)
        return;
    ratioListener_ = ResolutionManager::onChangedRatio().addListener(
        [this](ResolutionManager*) { onChangedRatio(); });
}

void BookUI::onChangedRatio() {
    if (!gameObject().activeInHierarchy())
        return;
    // Stopping the earlier task restarts the delay, so a burst of ratio changes ends in one check.
    ratioTask_.stop();
    ratioTask_ = startTask([this]() -> engine::Task {
        co_await engine::seconds(RATIO_CHANGE_DELAY);
        checkBookNeedsUpdate();
    });
}

void BookUI::onEnable() {
    if (initialised)
        checkBookNeedsUpdate();
    else
        init();
}

void BookUI::onDestroy() {
    // The listener captures this, so it must not outlive the book.
    if (ratioListener_ >= 0)
        ResolutionManager::onChangedRatio().removeListener(ratioListener_);
    ratioListener_ = -1;
    finishBook();
}

BookUI* BooksUI::getActiveBook() const {
    for (const auto& ref : books) {
        BookUI* book = ref.get();
        if (!book)
            continue;
        if (auto* section = book->getComponentInParent<BookMarkContentUI>(true);
            section && section->isActive())
            return book;
    }
    return nullptr;
}

void BooksUI::awake() {
    for (const auto& ref : books)
        if (BookUI* book = ref.get())
            book->gameObject().setActive(false);
}

}  // namespace qm
