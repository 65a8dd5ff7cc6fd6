/*
 * Asks the installed hook for a champion book and, if it gets one, lists it with the screen's
 * books and puts off its setup until the section is shown.
 */
#include "collection/view/champion_tab.h"

#include "collection/view/book_marks_ui.h"
#include "collection/view/book_ui.h"
#include "collection/view/collection_view_hooks.h"
#include "engine/game_object.h"

namespace qm {

void buildChampionTab(BookMarkContentUI& section, BooksUI& books, EditDecksUI* decks) {
    auto& build = CollectionViewHooks::current().buildChampionSection;
    BookUI* book = build ? build(&section.gameObject(), decks) : nullptr;
    if (!book)
        return;
    books.books.emplace_back(book);
    // The callback is stored in the section and holds a Ref, so it does nothing once the book is
    // gone.
    section.actionActive = [held = engine::Ref<BookUI>(book)] {
        if (BookUI* b = held.get())
            b->checkInitBook();
    };
}

}  // namespace qm
