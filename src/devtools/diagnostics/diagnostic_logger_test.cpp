// The battle's diagnostic logger as a battle state carries it.
#include <gtest/gtest.h>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/state/diagnostic_logger.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// Builds a battle from an empty JSON object and checks that its logger carries the game id as text
// and otherwise stays inert: adding an event leaves the list empty and sets no error.
TEST(DiagnosticLogger, EveryBattleCarriesOneForItsGameAndItKeepsNoEvents) {
    const fixture::Board board = fixture::makeBoard(Json::object());
    ASSERT_TRUE(board.battle->diagnostics);
    DiagnosticLogger& logger = *board.battle->diagnostics;
    EXPECT_EQ(logger.gameId, std::to_string(board.battle->gameId));
    EXPECT_FALSE(logger.hasError);
    logger.addLogEvent("played a card", true);
    EXPECT_TRUE(logger.logEvents().empty()) << "events are not recorded";
    EXPECT_FALSE(logger.hasError);
    // The capture starts after the board is built, so lines logged by the set-up do not count
    // towards the zero below.
    engine::LogCapture log;
    logger.printLogEvents();
    logger.clearIfNoErrors();
    DiagnosticLogger::Print("caller", logger.gameId, "text");
    EXPECT_EQ(log.size(), 0u) << "debug lines write nothing";
}

}  // namespace
}  // namespace qm
