/*
 * Tests the timers and the progress bars through the text, fill and active state they leave on
 * real UI objects. Two clocks are in play: TimerText follows the nowMs value that TimerTest
 * installs in DateUtils, while frames stepped by the fixture advance engine time for the other
 * timers and the loading bar. Most tests run a table of cases and build a fresh widget for each
 * row, so no state carries over between rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/services/date_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/progress_bar_ui.h"
#include "ui/testing/widget_fixture.h"
#include "ui/timer_text.h"

namespace qm {
namespace {

using testing::WidgetTest;

constexpr std::int64_t kNowMs = 1'767'225'600'000;  // 2026-01-01 00:00 UTC

class TimerTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The clock reads the member at each call, so a test moves wall time just by changing
        // nowMs.
        DateUtils::setClock([this] { return nowMs; });
    }
    void TearDown() override {
        // The installed lambda holds a pointer to this fixture, so it is replaced before the
        // fixture is destroyed.
        DateUtils::setClock({});
        WidgetTest::TearDown();
    }
    // Builds the timer without starting a countdown; the tests call setup themselves with the end
    // they need.
    TimerText& timer(TimerTextType type) {
        engine::Text* text = engine::UiFactory::text("Timer", world.canvas, "");
        auto* t = text->gameObject().addComponent<TimerText>();
        t->text = text;
        t->formatTime = type;
        return *t;
    }
    DateTime in(TimeSpan span) { return DateUtils::add(DateUtils::localNow(), span); }
    std::int64_t nowMs = kNowMs;
};

TEST_F(TimerTest, RemainingTimeInEachForm) {
    struct Case {
        const char* name;
        TimerTextType type;
        TimeSpan left;
        std::string shown;
    };
    // TotalSeconds shows the whole seconds plus one, so 9.4 reads "10" and 0.2 reads "1". The
    // values 9 and -1 lie outside the enum and must reach the default branch of getText. HMS
    // leaves days out instead of folding them into hours: 1 day and 2 hours read "2h".
    const Case cases[] = {
        {.name = "two largest units, days", .type = TimerTextType::DH_HM_MS, .left = TimeSpan::of(1, 3, 20, 0), .shown = "1d, 3h"},
        {.name = "two largest units, minutes", .type = TimerTextType::DH_HM_MS, .left = TimeSpan::of(0, 0, 5, 9), .shown = "5m, 9s"},
        {.name = "days or hours", .type = TimerTextType::DaysOrHours, .left = TimeSpan::of(0, 4, 2, 9), .shown = "4h, 2m"},
        {.name = "hours drop the days", .type = TimerTextType::HMS, .left = TimeSpan::of(1, 2, 0, 0), .shown = "2h, 0m, 0s"},
        {.name = "all four", .type = TimerTextType::DHMS, .left = TimeSpan::of(2, 0, 7, 1), .shown = "2d, 0h, 7m, 1s"},
        {.name = "whole seconds plus one", .type = TimerTextType::TotalSeconds, .left = TimeSpan::fromSeconds(9.4), .shown = "10"},
        {.name = "under a second", .type = TimerTextType::TotalSeconds, .left = TimeSpan::fromSeconds(0.2), .shown = "1"},
        {.name = "an unknown type reads as hours", .type = static_cast<TimerTextType>(9), .left = TimeSpan::of(1, 2, 0, 0), .shown = "2h, 0m, 0s"},
        {.name = "a negative type too", .type = static_cast<TimerTextType>(-1), .left = TimeSpan::of(0, 0, 1, 0), .shown = "0h, 1m, 0s"},
        {.name = "a far-future end", .type = TimerTextType::DH_HM_MS, .left = TimeSpan::of(3000, 5, 0, 0), .shown = "3000d, 5h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimerText& t = timer(c.type);
        // No frame is needed before the checks, as setup writes the text itself.
        t.setup(in(c.left), "Ends in ", {});
        EXPECT_EQ(t.text->text(), "Ends in " + c.shown);
        EXPECT_TRUE(t.enabled());
    }
}

TEST_F(TimerTest, TheEndDisablesAndCallsBackOnce) {
    TimerText& t = timer(TimerTextType::TotalSeconds);
    int ended = 0;
    // The null prefix must act as an empty one, so the text below is the bare number.
    t.setup(in(TimeSpan::fromSeconds(1.5)), nullptr, [&] { ++ended; });
    frame();
    EXPECT_EQ(t.text->text(), "2");
    // Moves the wall clock to 0.5 s past the end. The first of the two frames ends the timer; the
    // second shows that a disabled one does not call back again.
    nowMs += 2000;
    frame();
    frame();
    EXPECT_EQ(t.text->text(), "1");  // the zero span plus one
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(t.enabled());

    TimerText& past = timer(TimerTextType::DH_HM_MS);
    int pastEnded = 0;
    // An end 400 days back finishes inside setup, so the zero text and the callback are there
    // without a frame.
    past.setup(in(TimeSpan::of(-400, 0, 0, 0)), "", [&] { ++pastEnded; });
    EXPECT_EQ(past.text->text(), "0m, 0s");
    EXPECT_EQ(pastEnded, 1);
    past.setup(in(TimeSpan::of(0, 1, 0, 0)), "", [&] { ++pastEnded; });  // setup starts again
    EXPECT_TRUE(past.enabled());
    EXPECT_EQ(past.text->text(), "1h, 0m");
}

// A countdown whose remaining time the test sets by hand, counting how often the base class asks
// for it.
class CountdownLeft : public TimerLeftUI {
  public:
    TimeSpan left;
    int reads = 0;

  protected:
    TimeSpan getTimeSpan() const override {
        // The overridden method is const, so the counter is raised through a cast; the component
        // itself is not a const object.
        ++const_cast<CountdownLeft*>(this)->reads;
        return left;
    }
};

TEST_F(TimerTest, ALeftTimerRewritesTwiceASecondAndEndsOnce) {
    engine::Text* text = engine::UiFactory::text("Left", world.canvas, "");
    auto* c = text->gameObject().addComponent<CountdownLeft>();
    c->_timeText = text;
    c->left = TimeSpan::of(0, 0, 3, 0);
    int ended = 0;
    c->addListenerOnEndTimer([&] { ++ended; });
    // Twenty frames of 0.1 s pass, but update asks for the span only once 0.5 s have gone by since
    // the last rewrite.
    run(2.0, 0.1);
    EXPECT_EQ(c->reads, 4);  // at 0.5, 1.0, 1.5 and 2.0 s
    EXPECT_EQ(text->text(), "3m, 0s");
    c->left = TimeSpan{};
    // Long enough for one more rewrite, which finds the zero span, deactivates the object, calls
    // back and still writes the final text.
    run(0.5, 0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(c->gameObject().activeSelf());
    EXPECT_EQ(text->text(), "0m, 0s");
    // Once active again the timer meets the zero span a second time, but its callback was cleared
    // at the first end.
    c->gameObject().setActive(true);
    run(1.0, 0.1);
    EXPECT_EQ(ended, 1);
}

TEST_F(TimerTest, TheClockCountsWholeSeconds) {
    engine::Text* text = engine::UiFactory::text("Clock", world.canvas, "");
    auto* k = text->gameObject().addComponent<TimeKeepUI>();
    k->_text = text;
    // Starting at 58 takes the count over the minute: three ticks give 61, shown as 1 minute and 1
    // second.
    k->_timeSeconds = 58;
    run(2.5, 0.25);
    EXPECT_EQ(k->_timeSeconds, 61);  // at 0, 1 and 2 s
    EXPECT_EQ(text->text(), "1m, 1s");
}

class BarTest : public WidgetTest {
  protected:
    // The fill image and both texts are children of the bar's object, so hiding one text leaves
    // the rest alone.
    ProgressBarUI& bar() {
        engine::GameObject* o = object("Bar");
        auto* b = o->addComponent<ProgressBarUI>();
        b->_imageFill = engine::UiFactory::image("Fill", o);
        b->_textFill = engine::UiFactory::text("Amount", o, "");
        b->_maxLevel = engine::UiFactory::text("Max", o, "");
        return *b;
    }
};

TEST_F(BarTest, AmountsMaximaAndTheMaxedBar) {
    struct Case {
        const char* name;
        int amount, max;
        bool maxed;
        const char* text;
        float fill;
    };
    // The fill is amount / max held to 0..1, so 12/10 gives 1 and -4/10 gives 0. A maximum of 0 or
    // less gives 0 without dividing: -3 / -1 would otherwise come out as 3 and fill the bar. The
    // maxed flag overrides all this with a full bar.
    const Case cases[] = {
        {.name = "a third of the way", .amount = 3, .max = 10, .maxed = false, .text = "3/10", .fill = 0.3f},
        {.name = "over the maximum stays full", .amount = 12, .max = 10, .maxed = false, .text = "12/10", .fill = 1.f},
        {.name = "below zero stays empty", .amount = -4, .max = 10, .maxed = false, .text = "-4/10", .fill = 0.f},
        {.name = "a maximum of 0 fills nothing", .amount = 3, .max = 0, .maxed = false, .text = "3/0", .fill = 0.f},
        {.name = "a negative maximum fills nothing", .amount = -3, .max = -1, .maxed = false, .text = "-3/-1", .fill = 0.f},
        {.name = "maxed", .amount = 10, .max = 10, .maxed = true, .text = "10/10", .fill = 1.f},
        {.name = "maxed without a maximum is full", .amount = 0, .max = 0, .maxed = true, .text = "0/0", .fill = 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressBarUI& b = bar();
        b.setAmount(c.amount, c.max, c.maxed);
        EXPECT_EQ(b._textFill->text(), c.text);
        EXPECT_FLOAT_EQ(b._imageFill->fillAmount(), c.fill);
        // Just one of the two texts is visible at a time, yet the amount text is still written
        // while hidden, as the check above covers maxed rows too.
        EXPECT_EQ(b._textFill->gameObject().activeSelf(), !c.maxed);
        EXPECT_EQ(b._maxLevel->gameObject().activeSelf(), c.maxed);
        if (c.maxed) {
            EXPECT_EQ(b._maxLevel->text(), "MAX");
        }
    }
}

TEST_F(BarTest, TheDailyBarShowsWholeSteps) {
    struct Case {
        const char* name;
        int amount, max;
        int shown;
    };
    // The steps shown are amount x 5 / max rounded down and held to 0..5. In the last row
    // 2,000,000,000 x 5 is beyond a 32-bit int, so the product needs a wider type or an earlier
    // limit.
    const Case cases[] = {
        {.name = "3 x 5 / 7 = 2.14", .amount = 3, .max = 7, .shown = 2},
        {.name = "all done", .amount = 7, .max = 7, .shown = 5},
        {.name = "none", .amount = 0, .max = 7, .shown = 0},
        {.name = "a maximum of 0", .amount = 3, .max = 0, .shown = 0},
        {.name = "far over", .amount = 2'000'000'000, .max = 1, .shown = 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* o = object("Daily");
        auto* d = o->addComponent<ProgressBarDailyUI>();
        // Five icons, matching the factor of 5 in the expected numbers.
        for (int i = 0; i < 5; ++i)
            d->_iconsComplete.emplace_back(object("Icon" + std::to_string(i), o));
        d->setAmount(c.amount, c.max, false);
        int shown = 0;
        for (std::size_t i = 0; i < d->_iconsComplete.size(); ++i) {
            const bool on = d->_iconsComplete[i]->activeSelf();
            // Checks position as well as count: the lit icons must be the first ones, without
            // gaps.
            EXPECT_EQ(on, static_cast<int>(i) < c.shown);
            shown += on ? 1 : 0;
        }
        EXPECT_EQ(shown, c.shown);
    }
}

class LoadingTest : public WidgetTest {
  protected:
    ProgressLoadingUI& loading() {
        engine::GameObject* o = object("Loading");
        auto* l = o->addComponent<ProgressLoadingUI>();
        l->_imageFill = engine::UiFactory::image("Fill", o);
        l->_progressBar = engine::UiFactory::slider("Slider", o);
        l->barHandle = object("Handle", o);
        // The handle starts hidden, so a row expecting it visible proves that setProgress switched
        // it on.
        l->barHandle->setActive(false);
        l->progressBarText = engine::UiFactory::text("Percent", o, "");
        return *l;
    }
};

TEST_F(LoadingTest, ShownValuesStayOffTheEndsWhileLoading) {
    struct Case {
        float progress;
        float shown;  // 0.05 + 0.92 x progress inside (0, 1)
        bool handle;
    };
    // Inside the range, 0.05 + 0.92 x 0.5 = 0.51 and 0.05 + 0.92 x 0.25 = 0.28. The ends skip the
    // formula and show exactly 0 or 1 with no handle, and NaN counts as 0.
    const Case cases[] = {{0.f, 0.f, false},
                          {0.5f, 0.51f, true},
                          {0.25f, 0.28f, true},
                          {1.f, 1.f, false},
                          {std::numeric_limits<float>::quiet_NaN(), 0.f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        ProgressLoadingUI& l = loading();
        l.setProgress(c.progress);
        EXPECT_FLOAT_EQ(l.shownValue(), c.shown);
        EXPECT_FLOAT_EQ(l._imageFill->fillAmount(), c.shown);
        EXPECT_FLOAT_EQ(l._progressBar->value(), c.shown);
        EXPECT_EQ(l.barHandle->activeSelf(), c.handle);
    }
}

TEST_F(LoadingTest, TheSmoothedBarClimbsAndCallsBackAfterFull) {
    ProgressLoadingUI& l = loading();
    int finished = 0;
    l.onFinishLoadingBar([&] { ++finished; });
    // Stuck at 0.3: 0.6 per second up to 0.3, then it stays.
    for (int i = 0; i < 20; ++i) {
        // Each frame sets the time step that the update after it uses. At 0.6 per second a step of
        // 0.05 s adds 0.03, so 0.3 is reached after about 10 rounds and the other 10 show that it
        // holds.
        frame(0.05);
        l.updateBarProgression(0.3f);
    }
    EXPECT_FLOAT_EQ(l._lastBarProgression, 0.3f);
    EXPECT_EQ(l.progressBarText->text(), "30%");
    // Never back.
    frame(0.05);
    l.updateBarProgression(0.1f);
    EXPECT_FLOAT_EQ(l._lastBarProgression, 0.3f);
    frame(0.05);
    // NaN must not reach the stored value, where it would spoil every later comparison and sum.
    l.updateBarProgression(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(l._lastBarProgression, 0.3f);
    // From 0.4 with the real progress complete: 8 per second, full after 0.075 s.
    l._lastBarProgression = 0.4f;
    // At 8 per second a frame of 0.025 s adds 0.2, so the bar goes 0.4, 0.6, 0.8 and then 1.
    frame(0.025);
    l.updateBarProgression(1.f);
    EXPECT_FLOAT_EQ(l._lastBarProgression, 0.6f);
    frame(0.025);
    l.updateBarProgression(1.f);
    EXPECT_NEAR(l._lastBarProgression, 0.8f, 1e-6f);
    frame(0.025);
    l.updateBarProgression(1.f);
    // An exact comparison, unlike the ones before: the last step has to land on 1 itself and not
    // on a rounded sum close to it.
    EXPECT_EQ(l._lastBarProgression, 1.f);
    EXPECT_EQ(l.progressBarText->text(), "100%");
    // Reaching full does not finish the bar yet. The callback waits for the next update, so the
    // full bar is set one update before anything reacts to it.
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(l.hasFinishedBar());
    frame(0.025);
    l.updateBarProgression(1.f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(l.hasFinishedBar());
    // Further updates of a finished bar must not call back again.
    l.updateBarProgression(1.f);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace qm
