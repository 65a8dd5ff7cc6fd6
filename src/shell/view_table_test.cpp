/*
 * Checks the numbering and names of view types, the table of view rows, and how a row picks, loads
 * and keeps its template. Most tests list cases in a local table and loop over them, with
 * SCOPED_TRACE naming the failing case. ViewTable tests take the engine world, the menu manager
 * and a template registry from their fixture. Loads through that registry answer on a later frame,
 * so these tests call frame() before they look at the result.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "shell/define_views.h"
#include "shell/view_test_fixture.h"

namespace qm {
namespace {

using testing::ViewTest;

// Pins the numbers because other code passes view types as plain integers, for example through the
// UiHooks dialog hooks. Inserting an enumerator in the middle shifts those behind it and fails
// here.
TEST(ViewType, NumbersAndNamesFollowTheEnumerationsOrder) {
    struct Case {
        ViewType type;
        int number;
        const char* name;
    };
    const Case cases[] = {
        {ViewType::ADDED_ITEM, 0, "ADDED_ITEM"},       {ViewType::CONNECTIVITY, 22, "CONNECTIVITY"},
        {ViewType::LOADING_ICON, 27, "LOADING_ICON"},  {ViewType::MESSAGE, 30, "MESSAGE"},
        {ViewType::YES_OR_NO, 58, "YES_OR_NO"},        {ViewType::COLLECTION, 64, "COLLECTION"},
        {ViewType::MAINTENANCE, 65, "MAINTENANCE"},    {ViewType::MARKET_COINS, 69, "MARKET_COINS"},
        {ViewType::BATTLE, 79, "BATTLE"},              {ViewType::MAIN, 80, "MAIN"},
        {ViewType::LOADING, 86, "LOADING"},            {ViewType::DOWNLOAD_ASSETS, 87, "DOWNLOAD_ASSETS"},
        {ViewType::LOADING_BATTLE, 88, "LOADING_BATTLE"}, {ViewType::TEST_ASSETS, 93, "TEST_ASSETS"},
        {ViewType::NULL_VIEW, 94, "NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.type), c.number);
        EXPECT_EQ(viewTypeName(c.type), c.name);
        // Both lookups return an optional, and an empty one doesn't equal a view type, so a failed
        // lookup fails the comparison.
        EXPECT_EQ(viewTypeFromName(c.name), c.type);
        EXPECT_EQ(viewTypeFromInt(c.number), c.type);
    }
    // NULL_VIEW is the last number, 94, so the count is 94 + 1 = 95.
    EXPECT_EQ(kViewTypeCount, 95);
    // The parser accepts the "ViewType." prefix and lower case, but the rest must be a whole name:
    // "MAINMENU" doesn't match MAIN.
    EXPECT_EQ(viewTypeFromName("ViewType.main"), ViewType::MAIN);
    EXPECT_EQ(viewTypeFromName("MAINMENU"), std::nullopt);
    // 95 and -1 are the first numbers outside the range 0 to 94 on either side.
    EXPECT_EQ(viewTypeFromInt(95), std::nullopt);
    EXPECT_EQ(viewTypeFromInt(-1), std::nullopt);
    // A value cast from outside the enumeration gets an empty name instead of an error.
    EXPECT_EQ(viewTypeName(static_cast<ViewType>(120)), "");
}

class ViewTable : public ViewTest {};

TEST_F(ViewTable, HoldsNinetyTwoRowsTwentyFiveViewsAndSixtySevenPopups) {
    // Before init() a reader gets null, not an empty table.
    EXPECT_EQ(DefineViews::getViewsData(), nullptr);
    DefineViews::init();
    const auto* table = DefineViews::getViewsData();
    ASSERT_NE(table, nullptr);
    // The 95 view types less the three without a row give 92, which is also 25 views plus 67
    // popups.
    EXPECT_EQ(table->size(), 92u);
    int views = 0, popups = 0;
    for (const auto& [key, row] : *table)
        (row->isModal() ? popups : views)++;
    EXPECT_EQ(views, 25);
    EXPECT_EQ(popups, 67);
    // The two lookups differ on a missing row: find() returns null for callers that can go on,
    // getViewData() throws MissingViewError.
    for (ViewType missing : {ViewType::MARKET_GOLD, ViewType::MARKET_SPECIAL_OFFERS, ViewType::NULL_VIEW}) {
        SCOPED_TRACE(std::string(viewTypeName(missing)));
        EXPECT_EQ(DefineViews::find(missing), nullptr);
        EXPECT_THROW(DefineViews::getViewData(missing), MissingViewError);
    }
    // Comparing addresses shows that getViewData() hands out the row itself and not a copy, so
    // state set on a row is seen by later callers.
    EXPECT_EQ(&DefineViews::getViewData(ViewType::MAIN), &DefineViews::getViewData(ViewType::MAIN));
    // A second init keeps the rows.
    ViewData* main = &DefineViews::getViewData(ViewType::MAIN);
    // Rows keep their address over a repeated init(), so a reference held by a caller stays
    // usable.
    DefineViews::init();
    EXPECT_EQ(&DefineViews::getViewData(ViewType::MAIN), main);
}

TEST_F(ViewTable, RowsCarryTheirTemplatesAndFlags) {
    struct Case {
        const char* name;
        ViewType key;
        // What the row reports as its type, which can differ from the key it is found under: the
        // MARKET_COINS row says MARKET, because several keys open the same view.
        ViewType ownType;
        const char* templateName;
        bool modal;
        bool mobile;
        bool cache;
        // Width divided by height below which the narrow template is used; 0 means the row has no
        // narrow variant.
        float ratio;
    };
    const Case cases[] = {
        {"the main menu is kept", ViewType::MAIN, ViewType::MAIN, "Main Menu View", false, false, true, 0.f},
        {"the collection has a mobile variant", ViewType::COLLECTION, ViewType::COLLECTION, "Collections View", false, true, false, 0.f},
        {"versus has a narrow variant", ViewType::VERSUS, ViewType::VERSUS, "Versus View", false, false, false, 1.7f},
        {"the champion deck popup has a narrow variant", ViewType::CHAMPION_DECK, ViewType::CHAMPION_DECK, "ChampionDeck Popup", true, false, false, 1.7f},
        {"the message popup has a mobile variant", ViewType::MESSAGE, ViewType::MESSAGE, "Message Popup", true, true, false, 0.f},
        {"yes or no", ViewType::YES_OR_NO, ViewType::YES_OR_NO, "DynamicYesOrNo Popup", true, true, false, 0.f},
        {"loading is a popup", ViewType::LOADING, ViewType::LOADING, "Loading Popup", true, false, false, 0.f},
        {"maintenance is a full view", ViewType::MAINTENANCE, ViewType::MAINTENANCE, "Maintenance Popup", false, false, false, 0.f},
        {"the legal notice is a full view", ViewType::LEGAL_NOTICE, ViewType::LEGAL_NOTICE, "LegalNotice Popup", false, false, false, 0.f},
        {"coins open the market", ViewType::MARKET_COINS, ViewType::MARKET, "Market View", false, false, false, 0.f},
        {"champions open the market", ViewType::MARKET_CHAMPIONS, ViewType::MARKET, "Market View", false, false, false, 0.f},
        {"the battle", ViewType::BATTLE, ViewType::BATTLE, "Battlefield View", false, false, false, 0.f},
        {"the champion selector", ViewType::CHAMPION_SELECTOR, ViewType::CHAMPION_SELECTOR, "Select Champion View", false, false, false, 0.f},
        {"the tutorial hint is a popup", ViewType::TUTORIAL_HINT, ViewType::TUTORIAL_HINT, "Tutorial Hint View", true, false, false, 0.f},
        {"the friend's profile", ViewType::PROFILE_FRIEND, ViewType::PROFILE_FRIEND, "Profile Popup Variant Friend", true, false, false, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewData& row = DefineViews::getViewData(c.key);
        EXPECT_EQ(row.type(), c.ownType);
        EXPECT_EQ(row.templateName(), c.templateName);
        EXPECT_EQ(row.isModal(), c.modal);
        EXPECT_EQ(row.useMobileVersion(), c.mobile);
        EXPECT_EQ(row.cache(), c.cache);
        EXPECT_FLOAT_EQ(row.useSpecialRatio(), c.ratio);
        // Holds for the listed rows; the built-in ViewDataPreloading row, tested further down,
        // does come from local templates.
        EXPECT_FALSE(row.preload());
        EXPECT_FALSE(row.fromLocal());
    }
    // The totals catch a flag set on a row the cases don't list. With one cached row in the whole
    // table and MAIN among the cases, MAIN is the only one.
    int cached = 0, mobile = 0, narrow = 0;
    for (const auto& [key, row] : *DefineViews::getViewsData()) {
        // The flags add as 0 or 1.
        cached += row->cache();
        mobile += row->useMobileVersion();
        narrow += row->useSpecialRatio() > 0.f;
        // A row has a mobile variant or a narrow one, not both, so a name with both suffixes comes
        // up only when the mobile mode is forced.
        EXPECT_FALSE(row->useMobileVersion() && row->useSpecialRatio() > 0.f) << viewTypeName(key);
    }
    EXPECT_EQ(cached, 1);
    EXPECT_EQ(mobile, 12);
    EXPECT_EQ(narrow, 2);
}

// Follows the tab from the row through setGlobalParameters() to the default setMarketStartTab
// hook, which records it. With another hook installed there would be no record to read.
TEST_F(ViewTable, TheMarketRowsSetTheStartTabBeforeLoading) {
    struct Case {
        ViewType key;
        MarketTab tab;
        // The recorder stores text, so the tab appears as its number in digits.
        const char* recorded;
    };
    const Case cases[] = {{ViewType::MARKET_PACK, MarketTab::MarketPack, "1"},
                          {ViewType::MARKET_CHAMPIONS, MarketTab::MarketChampion, "2"},
                          {ViewType::MARKET_COINS, MarketTab::MarketCurrency, "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(viewTypeName(c.key)));
        // A cast to a reference throws when the row is of another class, which fails the test at
        // this point.
        auto& row = dynamic_cast<ViewDataMarketPlace&>(DefineViews::getViewData(c.key));
        EXPECT_EQ(row.tab(), c.tab);
        row.setGlobalParameters();
        // Must be an ASSERT, since the next line dereferences the record. The cases expect
        // different payloads, so a record left by the previous case can't pass for a new one.
        ASSERT_NE(engine::Recorder::current().last("market start tab"), nullptr);
        EXPECT_EQ(engine::Recorder::current().last("market start tab")->payload, c.recorded);
    }
}

TEST_F(ViewTable, TemplateNamesFollowTheScreenAndTheMobileMode) {
    struct Case {
        const char* name;
        ViewType key;
        int width;
        int height;
        // The platform's answer, which the row's own mode below overrides when it is ForcedOn or
        // ForcedOff.
        bool smallScreen;
        ViewData::ModeMobile mode;
        const char* expected;
    };
    using M = ViewData::ModeMobile;
    // 1600 by 1200 gives 1.33, below 1.7, so VERSUS gets " 4-3"; 1920 by 1080 gives 1.78 and keeps
    // the plain name. The comparison is strict: 1700 by 1000 is exactly 1.7 and stays plain, 1699
    // by 1000 is 1.699 and turns narrow. " Mobile" is added before " 4-3", and a height of 0 skips
    // the ratio test.
    const Case cases[] = {
        {"versus on 4:3 takes the narrow variant", ViewType::VERSUS, 1600, 1200, false, M::Normal, "Versus View 4-3"},
        {"versus on 16:9 takes the plain one", ViewType::VERSUS, 1920, 1080, false, M::Normal, "Versus View"},
        {"a ratio of exactly 1.7 is not below it", ViewType::CHAMPION_DECK, 1700, 1000, false, M::Normal, "ChampionDeck Popup"},
        {"just below 1.7 is narrow", ViewType::CHAMPION_DECK, 1699, 1000, false, M::Normal, "ChampionDeck Popup 4-3"},
        {"the collection on a small screen", ViewType::COLLECTION, 2400, 1080, true, M::Normal, "Collections View Mobile"},
        {"the collection on a desktop", ViewType::COLLECTION, 1920, 1080, false, M::Normal, "Collections View"},
        {"the message popup on a small 4:3 screen never narrow", ViewType::MESSAGE, 1600, 1200, true, M::Normal, "Message Popup Mobile"},
        {"forced on without a variant", ViewType::MAIN, 1920, 1080, false, M::ForcedOn, "Main Menu View Mobile"},
        {"forced off on a small screen", ViewType::COLLECTION, 2400, 1080, true, M::ForcedOff, "Collections View"},
        {"forced on, then the ratio", ViewType::VERSUS, 1600, 1200, false, M::ForcedOn, "Versus View Mobile 4-3"},
        {"a screen without height has no ratio", ViewType::VERSUS, 1600, 0, false, M::Normal, "Versus View"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Size and platform flag are set for each case, also when the flag is false, because both
        // persist from the case before.
        world.engine.screen().setSize(c.width, c.height);
        GamePlatform::setForceMobile(c.smallScreen);
        ViewData& row = DefineViews::getViewData(c.key);
        row.setForceMobile(c.mode);
        EXPECT_EQ(row.getTemplateName(), c.expected);
        // The row belongs to the shared table and keeps its mode, so it goes back to Normal for
        // later users.
        row.setForceMobile(M::Normal);
    }
}

TEST_F(ViewTable, AViewIsNamedLikeItsTemplateAndACachedRowHandsBackItsView) {
    // Templates now come from the test's registry, which knows just the names registered below.
    useRegistryTemplates();
    registerView("Main Menu View");
    registerView("Packs View");
    engine::GameObject* parent = manager().ViewsPanel.get();
    struct Case {
        ViewType key;
        const char* expected;
        // Whether a second load returns the same object: true for MAIN, the cached row, and false
        // for PACKS, which builds a new view.
        bool sameAgain;
    };
    for (const Case& c : {Case{ViewType::MAIN, "Main Menu View", true},
                          Case{ViewType::PACKS, "Packs View", false}}) {
        SCOPED_TRACE(c.expected);
        ViewData& row = DefineViews::getViewData(c.key);
        std::vector<engine::GameObject*> got;
        row.loadView(parent, [&](engine::GameObject* v) { got.push_back(v); });
        // The callback runs during this frame; without it got would still be empty.
        frame();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]->name(), c.expected);
        EXPECT_EQ(got[0]->parent(), parent);
        // The row doesn't learn of its view by loading it. The caller hands it over, and only then
        // can a cached row return it on the next load.
        row.setView(got[0]);
        row.loadView(parent, [&](engine::GameObject* v) { got.push_back(v); });
        frame();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[1] == got[0], c.sameAgain);
    }
    // Entries read template name, then "@" and the memory tag. Two loads of two rows give four
    // requests, so the cached row also asks for its template again before it returns the kept
    // view.
    EXPECT_EQ(requested, (std::vector<std::string>{"Main Menu View@dialog", "Main Menu View@dialog",
                                                   "Packs View@dialog", "Packs View@dialog"}));
}

// GloryPath View is deliberately not registered, so the registry has nothing to give. Code that
// waits for the callback of loadView() gets no sign of the failure except the log.
TEST_F(ViewTable, ATemplateThatCannotLoadLogsItsNameAndCallsNothingBack) {
    useRegistryTemplates();
    ViewData& row = DefineViews::getViewData(ViewType::GLORY_PATH);
    bool called = false;
    row.loadView(manager().ViewsPanel.get(), [&](engine::GameObject*) { called = true; });
    // Gives the answer time to arrive; otherwise called would be false whatever the row did.
    frame();
    EXPECT_FALSE(called);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("Cant instance dialog GloryPath View"), std::string::npos);
}

// Uses a row of its own instead of one from the table, and walks it through load, reuse and a
// change of name.
TEST_F(ViewTable, ABuiltInTemplateIsDroppedWhenTheNameChanges) {
    ViewDataPreloading row;
    EXPECT_TRUE(row.fromLocal());
    EXPECT_TRUE(row.isModal());
    EXPECT_EQ(row.type(), ViewType::LOADING_BATTLE);
    // The built-in template is registered under its folder path, "Popups/Loading Popup", while the
    // row's own name has no folder.
    world.engine.registerTemplate("Popups/Loading Popup", [](engine::GameObject&) {});
    ViewData::TemplatePtr first;
    row.getTemplateView([&](ViewData::TemplatePtr t) { first = t; });
    // No frame() is needed here: a built-in template is answered within the call.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->templateName(), "Popups/Loading Popup");
    EXPECT_TRUE(row.hasTemplateView());
    // The same name keeps it; a forced small-screen name has no built-in template.
    ViewData::TemplatePtr second;
    row.getTemplateView([&](ViewData::TemplatePtr t) { second = t; });
    EXPECT_EQ(second, first);
    row.setForceMobile(ViewData::ModeMobile::ForcedOn);
    // The held template stops counting as soon as the mode changes the name, before another load
    // is asked for.
    EXPECT_FALSE(row.hasTemplateView());
    // Starts out non-null, so the null checked below proves that the callback ran and delivered
    // it.
    ViewData::TemplatePtr third = first;
    row.getTemplateView([&](ViewData::TemplatePtr t) { third = t; });
    EXPECT_EQ(third, nullptr);
    // The row remembers the name it tried last, even though that load gave nothing.
    EXPECT_EQ(row.loadedTemplateName(), "Loading Popup Mobile");
}

}  // namespace
}  // namespace qm
