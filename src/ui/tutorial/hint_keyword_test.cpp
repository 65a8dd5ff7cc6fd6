/*
 * Drives the keyword tooltip with a simulated pointer over a laid-out text that has two known
 * links and an unknown one. SetUp fills the global text table, keyword map and tooltip manager and
 * then builds the text; TearDown resets the device, keywords and tooltips so that no case inherits
 * them. Each case aims the pointer at a glyph found through the layout, advances time in frames of
 * 0.02 s, and reads the tooltip's state and panel. The timings checked are the tenth between
 * pointer checks, the 0.2 s before hiding and the tenth after a click.
 */
#include "ui/tutorial/hint_keyword.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/keyword.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "platform/device_info.h"
#include "ui/testing/widget_fixture.h"
#include "ui/tooltip_core.h"
#include "ui/tooltip_templates.h"

namespace qm {
namespace {

using engine::Vector2;
using engine::Vector3;
using S = TooltipState;

class HintKeywordTest : public testing::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Loaded once per reset: the widgets' table gives way to ours.
        TextManager::reset();
        // The table has no entry for keyword_vast or keyword_shield, yet the titles expected below
        // are Vast and Shield; only keyword_mighty is given a name here.
        loadEnglish({{"vast_desc", "Covers two slots"},
                     {"shield_desc", "Absorbs damage"},
                     {"keyword_mighty", "Mighty"},
                     {"mighty_desc", "Deal 2 Power"}});
        // No entry has the keyword Nothing, which makes the middle link of the text the unknown
        // one.
        content->texts["Keyword"] = R"([
            {"keyword": "Vast", "keywordKey": "keyword_vast", "descriptionKey": "vast_desc"},
            {"keyword": "Shield", "keywordKey": "keyword_shield", "descriptionKey": "shield_desc"},
            {"keyword": "Mighty", "keywordKey": "keyword_mighty", "descriptionKey": "mighty_desc"}
        ])";
        Keyword::initMap();
        ToolTipCoreManager::reset();
        TooltipCore::setEnabledToolTips(true);
        registerTooltipTemplates();
        world.driver.dt = 0.02;
        // Links are numbered in the order they are written: 0 is Vast, 1 is Nothing, 2 is Shield.
        // over() and _selectedWord both use these numbers.
        text = engine::UiFactory::text("Card", world.canvas,
                                       "Is <link=\"Vast\">Vast</link> and has "
                                       "<link=\"Nothing\">Nothing</link> but "
                                       "<link=\"Shield\">Shield</link>",
                                       32, {900.f, 50.f});
        text->setSupportRichText(true);
        text->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        engine::UiFactory::place(text->gameObject(), {0.f, 0.f}, {900.f, 50.f});
        hint = text->gameObject().addComponent<HintKeyword>();
        frame(0.02);
    }
    void TearDown() override {
        // The device is global, and two cases set it to Android. Left that way, a later case would
        // wait for a touch where it expects the clock to hide the tooltip.
        platform::Device::set({});
        TooltipCore::hideCurrentTooltip();
        ToolTipCoreManager::reset();
        Keyword::resetMaps();
        WidgetTest::TearDown();
    }
    // The screen point over the middle of the first glyph of link `link`.
    Vector2 over(int link) {
        // Glyph positions are relative to their line, and lines to the top left of the rectangle.
        // With xMin -450, line offset 0, glyph x 100 and advance 20, local x is -450 + 0 + 100 +
        // 10 = -340. Glyphs with a negative line are skipped because that value indexes lines().
        // The world x and y are then used unchanged as the screen point.
        const auto& layout = text->layout();
        const engine::RectTransform* rect = text->gameObject().rectTransform();
        for (const auto& g : layout.glyphs())
            if (g.link == link && g.line >= 0) {
                const auto& line = layout.lines()[g.line];
                const Vector3 local{rect->rect().xMin() + line.offsetX + g.x + g.advance / 2.f,
                                    rect->rect().yMax() + line.topY - line.height / 2.f, 0.f};
                const Vector3 world = text->transform().transformPoint(local);
                return {world.x, world.y};
            }
        // ADD_FAILURE marks the test failed without stopping it, so a point still has to be
        // returned.
        ADD_FAILURE() << "no glyph of link " << link;
        return {};
    }
    // Between the second and third links, over ordinary text.
    Vector2 plain() {
        // This is 30 units left of the first glyph of link 1, over the words that come before it.
        const Vector2 a = over(1);
        return {a.x - 30.f, a.y};
    }
    // The small tolerance absorbs the rounding error of repeatedly adding 0.02, which could
    // otherwise cause an extra frame: run(0.1) is 5 frames and run(0.12) is 6.
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.02)
            frame(0.02);
    }
    // Null both when there is no panel yet and when the panel is of another type, so cases assert
    // it before the first use.
    TooltipCoreTitleUI* panel() {
        return dynamic_cast<TooltipCoreTitleUI*>(hint->_toolTipUI.get());
    }

    engine::Text* text = nullptr;
    HintKeyword* hint = nullptr;
};

TEST_F(HintKeywordTest, AKeywordShowsItsColouredNameAndDescriptionOnTheNextFrame) {
    EXPECT_EQ(hint->_timeToShow, 0.f);
    EXPECT_FLOAT_EQ(hint->_timeToHide, 0.2f);
    world.driver.moveTo(over(0));
    EXPECT_EQ(hint->getState(), S::toShow);
    frame(0.02);
    ASSERT_EQ(hint->getState(), S::showing);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->_title->text(), "<color=#04AEFF>Vast</color>");
    EXPECT_EQ(hint->_title, HintKeyword::titleFor("Vast"));
    EXPECT_EQ(panel()->_text->text(), "Covers two slots");
    frame(0.02);
    // Half the panel's height above the keyword's top, and 0.15 more on a desktop.
    Vector3 corners[4];
    panel()->gameObject().rectTransform()->getWorldCorners(corners);
    // Corners 0 and 1 are the bottom and top of the same side, so their difference in y is the
    // panel's height.
    const float height = corners[1].y - corners[0].y;
    EXPECT_NEAR(panel()->transform().position().y,
                hint->_lastPositionClick.y + height / 2.f + 0.15f, 0.01f);
    EXPECT_GT(hint->_lastPositionClick.y, over(0).y) << "the top of the keyword's letters";
}

// The panel is opened once, then setPositionUI is called directly for each platform. The keyword
// position stays the same, so only the raise differs: 0.15 and 0.5 are a hundredth of the 15 and
// 50 in _offsetNormal and _offsetMobileV.
TEST_F(HintKeywordTest, ThePanelRisesHalfAUnitMoreOnAPhoneThanItsFifteenHundredthsOnADesktop) {
    world.driver.moveTo(over(0));
    frame(0.02);
    ASSERT_EQ(hint->getState(), S::showing);
    const struct {
        const char* name;
        platform::RuntimePlatform platform;
        float raise;
    } cases[] = {{"desktop", platform::RuntimePlatform::LinuxPlayer, 0.15f},
                 {"phone", platform::RuntimePlatform::Android, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::DeviceInfo device;
        device.platform = c.platform;
        platform::Device::set(device);
        hint->setPositionUI();
        Vector3 corners[4];
        panel()->gameObject().rectTransform()->getWorldCorners(corners);
        const float height = corners[1].y - corners[0].y;
        EXPECT_NEAR(panel()->transform().position().y,
                    hint->_lastPositionClick.y + height / 2.f + c.raise, 0.01f);
    }
}

TEST_F(HintKeywordTest, ThePointerIsCheckedAtMostEveryTenthOfASecond) {
    world.driver.moveTo(over(0));
    frame(0.02);
    ASSERT_EQ(hint->getState(), S::showing);
    world.driver.moveTo(plain());
    run(0.04);
    EXPECT_EQ(hint->getState(), S::showing) << "checked a tenth after the last check";
    // The state was still showing before this run, so the check that noticed the pointer leaving
    // happened within these 0.1 s. That is less than kTimeToHide, hence toHide and not hidden.
    run(0.1);
    EXPECT_EQ(hint->getState(), S::toHide);
}

TEST_F(HintKeywordTest, TheDescriptionShowsItsIcons) {
    // The new text has a single link, so link 0 is now Mighty. Its description is stored as plain
    // words, and the panel must show Power as a sprite tag.
    text->setText("Is <link=\"Mighty\">Mighty</link>");
    frame(0.02);
    world.driver.moveTo(over(0));
    frame(0.02);
    ASSERT_EQ(hint->getState(), S::showing);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->_title->text(), "<color=#04AEFF>Mighty</color>");
    EXPECT_NE(panel()->_text->text().find("<sprite name=\"Power\">"), std::string::npos)
        << panel()->_text->text();
}

TEST_F(HintKeywordTest, AnUnknownLinkOpensNothingAndIsLookedUpOnce) {
    world.driver.moveTo(over(1));
    // The link's number is remembered even though it is no keyword; the separate flag tells the
    // two cases apart. The 0.5 s below spans several checks, and the number stays 1.
    EXPECT_EQ(hint->_selectedWord, 1);
    EXPECT_FALSE(hint->_isSelectedKeyword);
    run(0.5);
    EXPECT_EQ(hint->getState(), S::hidden);
    EXPECT_EQ(hint->_selectedWord, 1) << "the same link is not looked up again";
}

TEST_F(HintKeywordTest, MovingAcrossTextHidesTheFirstThenShowsTheSecond) {
    world.driver.moveTo(over(0));
    frame(0.02);
    ASSERT_EQ(hint->getState(), S::showing);
    world.driver.moveTo(plain());
    // Six frames, just over TIME_CHECK, so at least one check sees the pointer off the link.
    run(0.12);
    EXPECT_EQ(hint->getState(), S::toHide);
    run(0.2);
    EXPECT_EQ(hint->getState(), S::hidden) << "0.2 s after leaving";
    world.driver.moveTo(over(2));
    run(0.2);
    ASSERT_EQ(hint->getState(), S::showing);
    EXPECT_EQ(panel()->_title->text(), "<color=#04AEFF>Shield</color>");
    EXPECT_EQ(panel()->_text->text(), "Absorbs damage");
}

TEST_F(HintKeywordTest, AClickWhileAboutToHideHidesATenthLater) {
    world.driver.moveTo(over(0));
    frame(0.02);
    ASSERT_EQ(hint->getState(), S::showing);
    // On a phone a tooltip about to hide waits for the next touch, never for the clock.
    platform::DeviceInfo phone;
    phone.platform = platform::RuntimePlatform::Android;
    platform::Device::set(phone);
    // Hiding is requested by hand while the pointer is still over the link. The 0.5 s that follow
    // exceed kTimeToHide, so a clock-driven hide would have finished by then.
    hint->setToHide();
    run(0.5);
    EXPECT_EQ(hint->getState(), S::toHide);
    world.driver.press();
    world.driver.release();
    EXPECT_EQ(hint->getState(), S::toHide);
    // Three frames bring the time since the click to 0.06 s, and the next three to 0.12 s, on
    // either side of kClickHideSeconds.
    run(0.06);
    EXPECT_EQ(hint->getState(), S::toHide) << "not before 0.1 s";
    run(0.06);
    EXPECT_EQ(hint->getState(), S::hidden);
}

}  // namespace
}  // namespace qm
