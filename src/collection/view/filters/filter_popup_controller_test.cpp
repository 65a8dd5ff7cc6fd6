/*
 * Runs the filter popup, the filter button, the mana row and the search field against a real card
 * book with four cards. Each test changes a filter through a widget or directly in the shared set,
 * lets frames pass so that the book can rebuild, and reads the cards on the page. Two counters
 * tell apart what happened: `posted` logs the bus events, while `rebuilds` counts the book's page
 * changes. The two need not move together, since some changes rebuild the book without an event.
 */
#include "collection/view/filters/filter_popup_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "collection/model/card_filter.h"
#include "collection/model/card_filter_multi.h"
#include "collection/model/card_filter_name.h"
#include "collection/model/cards_book.h"
#include "collection/model/cards_filters.h"
#include "collection/view/collection_view_fixture.h"
#include "collection/view/filters/filter_button.h"
#include "collection/view/filters/filter_toggles_ui.h"
#include "collection/view/filters/mana_filter_ui.h"
#include "collection/view/filters/search_cards_input.h"
#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"

namespace qm {
namespace {

class FilterTest : public testing::CollectionViewTest {
  protected:
    // Also called by hand between the cases of one test, so it clears its own state first instead
    // of relying on a new fixture object.
    void SetUp() override {
        CollectionViewTest::SetUp();
        posted.clear();
        listeners.clear();
        rebuilds = 0;
        // The values are spread so that each filter picks a different group: rarity splits the
        // cards two and two, s1 is the only spell and the only one above 8 mana, and just c1 and
        // r1 are owned.
        setCards({{.id = "c1", .mana = 1, .rarity = "COMMON"},
                  {.id = "c2", .mana = 2, .rarity = "COMMON"},
                  {.id = "r1", .mana = 3, .rarity = "RARE"},
                  {.id = "s1", .mana = 9, .rarity = "RARE", .type = "SPELL"}});
        setCollection({{.id = "c1"}, {.id = "r1"}});
        for (std::string_view event : {NotificationManager::CHANGED_FILTER_BOOK,
                                       NotificationManager::CLOSED_FILTER_BOOK_DIALOG}) {
            const std::string name(event);
            // The name is captured by value because the callback outlives this loop's local
            // variable.
            listeners.emplace_back(name, NotificationCallback([this, name](const std::any&) {
                                       posted.push_back(name);
                                   }));
            NotificationManager::Instance()->addObserver(name, listeners.back().second);
        }
        ASSERT_NE(openCollection(), nullptr);
        // The opening page settles before the page listener is added, so the counter doesn't
        // include the book's first build.
        frames(10);
        book()->addListenerChangePage([this] { ++rebuilds; });
    }
    // Takes the observers off while the bus still exists and before the base fixture closes the
    // screen. They capture this fixture, so they must not stay on the bus after it.
    void TearDown() override {
        if (NotificationManager* bus = NotificationManager::Instance())
            for (auto& [name, callback] : listeners)
                bus->removeObserver(name, callback);
        CollectionViewTest::TearDown();
    }
    // Opens the popup through the book, as the filter button does, then waits for its view and its
    // end-of-frame copy. Gives null when no view came up.
    FilterPopupController* openPopup() {
        book()->showFiltersPopup();
        frames(4);
        ViewData* row = DefineViews::find(ViewType::FILTER);
        engine::GameObject* view = row ? row->getView() : nullptr;
        return view ? view->getComponent<FilterPopupController>() : nullptr;
    }
    static FilterTogglesUI* group(FilterPopupController& popup, FilterTogglesUI::TypeFilter type) {
        for (const auto& ref : popup.toggless)
            if (FilterTogglesUI* g = ref.get(); g && g->typeFilter == type)
                return g;
        return nullptr;
    }
    static engine::Toggle* toggle(FilterTogglesUI& g, const std::string& key) {
        for (const auto& ref : g.toggles)
            if (engine::Toggle* t = ref.get(); t && t->gameObject().name() == key)
                return t;
        return nullptr;
    }
    // Names come in the group's own toggle order, which the expected lists must follow.
    static std::vector<std::string> onToggles(FilterTogglesUI& g) {
        std::vector<std::string> out;
        for (const auto& ref : g.toggles)
            if (ref->isOn())
                out.push_back(ref->gameObject().name());
        return out;
    }
    // Sorted, so the checks depend on which cards pass the filters and not on how the book orders
    // them.
    std::vector<std::string> bookCards() {
        auto out = pageCards();
        std::sort(out.begin(), out.end());
        return out;
    }
    std::size_t postedCount(std::string_view name) const {
        return static_cast<std::size_t>(std::count(posted.begin(), posted.end(), name));
    }
    // This is the live set that the popup edits, so a change made through it reaches the widgets'
    // data without a copy.
    std::shared_ptr<CardsFilters> filters() { return book()->cardsBook->currentFilters(); }
    static engine::GameObject* collectionView() {
        return DefineViews::find(ViewType::COLLECTION)->getView();
    }

    int rebuilds = 0;
    std::vector<std::string> posted;
    std::vector<std::pair<std::string, NotificationCallback>> listeners;
};

TEST_F(FilterTest, OkRebuildsTheBookOnlyWhenTheSetDiffersFromItsStart) {
    struct Case {
        const char* name;
        std::vector<std::string> clicks;  // rarity toggles switched, in order
        bool rebuilds;
    };
    const Case cases[] = {
        {.name = "no change", .clicks = {}, .rebuilds = false},
        {.name = "on and off again", .clicks = {"COMMON", "COMMON"}, .rebuilds = false},
        {.name = "one restriction", .clicks = {"RARE"}, .rebuilds = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh screen, so filters left by one case can't reach the next, and
        // `posted` starts empty for the count of one closing event.
        TearDown();
        SetUp();
        FilterPopupController* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        FilterTogglesUI* rarity = group(*popup, FilterTogglesUI::TypeFilter::CardRarity);
        for (const auto& key : c.clicks) {
            engine::Toggle* t = toggle(*rarity, key);
            // Switching COMMON twice returns the set to its starting content. The popup compares
            // content and not clicks, so that case must not rebuild.
            t->setIsOn(!t->isOn());
        }
        // Cleared after the toggles, so that only page changes caused from OK onwards are counted.
        rebuilds = 0;
        popup->onClickOk();
        frames(10);
        EXPECT_EQ(rebuilds > 0, c.rebuilds);
        EXPECT_EQ(DefineViews::find(ViewType::FILTER)->getView(), nullptr) << "closed either way";
        EXPECT_EQ(postedCount(NotificationManager::CLOSED_FILTER_BOOK_DIALOG), 1u);
    }
}

TEST_F(FilterTest, AllTogglesOffStandForNoRestrictionInAGroupThatMayDisableAll) {
    FilterPopupController* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    FilterTogglesUI* rarity = group(*popup, FilterTogglesUI::TypeFilter::CardRarity);
    ASSERT_TRUE(rarity->canDisableAll);
    EXPECT_TRUE(onToggles(*rarity).empty()) << "no restriction shows every toggle off";
    struct Step {
        const char* name;
        std::string key;
        bool on;
        std::vector<std::string> cards;
        std::size_t changes;  // "CHANGED_FILTER_BOOK" so far
    };
    // The first click on COMMON turns "no restriction" into "COMMON only", leaving c1 and c2.
    // Turning off the last toggle brings all four cards back instead of none, and that step posts
    // no event, so the count stays at 3.
    const Step steps[] = {
        {.name = "common alone", .key = "COMMON", .on = true, .cards = {"c1", "c2"},
         .changes = 1},
        {.name = "rare as well", .key = "RARE", .on = true, .cards = {"c1", "c2", "r1", "s1"},
         .changes = 2},
        {.name = "common off again", .key = "COMMON", .on = false, .cards = {"r1", "s1"},
         .changes = 3},
        {.name = "the last off lifts it", .key = "RARE", .on = false,
         .cards = {"c1", "c2", "r1", "s1"}, .changes = 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        toggle(*rarity, s.key)->setIsOn(s.on);
        // The popup leaves the book alone until OK, so the test asks for the rebuild itself to see
        // the cards at each step.
        book()->updatedFilter(true);
        frames(10);
        EXPECT_EQ(bookCards(), s.cards);
        EXPECT_EQ(postedCount(NotificationManager::CHANGED_FILTER_BOOK), s.changes);
    }
    // The set stores "no restriction" as everything enabled, while the toggles show it as
    // everything off.
    EXPECT_TRUE(filters()->getFilter<CardFilterRarity>(false)->hasAllEnabled());
    EXPECT_TRUE(onToggles(*rarity).empty());
}

TEST_F(FilterTest, WithoutDisableAllTheLastToggleTurnsItselfBackOn) {
    FilterPopupController* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    FilterTogglesUI* owned = group(*popup, FilterTogglesUI::TypeFilter::FilterOwned);
    ASSERT_FALSE(owned->canDisableAll);
    // This group shows its unrestricted state with both toggles on, unlike the rarity group, where
    // that state shows none.
    EXPECT_EQ(onToggles(*owned), (std::vector<std::string>{"User", "NoUser"}));
    toggle(*owned, "NoUser")->setIsOn(false);
    EXPECT_EQ(onToggles(*owned), (std::vector<std::string>{"User"}));
    // With NoUser already off, this would leave nothing selected, so the toggle goes back on and
    // the filter remains at owned cards: c1 and r1.
    toggle(*owned, "User")->setIsOn(false);
    EXPECT_EQ(onToggles(*owned), (std::vector<std::string>{"User"}));
    book()->updatedFilter(true);
    frames(10);
    EXPECT_EQ(bookCards(), (std::vector<std::string>{"c1", "r1"}));
}

TEST_F(FilterTest, TheDefaultButtonIgnoresTheRealmAndRestoringKeepsIt) {
    // Restricts the realm to Order and sets mana before the popup opens, so its first look at the
    // default button already meets both filters.
    auto lore = filters()->getFilter<CardFilterLore>(true);
    lore->enableAllFilter(false);
    lore->enableFilter("Order", true);
    filters()->getFilter<CardFilterMana>(true)->setMana(3);
    FilterPopupController* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    engine::GameObject& reset = popup->defaultButton->gameObject();
    EXPECT_FALSE(reset.activeSelf()) << "the realm and, without a mana row, mana do not count";
    // A type restriction does count, and the button appears at once because the toggle's change
    // event reaches the popup without a frame passing.
    toggle(*group(*popup, FilterTogglesUI::TypeFilter::CardType), "SPELL")->setIsOn(true);
    EXPECT_TRUE(reset.activeSelf());
    popup->onClickDefaultButton();
    EXPECT_FALSE(reset.activeSelf());
    // Compares pointers: the very same filter object must be back in the set, and the next line
    // checks that its restriction is still in force.
    EXPECT_EQ(filters()->getFilter<CardFilterLore>(false), lore) << "the realm filter survives";
    EXPECT_FALSE(lore->hasAllEnabled());
    EXPECT_TRUE(filters()->getFilter<CardFilterType>(true)->isOnDefault());
    EXPECT_TRUE(onToggles(*group(*popup, FilterTogglesUI::TypeFilter::CardType)).empty());
}

TEST_F(FilterTest, ManaChangesInOneFrameGiveOneRebuild) {
    auto* mana = collectionView()->getComponentInChildren<ManaFilterUI>();
    ASSERT_NE(mana, nullptr);
    ASSERT_EQ(mana->toggles.size(), 9u);
    rebuilds = 0;
    // Three switches within one frame end with only bucket 2 on. The rebuild waits and runs once
    // with the final state, so the page shows c2 alone.
    mana->toggles[1]->setIsOn(true);
    mana->toggles[1]->setIsOn(false);
    mana->toggles[2]->setIsOn(true);
    frames(10);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(bookCards(), (std::vector<std::string>{"c2"}));
    mana->toggles[2]->setIsOn(false);
    // Bucket 8 finds s1, whose mana is 9.
    mana->toggles[8]->setIsOn(true);
    frames(10);
    EXPECT_EQ(bookCards(), (std::vector<std::string>{"s1"})) << "the last bucket takes 8 and more";
    // The events are not merged as the rebuilds are: three switches in the first round and two in
    // the second give five.
    EXPECT_EQ(postedCount(NotificationManager::CHANGED_FILTER_BOOK), 5u);
}

TEST_F(FilterTest, ASearchSubmitsOncePerTextAndClearingPostsNothing) {
    auto* search = collectionView()->getComponentInChildren<SearchCardsInput>();
    ASSERT_NE(search, nullptr);
    engine::InputField* field = search->inputField.get();
    EXPECT_FALSE(search->crossButton->gameObject().activeSelf());
    // The clear button follows the typed text right away, before anything has been submitted to
    // the filter.
    field->setText("r1");
    EXPECT_TRUE(search->crossButton->gameObject().activeSelf());
    rebuilds = 0;
    world.driver.clickAt({1800.f, 1000.f});  // the primary button, off the clear button
    frames(10);
    EXPECT_EQ(filters()->getFilter<CardFilterName>(false)->name(), "r1");
    EXPECT_EQ(bookCards(), (std::vector<std::string>{"r1"}));
    EXPECT_EQ(postedCount(NotificationManager::CHANGED_FILTER_BOOK), 1u);
    // A second click submits the same "r1" again. It must neither post nor rebuild, so both counts
    // stay at 1.
    world.driver.clickAt({1800.f, 1000.f});
    frames(2);
    EXPECT_EQ(postedCount(NotificationManager::CHANGED_FILTER_BOOK), 1u) << "the same text again";
    EXPECT_EQ(rebuilds, 1);

    // Clearing empties the field and the filter and rebuilds the book, taking `rebuilds` from 1 to
    // 2, yet the event count stays at 1.
    search->clickCrossButton();
    frames(10);
    EXPECT_EQ(filters()->getFilter<CardFilterName>(false)->name(), "");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(bookCards(), (std::vector<std::string>{"c1", "c2", "r1", "s1"}));
    EXPECT_EQ(postedCount(NotificationManager::CHANGED_FILTER_BOOK), 1u);
    EXPECT_FALSE(search->crossButton->gameObject().activeSelf());
}

TEST_F(FilterTest, TheFilterButtonShowsItsActiveImageOffTheDefaults) {
    auto* button = collectionView()->getComponentInChildren<FilterButton>();
    ASSERT_NE(button, nullptr);
    const auto image = [button] { return button->background->sprite()->name; };
    EXPECT_EQ(image(), "filter_inactive");
    // Changing the set directly posts nothing, so each step sends the event by hand to make the
    // button look again.
    filters()->getFilter<CardFilterMana>(true)->setMana(2);
    NotificationManager::post(NotificationManager::CHANGED_FILTER_BOOK);
    EXPECT_EQ(image(), "filter_inactive") << "the bar's own mana row does not count";
    filters()->getFilter<CardFilterRarity>(true)->enableFilter("RARE", false);
    NotificationManager::post(NotificationManager::CHANGED_FILTER_BOOK);
    EXPECT_EQ(image(), "filter_active");
    filters()->getFilter<CardFilterRarity>(true)->enableFilter("RARE", true);
    // The closing event must refresh the image as well. Mana is still set to 2 here, so the
    // inactive image again shows that mana is left out.
    NotificationManager::post(NotificationManager::CLOSED_FILTER_BOOK_DIALOG);
    EXPECT_EQ(image(), "filter_inactive");
}

}  // namespace
}  // namespace qm
