/*
 * Checks two rules of the bookmark strip: a realm tab with an unknown name is dropped with a
 * logged line while the others keep working, and a click on the selected champion tab reaches its
 * section only in zoom mode. build creates the strip and wires the section hooks to counters in
 * the fixture. A call to frame() then lets start select the Order tab, after which the tests click
 * and read the counters.
 */
#include "collection/view/book_marks_ui.h"

#include <gtest/gtest.h>

#include "collection/view/collection_view_fixture.h"
#include "engine/ui/ui_factory.h"

namespace qm {
namespace {

class BookMarksTest : public testing::CollectionViewTest {
  protected:
    // Tabs named as given, a champion tab and three sections counting their hooks; built
    // inactive so that the strip wakes with its fields set, as a template's objects do.
    BookMarksUI* build(const std::vector<std::string>& realmTabs) {
        auto* root = engine::UiFactory::object("Strip", world.canvas);
        root->setActive(false);
        auto* marks = root->addComponent<BookMarksUI>();
        for (auto* count : {&cardsActive, &championsActive, &championsRefresh})
            *count = 0;
        // The hooks store pointers to the fixture's counters, so a test sees each call at once. A
        // null refresh pointer leaves actionRefresh empty, and activate skips it.
        auto section = [&](const char* name, int* active, int* refresh) {
            auto* s = engine::UiFactory::object(name, root)->addComponent<BookMarkContentUI>();
            s->gameObject().setActive(false);
            s->actionActive = [active] { ++*active; };
            if (refresh)
                s->actionRefresh = [refresh] { ++*refresh; };
            return s;
        };
        marks->cardsBookUI =
            engine::Ref<BookMarkContentUI>(section("Cards", &cardsActive, nullptr));
        marks->championBookUI = engine::Ref<BookMarkContentUI>(
            section("Champions", &championsActive, &championsRefresh));
        marks->cosmeticSection =
            engine::Ref<BookMarkContentUI>(section("Cosmetics", &unused, nullptr));
        for (const auto& name : realmTabs)
            marks->loresBookMarks.emplace_back(
                engine::UiFactory::object(name, root)->addComponent<BookMarkButtonLoreUI>());
        marks->championBookMark =
            engine::Ref<BookMarkButtonUI>(engine::UiFactory::object("ChampionTab", root)
                                              ->addComponent<BookMarkButtonChampionUI>());
        // awake runs on this activation and reads the fields set above, so the name filter has
        // already been applied when build returns, before any frame.
        root->setActive(true);
        return marks;
    }
    int cardsActive = 0, championsActive = 0, championsRefresh = 0, unused = 0;
};

TEST_F(BookMarksTest, ATabNamedAfterNoRealmIsLeftOutWithALine) {
    BookMarksUI* marks = build({"Order", "Dragons", "Chaos"});
    ASSERT_EQ(marks->loresBookMarks.size(), 2u);
    EXPECT_EQ(marks->bookMarks.size(), 3u) << "two realm tabs and the champion tab";
    bool logged = false;
    for (const auto& e : log.entries())
        logged = logged || e.line.find("Dragons") != std::string::npos;
    EXPECT_TRUE(logged);
    frame();
    EXPECT_EQ(marks->currentTab, marks->getLoreBookMarkButton(CardLores::Order))
        << "the first frame";
    // The click on Order first switches off sections that were already off, which counts as a
    // refresh, and then turns the cards on once.
    EXPECT_EQ(cardsActive, 1);
}

TEST_F(BookMarksTest, TheChampionTabRefreshesItsBookOnlyInZoomMode) {
    BookMarksUI* marks = build({"Order"});
    frame();
    // The Order click of the first frame has already refreshed the inactive champion section once.
    // This click passes that section as keep, so it adds an activation but no refresh.
    marks->championBookMark->onClick();
    EXPECT_EQ(marks->currentTab, marks->championBookMark.get());
    EXPECT_EQ(championsActive, 1);
    EXPECT_FALSE(marks->cardsBookUI->isActive());

    // Switching sections off asks the inactive ones to refresh: count from here.
    const int before = championsRefresh;
    marks->championBookMark->onClick();
    EXPECT_EQ(championsRefresh, before) << "selected, normal pages: nothing";
    // The tab reads the hook on each click, so setting it now affects the next one.
    CollectionViewHooks::current().championBookZoomMode = [] { return true; };
    marks->championBookMark->onClick();
    EXPECT_EQ(championsRefresh, before + 1) << "zoomed: the section's refresh hook";
    EXPECT_EQ(championsActive, 1);
}

}  // namespace
}  // namespace qm
