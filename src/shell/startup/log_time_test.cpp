/*
 * Takes one name through its whole life on a clock moved by hand, so the expected times do not
 * depend on the machine's speed.
 */
#include "shell/startup/log_time.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace qm {
namespace {

TEST(LogTime, AMeasureRunsFromItsFirstStartToItsEnd) {
    engine::Engine engine;
    engine::ManualClock& clock = engine.useManualClock();
    // The tables are process-wide: entries of an earlier test would break the -1 checks.
    LogTime::reset();
    EXPECT_EQ(LogTime::getLoadTime("loginIn"), -1.0) << "never started";
    LogTime::start("loginIn");
    clock.tick(1.0);
    LogTime::start("loginIn");  // the first start counts
    clock.tick(0.5);
    EXPECT_EQ(LogTime::getLoadTime("loginIn"), -1.0) << "started, not ended";
    LogTime::end("loginIn");
    // 1.0 + 0.5; had the second start counted, this would be 0.5.
    EXPECT_DOUBLE_EQ(LogTime::getLoadTime("loginIn"), 1.5);
    LogTime::end("loginIn");  // no longer running: ignored
    EXPECT_DOUBLE_EQ(LogTime::getLoadTime("loginIn"), 1.5);
    LogTime::start("loginIn");
    clock.tick(0.25);
    LogTime::end("loginIn");
    EXPECT_DOUBLE_EQ(LogTime::getLoadTime("loginIn"), 0.25) << "a later run replaces the time";
    LogTime::end("never");
    EXPECT_EQ(LogTime::getLoadTime("never"), -1.0);
    LogTime::reset();
}

}  // namespace
}  // namespace qm
