#pragma once
// The collection's champions tab: the champion book the market builds into the tab's section
// joins the screen's books (so the back key reaches its zoom) and is set up on the tab's first
// showing. Without the market the section stays empty.
namespace qm {

class BookMarkContentUI;
class BooksUI;
class EditDecksUI;

void buildChampionTab(BookMarkContentUI& section, BooksUI& books, EditDecksUI* decks);

}  // namespace qm
