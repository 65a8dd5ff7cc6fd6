#include "battle/flow/view/headless_battle_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/flow/moves/battle_moves_validator.h"

namespace qm {
namespace {

// The set hashes an id by its last eight bytes and its length: ids shorter than that, ids that
// end alike and ids that differ only in length must still be told apart.
TEST(HeadlessBattleScreen, MissingCardViewsTellApartIdsThatHashAlike) {
    const std::vector<std::string> ids = {
        "",
        "a",
        "ab",
        "apile0",
        "pile0",
        "1234567",
        "12345678",
        "012345678",
        "left-card-00000001",
        "right-card-00000001",
        "xleft-card-00000001",
        "6f1c2d3e-4b5a-4c6d-8e7f-001122334455",
        "7f1c2d3e-4b5a-4c6d-8e7f-001122334455",
        std::string("nul\0inside", 10),
        std::string("nul\0insidf", 10),
    };
    for (std::size_t gone = 0; gone < ids.size(); ++gone) {
        HeadlessBattleScreen screen;
        screen.missingCardViews.insert(ids[gone]);
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(screen.hasCardView(ids[i]), i != gone)
                << "id #" << i << " with #" << gone << " missing";
    }

    HeadlessBattleScreen screen;
    for (std::size_t i = 0; i < ids.size(); i += 2)
        screen.missingCardViews.insert(ids[i]);
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(screen.hasCardView(ids[i]), i % 2 == 1) << "id #" << i << " among several";
}

// Views come back (erase) and lists are replaced (assignment): what is left stays missing, and
// what went has a view again.
TEST(HeadlessBattleScreen, MissingCardViewsFollowErasesAndReplacements) {
    HeadlessBattleScreen screen;
    screen.missingCardViews = {"a1", "a2", "b1"};
    EXPECT_EQ(screen.missingCardViews.erase("a2"), 1u);
    EXPECT_EQ(screen.missingCardViews.erase("a2"), 0u);
    EXPECT_FALSE(screen.hasCardView("a1"));
    EXPECT_TRUE(screen.hasCardView("a2"));
    EXPECT_FALSE(screen.hasCardView("b1"));
    EXPECT_EQ(screen.missingCardViews.size(), 2u);

    screen.missingCardViews = {"c1"};
    EXPECT_TRUE(screen.hasCardView("a1"));
    EXPECT_FALSE(screen.hasCardView("c1"));
    screen.missingCardViews.erase("c1");
    EXPECT_TRUE(screen.missingCardViews.empty());
    EXPECT_TRUE(screen.hasCardView("c1"));

    // Many ids set most bits of the mask; each one is still told apart from those never added.
    for (int i = 0; i < 200; ++i)
        screen.missingCardViews.insert("gone-" + std::to_string(i));
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(screen.hasCardView("gone-" + std::to_string(i)));
        EXPECT_TRUE(screen.hasCardView("kept-" + std::to_string(i)));
    }
}

// The move controller's refreshes are recorded as "operation(arguments)" with the pending state
// written out, whatever the lengths of the parts; the drag enabling answers its counts only when
// enabled.
TEST(HeadlessBattleScreen, MoveRefreshesAreRecordedAsTheirCallTexts) {
    struct Case {
        const char* what;
        BattlePendingState state;
        std::function<int(HeadlessBattleScreen&, const BattlePendingState&)> call;
        std::string recorded;
        int answer = 0;
    };
    const auto pending = [](int mana, int blood) {
        BattlePendingState state;
        state.remainingMana = mana;
        state.remainingBlood = blood;
        return state;
    };
    const auto attackButton = [](HeadlessBattleScreen& screen, const BattlePendingState& state) {
        screen.refreshAttackButton(state);
        return 0;
    };
    const auto hand = [](bool enable) {
        return [enable](HeadlessBattleScreen& screen, const BattlePendingState& state) {
            return screen.EnableHandCardDragging(enable, state);
        };
    };
    const auto equipment = [](bool enable) {
        return [enable](HeadlessBattleScreen& screen, const BattlePendingState& state) {
            return screen.EnableEquipmentDragging(enable, state);
        };
    };
    const Case cases[] = {
        {.what = "the attack button",
         .state = pending(3, 1),
         .call = attackButton,
         .recorded = "refreshAttackButton({BattlePendingState:remainingMana=3, remainingBlood=1})"},
        {.what = "hand cards enabled, mana overspent",
         .state = pending(-12, 0),
         .call = hand(true),
         .recorded = "EnableHandCardDragging(true, {BattlePendingState:remainingMana=-12, "
                     "remainingBlood=0})",
         .answer = 4},  // playableHandCards
        {.what = "hand cards disabled",
         .state = pending(7, 2),
         .call = hand(false),
         .recorded = "EnableHandCardDragging(false, {BattlePendingState:remainingMana=7, "
                     "remainingBlood=2})"},
        {.what = "equipment enabled, large numbers",
         .state = pending(2147483647, -2147483647 - 1),
         .call = equipment(true),
         .recorded = "EnableEquipmentDragging(true, {BattlePendingState:remainingMana=2147483647, "
                     "remainingBlood=-2147483648})",
         .answer = 2},  // usableBloodAbilities
        {.what = "equipment disabled",
         .state = pending(0, 0),
         .call = equipment(false),
         .recorded = "EnableEquipmentDragging(false, {BattlePendingState:remainingMana=0, "
                     "remainingBlood=0})"},
    };
    HeadlessBattleScreen screen;
    screen.playableHandCards = 4;
    screen.usableBloodAbilities = 2;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(screen, c.state), c.answer);
        expected.push_back(c.recorded);
        EXPECT_EQ(screen.moveCalls, expected);
    }
}

}  // namespace
}  // namespace qm
