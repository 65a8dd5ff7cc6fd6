/*
 * Checks the step record: its matching rules, its reading from JSON, the enum numbers and the time
 * value. The tests that walk a table of cases name the current row with SCOPED_TRACE, so a failure
 * shows which one broke. battleStep() supplies the steps of the event table, and that table's
 * defaults are set to fit it.
 */
#include "tutorial/tutorial_step.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/content/record_json.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// Checkpoint 2, BATTLE and CARD_PLAYED are also the defaults of the event table's Case; change
// them together, or the rows expected to match will fail.
TutorialStep battleStep(int turn, std::optional<std::string> reference = std::nullopt) {
    TutorialStep s;
    s.checkpoint = 2;
    s.screen = TutorialScreen::BATTLE;
    s.tutorialEvent = TutorialEvent::CARD_PLAYED;
    s.eventTurn = turn;
    s.eventReference = std::move(reference);
    return s;
}

TEST(TutorialStepMatch, EventRulesInTheirOrder) {
    // The defaults describe an event that fits battleStep(0), so a row names only what differs.
    // `matches` has no default and each row sets it.
    struct Case {
        const char* name;
        TutorialStep step;
        int checkpoint = 2;
        TutorialScreen screen = TutorialScreen::BATTLE;
        TutorialEvent event = TutorialEvent::CARD_PLAYED;
        int turn = 0;
        std::string_view reference = "";
        bool matches;
    };
    // Each refusing row breaks one condition only, which shows that this condition alone is enough
    // to refuse. For 'turn 3 refuses turn 4' the checkpoint, screen and event agree, both turns
    // are 0 or more, and 3 against 4 gives false.
    const Case cases[] = {
        {.name = "all equal", .step = battleStep(0), .matches = true},
        {.name = "another checkpoint", .step = battleStep(0), .checkpoint = 3, .matches = false},
        {.name = "another screen", .step = battleStep(0), .screen = TutorialScreen::QUESTS,
         .matches = false},
        {.name = "another event", .step = battleStep(0), .event = TutorialEvent::CARDS_DRAWN,
         .matches = false},
        {.name = "turn 3 wants turn 3", .step = battleStep(3), .turn = 3, .matches = true},
        {.name = "turn 3 refuses turn 4", .step = battleStep(3), .turn = 4, .matches = false},
        {.name = "turn 0 refuses turn 1", .step = battleStep(0), .turn = 1, .matches = false},
        {.name = "a negative step turn takes any", .step = battleStep(-1), .turn = 9,
         .matches = true},
        {.name = "a screen event (turn -1) takes turn 0 steps", .step = battleStep(0),
         .turn = -1, .matches = true},
        {.name = "a screen event takes turn 5 steps", .step = battleStep(5), .turn = -1,
         .matches = true},
        {.name = "null and empty are both empty", .step = battleStep(0, ""), .matches = true},
        {.name = "a reference never matches none", .step = battleStep(0, "Hoplite"),
         .matches = false},
        {.name = "none never matches a reference", .step = battleStep(0),
         .reference = "Hoplite", .matches = false},
        {.name = "the same name", .step = battleStep(0, "Hoplite"), .reference = "Hoplite",
         .matches = true},
        {.name = "case counts", .step = battleStep(0, "Hoplite"), .reference = "hoplite",
         .matches = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.step.matches(c.checkpoint, c.screen, c.event, c.turn, c.reference),
                  c.matches);
    }
}

TEST(TutorialStepMatch, HintsAndDismissalsKeepNullApartFromEmpty) {
    using Text = std::optional<std::string>;
    using View = std::optional<std::string_view>;
    struct Case {
        const char* name;
        Text mine;
        View asked;
        bool matches;
    };
    const Case cases[] = {
        {"both null", std::nullopt, std::nullopt, true},
        {"empty is not null", "", std::nullopt, false},
        {"null is not empty", std::nullopt, "", false},
        {"both empty", "", "", true},
        {"equal", "arena", "arena", true},
        {"case counts", "arena", "Arena", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialStep step;
        step.hint = c.mine;
        EXPECT_EQ(step.matches(c.asked), c.matches);
        step.dismissType = TutorialDismissType::UI_ACTION;
        step.dismissValue = c.mine;
        EXPECT_EQ(step.shouldDismiss(TutorialDismissType::UI_ACTION, c.asked), c.matches);
        // CLICK is asked of a UI_ACTION step, so even the rows with equal values must give false.
        EXPECT_FALSE(step.shouldDismiss(TutorialDismissType::CLICK, c.asked))
            << "another type never dismisses";
    }
}

TEST(TutorialStepMatch, PlayableWhenRepeatableOrNotYetShown) {
    struct Case {
        bool repeatable, played, playable;
    };
    // The four rows are all combinations of the two flags; the one refusal is a step already
    // played and not repeatable.
    for (const Case c : {Case{false, false, true}, Case{false, true, false},
                         Case{true, true, true}, Case{true, false, true}}) {
        SCOPED_TRACE(std::to_string(c.repeatable) + std::to_string(c.played));
        TutorialStep step;
        step.repeatable = c.repeatable;
        step.alreadyPlayed = c.played;
        EXPECT_EQ(step.canPlay(), c.playable);
    }
}

TEST(TutorialStepRecord, ReadsByNameWithZeroDefaultsAndWritesItsTextForm) {
    // The first record mixes forms that the reader accepts: a plain enum name, one with its type
    // in front and one in lower case. The second has no keys and so shows the defaults.
    const auto list = readRecordList<TutorialStep>("TutorialStep", R"([
        {"checkpoint": 5, "tutorialEvent": "TURN_STARTED", "eventReference": "Hoplite",
         "widget": "TutorialWidget.HAND_CARD", "textKey": "tuto_play", "hint": "",
         "dismissType": "card_played", "finalStep": true},
        {}
    ])");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    const TutorialStep& read = *(*list)[0];
    EXPECT_EQ(read.checkpoint, 5);
    EXPECT_EQ(read.tutorialEvent, TutorialEvent::TURN_STARTED);
    EXPECT_EQ(read.widget, TutorialWidget::HAND_CARD);
    EXPECT_EQ(read.dismissType, TutorialDismissType::CARD_PLAYED);
    // An empty string in the JSON stays a present value, which matters because the hint match
    // tells it from null.
    EXPECT_EQ(read.hint, std::optional<std::string>(""));
    EXPECT_TRUE(read.finalStep);
    EXPECT_EQ(read.ToString(), "[5 TURN_STARTED Hoplite - HAND_CARD tuto_play]");

    const TutorialStep& empty = *(*list)[1];
    EXPECT_EQ(empty.eventTurn, 0);
    EXPECT_EQ(empty.screen, TutorialScreen::BATTLE);
    EXPECT_EQ(empty.dismissType, TutorialDismissType::CLICK);
    EXPECT_EQ(empty.location, TutorialTextLocation::ABOVE);
    EXPECT_EQ(empty.widget, TutorialWidget::PLAYER_CHAMPION);
    EXPECT_FALSE(empty.hint.has_value());
    // Null texts print as nothing but their separators stay: two spaces after NONE and one before
    // the closing bracket.
    EXPECT_EQ(empty.ToString(), "[0 NONE  - PLAYER_CHAMPION ]");
}

TEST(TutorialStepRecord, AnUnknownNameFailsWithTheIndexOfItsRecord) {
    try {
        // The read must throw, or FAIL below is reached. The index counts from 0, so the bad
        // second record is index 1.
        readRecordList<TutorialStep>("TutorialStep",
                                     R"([{}, {"widget": "NO_SUCH_WIDGET"}])");
        FAIL() << "an unknown widget must not read";
    } catch (const JsonMappingError& e) {
        EXPECT_NE(std::string(e.what()).find("list TutorialStep, index 1, key widget"),
                  std::string::npos)
            << e.what();
    }
}

TEST(TutorialStepRecord, TheLastWidgetIsFiftySeven) {
    EXPECT_EQ(static_cast<int>(TutorialWidget::EMPTY_PLAYER_SLOT), 57);
    EXPECT_EQ(static_cast<int>(TutorialWidget::REALM_DETAILS), 18);
    EXPECT_EQ(static_cast<int>(TutorialWidget::COLLECTION_CRAFTING), 43);
    // 58 entries with the last at 57 fit a numbering from 0 without gaps, so an added widget shows
    // up here.
    EXPECT_EQ(enumEntries<TutorialWidget>().size(), 58u);
}

TEST(TutorialStepTime, ANumberOfZeroOrMoreElseZeroWithOneWarning) {
    struct Case {
        const char* value;
        double seconds;
        bool warns;
    };
    // '-1' parses but is below zero, 'soon' does not parse, '3s' leaves an s unread and 'nan'
    // parses but is not finite; each counts as 0 with a warning.
    const Case cases[] = {{"2.5", 2.5, false}, {"0", 0, false},  {"-1", 0, true},
                          {"soon", 0, true},   {"3s", 0, true},  {"nan", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        engine::LogCapture log;
        TutorialStep step;
        step.dismissValue = c.value;
        EXPECT_DOUBLE_EQ(step.timeSeconds(), c.seconds);
        // The second call must give the same value without adding a second warning.
        EXPECT_DOUBLE_EQ(step.timeSeconds(), c.seconds);
        EXPECT_EQ(log.lines().size(), c.warns ? 1u : 0u);
    }
    engine::LogCapture log;
    // An unset value is read as empty text, which from_chars refuses, so it warns as well.
    TutorialStep none;
    EXPECT_DOUBLE_EQ(none.timeSeconds(), 0);
    EXPECT_EQ(log.lines().size(), 1u) << "no value is no number either";
}

}  // namespace
}  // namespace qm
