/*
 * Checks the side log from the strip down to its targets, on views instantiated from the
 * registered templates in a test world. The fixture gives each test a fresh strip and a known
 * current user; add() then feeds entries in through onEntryAdded, as the game log does. Finger
 * positions are passed straight to the controller, and time moves only when a test steps the
 * engine. Rules that need no views, such as the target filter and the column count, are tested
 * through static functions.
 */
#include "battle/view/info/side_log_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/rules/state/game_log.h"
#include "battle/view/info/side_log_details_controller.h"
#include "battle/view/info/side_log_entry_refs.h"
#include "battle/view/info/side_log_targets_controller.h"
#include "battle/view/info/side_log_templates.h"
#include "battle/view/info/testing/info_cards.h"
#include "battle/flow/rules_fixture.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/info/ability_tooltip_core.h"
#include "core/content/cosmetic.h"
#include "core/content/equipment.h"
#include "core/user/user_services.h"
#include "core/user/user.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_test_world.h"
#include "engine/ui/text.h"
#include "ui/card_battle_refs.h"
#include "ui/card_view_templates.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

constexpr std::int64_t kMe = 7;
constexpr std::int64_t kThem = 8;

// Owns the test world and the log entries. The current user and the UI hooks are global, so SetUp
// and TearDown both set them to known values and no test depends on the one before.
class SideLogTest : public ::testing::Test {
  protected:
    engine::testing::UiWorld world;
    SideLogController* log = nullptr;
    // Views keep plain pointers to their entries, so each entry lives on the heap: its address
    // stays the same when the vector grows.
    std::vector<std::unique_ptr<GameLogEntry>> entries;

    void SetUp() override {
        UiHooks::restoreDefaults();
        User::currentUserId = kMe;
        // The templates must be registered before the strip is instantiated by name on the next
        // line.
        registerSideLogTemplates();
        engine::GameObject* object = world.engine.instantiate(kSideLogTemplate, world.canvas);
        log = object->getComponent<SideLogController>();
        log->init(true);
    }
    void TearDown() override {
        User::currentUserId = -1;
        UiHooks::restoreDefaults();
    }
    // Logs a move of a new ally card and returns its entry. The view gets the entry's address
    // before the pointer is moved into the vector, which is fine because moving a unique_ptr does
    // not move the object.
    GameLogEntry& add(bool playerMove, const std::string& name = "Imp") {
        auto entry = std::make_unique<GameLogEntry>();
        entry->card = testing::makeAlly(name);
        entry->playerMove = playerMove;
        log->onEntryAdded(*entry);
        entries.push_back(std::move(entry));
        return *entries.back();
    }
    // Reads the order from the children of the scroll content, not from allEntries, because only
    // the sibling order shows what is on top.
    std::vector<const GameLogEntry*> shownOrder() const {
        std::vector<const GameLogEntry*> out;
        for (engine::GameObject* child : log->scrollContent->children())
            if (auto* view = child->getComponent<SideLogEntryRefs>())
                out.push_back(view->entry);
        return out;
    }
};

TEST_F(SideLogTest, EntriesStackNewestFirstInTheMoversColour) {
    GameLogEntry& mine = add(true);
    GameLogEntry& theirs = add(false);
    EXPECT_EQ(shownOrder(), (std::vector<const GameLogEntry*>{&theirs, &mine}));
    ASSERT_EQ(log->allEntries.size(), 2u);
    // allEntries is in order of arrival, so index 0 is the player's move although it is shown
    // second.
    const engine::Color blue = log->allEntries[0]->frame->color();
    const engine::Color red = log->allEntries[1]->frame->color();
    EXPECT_FLOAT_EQ(blue.r, 97.f / 255.f);
    EXPECT_FLOAT_EQ(blue.b, 242.f / 255.f);
    EXPECT_FLOAT_EQ(red.r, 231.f / 255.f);
    EXPECT_FLOAT_EQ(red.g, 58.f / 255.f);
    EXPECT_FALSE(log->allEntries[0]->tooltip->enabled()) << "entries open through the gesture";
    EXPECT_FALSE(log->allEntries[0]->frame->raycastTarget);
    EXPECT_FALSE(log->scrollRectCanvasGroup->blocksRaycasts);
}

// Each case adds some entries, places the list by hand, then adds one more and looks at the
// position that results.
TEST_F(SideLogTest, TheListScrollsToTheTopUnlessThePlayerReadsOlderEntries) {
    struct Case {
        const char* name;
        int before;
        float position;
        float after;
    };
    // The count that matters includes the added entry: 3 + 1 = 4 is within the limit of 5 and
    // scrolls, 5 + 1 = 6 is over it and leaves 0.3 alone, and with 8 + 1 = 9 the list stays up
    // only because it was at 1.
    const Case cases[] = {
        {"few entries always show the newest", 3, 0.3f, 1.f},
        {"the sixth entry keeps a scrolled-down list where it is", 5, 0.3f, 0.3f},
        {"a list at the top stays at the top", 8, 1.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Instantiates another strip for the case, so that allEntries starts empty and the counts
        // in the table hold.
        SetUp();
        // A content taller than the strip, so that positions mean something.
        log->scrollContent->rectTransform()->setSizeDelta({100.f, 4000.f});
        for (int i = 0; i < c.before; ++i)
            add(i % 2 == 0);
        log->scrollRect->setVerticalNormalizedPosition(c.position);
        add(true);
        EXPECT_NEAR(log->scrollRect->verticalNormalizedPosition(), c.after, 1e-3f);
    }
}

TEST_F(SideLogTest, TheFingerSwitchesTheDetailsOncePerEntryAndTheLiftFadesThemOut) {
    GameLogEntry& first = add(true, "First");
    GameLogEntry& second = add(false, "Second");
    world.engine.step(0.0);
    SideLogEntryRefs* firstView = log->allEntries[0].get();
    SideLogEntryRefs* secondView = log->allEntries[1].get();
    // The gesture works in screen coordinates, so the view's world position is projected through
    // the main camera.
    const auto centre = [](SideLogEntryRefs* view) {
        return engine::Camera::main().worldToScreenPoint(view->transform().position());
    };
    SideLogDetailsController* details = log->details.get();
    log->showEntryTooltipAtPositin(centre(firstView));
    EXPECT_EQ(log->activeEntry.get(), firstView);
    EXPECT_EQ(details->entry, &first);
    details->entry = nullptr;  // a second show of the same entry would set it again
    log->showEntryTooltipAtPositin(centre(firstView));
    EXPECT_EQ(details->entry, nullptr) << "moving over the same entry does nothing";
    log->showEntryTooltipAtPositin(centre(secondView));
    EXPECT_EQ(log->activeEntry.get(), secondView);
    EXPECT_EQ(details->entry, &second);
    // Far outside the screen no entry is hit, and the details stay open on the last one until
    // hideDetails is called.
    log->showEntryTooltipAtPositin({-5000.f, -5000.f});
    EXPECT_EQ(log->activeEntry.get(), secondView) << "a place over no entry changes nothing";

    // 0.2 s is longer than the 0.1 s fade, so the panel is fully opaque before the lift is tested.
    world.engine.step(0.2);
    auto* group = details->gameObject().getComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    log->hideDetails();
    EXPECT_FALSE(log->activeEntry);
    // Halfway through the fade something must still be visible; the next step brings the total to
    // 0.11 s, just past its end.
    world.engine.step(0.05);
    EXPECT_GT(group->alpha, 0.f);
    world.engine.step(0.06);
    EXPECT_FLOAT_EQ(group->alpha, 0.f) << "faded out over 0.1 s";
}

// Makes a recorded target. Overwriting the type in the card's definition is enough for the filter
// to take the ally for equipment, so no real equipment instance is needed.
GameLogEntryTarget target(std::int64_t owner, bool hidden, CardType type = CardType::ALLY) {
    GameLogEntryTarget t;
    t.ownerId = owner;
    t.hiddenForOpponent = hidden;
    t.card = testing::makeAlly();
    t.card->card->cardType = type;
    return t;
}

TEST_F(SideLogTest, TargetsLeaveOutTheOpponentsHiddenCardsAndEquipment) {
    GameLogEntry entry;
    // In order: the opponent's hidden card is dropped, the player's own hidden card is kept, the
    // opponent's visible card is kept, and the equipment is dropped although it belongs to the
    // player.
    entry.targets = {target(kThem, true), target(kMe, true), target(kThem, false),
                     target(kMe, false, CardType::EQUIPMENT)};
    const auto shown = SideLogTargetsController::shownTargets(entry);
    ASSERT_EQ(shown.size(), 2u);
    // The pointers lead into entry.targets itself, so comparing addresses proves both which
    // targets were kept and that their order is unchanged.
    EXPECT_EQ(shown[0], &entry.targets[1]) << "a card in the player's hand is still shown";
    EXPECT_EQ(shown[1], &entry.targets[2]);
}

// Runs a whole equipment move through the strip and the details panel on a real board. Only side b
// has a skin, which shows that each champion is dressed by its own side and not by the mover's.
TEST_F(SideLogTest, AnEquipmentMoveShowsItsPanelAndChampionTargetsWearTheirSidesSkins) {
    registerCardViewTemplates();
    ASSERT_NE(world.engine.instantiate("CardFactory"), nullptr);
    fixture::Board board = fixture::makeBoard(Json::object());
    // Side a becomes the current user, so its champion counts as the player's target and that of b
    // as the opponent's.
    User::currentUserId = board.a->userId();
    auto catalogue = std::make_shared<SimpleItemCatalogue>();
    auto skin = std::make_shared<Cosmetic>();
    skin->idString = "skin_frost";
    skin->itemType = ItemType::Skin;
    catalogue->add(skin);
    UserServices::setItems(catalogue);
    board.b->skinId = "skin_frost";
    SideLogDetailsController* details = log->details.get();
    // Has to be set before show(), which uses the battle to find the mover and hands it on to the
    // targets area for the skins.
    details->gameInstance = board.battle.get();

    GameLogEntry entry;
    const auto equipment = board.a->champion()->equipmentInstances.at(0);
    entry.card = equipment;
    entry.playerMove = true;
    // Both champions are targets of the same move, one for each grid.
    for (GameUser* side : {board.a, board.b}) {
        GameLogEntryTarget t;
        t.ownerId = side->userId();
        t.card = side->championShared();
        entry.targets.push_back(t);
    }
    log->onEntryAdded(entry);
    details->show(*log->allEntries.at(0));
    EXPECT_TRUE(details->showingEquipment);
    EXPECT_FALSE(details->cardContainer->activeSelf());
    AbilityTooltipCoreUI* panel = details->bloodAbilityTooltip.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_EQ(panel->equipmentInstance, equipment);
    EXPECT_TRUE(panel->showOnTheRight);
    EXPECT_FALSE(panel->showTooltips);
    EXPECT_EQ(panel->title->text(), equipment->equipment->nameTranslated());

    std::vector<const SideLogTargetRefs*> shown;
    // Inactive target views do not count as shown, so they are filtered out before the number is
    // checked.
    for (const SideLogTargetRefs* view :
         details->gameObject().getComponentsInChildren<SideLogTargetRefs>())
        if (view->gameObject().activeInHierarchy())
            shown.push_back(view);
    ASSERT_EQ(shown.size(), 2u);
    for (const SideLogTargetRefs* view : shown) {
        ASSERT_NE(view->cardView.get(), nullptr);
        const bool opponents = view->cardView->cardInstance == board.b->championShared();
        EXPECT_EQ(view->cardView->cosmetic, opponents ? skin : nullptr)
            << (opponents ? "the opponent's skin" : "the player plays without one");
    }
    // TearDown does not reset the item catalogue, so the test clears it here.
    UserServices::setItems(nullptr);
}

TEST_F(SideLogTest, TheButtonPainterFlipsBetweenTheTestColourAndTheFirstColour) {
    auto* painter = log->gameObject().getComponentInChildren<SideLogButtonPainter>(true);
    ASSERT_NE(painter, nullptr) << "the strip's image carries one";
    auto* image = painter->gameObject().getComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    const engine::Color before = image->color();
    // If the image already had the test colour, the flips below could not be told apart.
    ASSERT_NE(before, painter->testColor);
    // The third call matters: it shows that the painter goes on alternating after it has returned
    // to the first colour.
    for (const bool activated : {true, false, true}) {
        painter->paint();
        EXPECT_EQ(painter->activated, activated);
        EXPECT_EQ(image->color(), activated ? painter->testColor : before);
    }
    // Without an image nothing happens.
    engine::GameObject* bare = engine::UiFactory::object("Bare", world.canvas);
    auto* lone = bare->addComponent<SideLogButtonPainter>();
    lone->paint();
    // paint() returns before it touches its state, so a later call with an image would still
    // record that image's colour.
    EXPECT_FALSE(lone->activated);
    EXPECT_FALSE(lone->initialized);
}

// The function is static and takes the screen's shape as a flag, so no test world or screen size
// is needed.
TEST(SideLogTargets, ColumnsFollowTheLargerSideAndTheCaps) {
    struct Case {
        const char* name;
        std::size_t player, enemy;
        bool selected, wide;
        int columns;
    };
    // The cap is 6, or 8 on a wide screen, less 2 with a selected card. For 0 and 7 targets with a
    // selected card the larger side is 7 and the cap 6 - 2 = 4, so 4 columns result; on a wide
    // screen 7 and 7 give 8 - 2 = 6.
    const Case cases[] = {
        {"the larger side decides", 2, 3, false, false, 3},
        {"capped at 6", 9, 1, false, false, 6},
        {"4 with a selected card", 0, 7, true, false, 4},
        {"8 on a wide screen", 10, 0, false, true, 8},
        {"6 on a wide screen with a selected card", 7, 7, true, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SideLogTargetsController::columnCount(c.player, c.enemy, c.selected, c.wide),
                  c.columns);
    }
}

}  // namespace
}  // namespace qm
