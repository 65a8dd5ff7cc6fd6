// The tips tester lists every tip of every category with its id, its text with icons named and a
// separator, in list order, into the popup's scrolling list.
#include "devtools/tools/game_tips_tester.h"

#include "core/text/text_environment.h"
#include "core/text/text_icons_parser.h"
#include "core/text/text_manager.h"
#include "devtools/console/console_test_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace qm {
namespace {

using consoletest::ConsoleTest;

// Loads three English texts of its own, so that the tests can compare whole strings. Each test
// then sets the tips through tips(), before anything calls lines().
class GameTipsTesterTest : public ConsoleTest {
  protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        TextEnvironment::archiveEntry = [](const std::string& name) -> std::optional<std::string> {
            if (name != "English")
                return std::nullopt;
            return R"([{"key": "resource_gold", "text": "Gold"},
                       {"key": "tip_quests", "text": "Quests pay Gold."},
                       {"key": "tip_plain", "text": "Plain words only."}])";
        };
        // Texts left from earlier loads are dropped first, so tip_absent really has none.
        TextManager::reset();
        TextManager::loadTranslation(LoadFrom::Remote);
        // The hook is needed only during the load; clearing it keeps this archive out of other
        // tests.
        TextEnvironment::archiveEntry = nullptr;
    }
    void TearDown() override {
        // The text manager and the icon parser keep static state, which would otherwise carry over
        // into the next test.
        TextManager::reset();
        TextIconsParser::reset();
        ConsoleTest::TearDown();
    }
    void tips(const std::string& json) { content->texts["GameTip"] = json; }
};

// Three tips give 1 + 3 * 3 = 10 lines. The second tip's key is not among the loaded texts, and
// the third has an empty category; neither is left out.
TEST_F(GameTipsTesterTest, EveryCategoryInListOrderWithIdTextAndSeparator) {
    tips(R"([{"idString": "t_quests", "descriptionKey": "tip_quests", "category": "GeneralTip"},
             {"idString": "t_missing", "descriptionKey": "tip_absent", "category": "BattleTip"},
             {"idString": "t_plain", "descriptionKey": "tip_plain", "category": ""}])");
    const auto lines = GameTipsTester::lines();
    ASSERT_EQ(lines.size(), 10u);
    const std::string sep(GameTipsTester::SEPARATOR);
    EXPECT_EQ(sep, "---------------------------");
    EXPECT_EQ(lines[0], sep);
    EXPECT_EQ(lines[1], "\"t_quests\":");
    // Only the start of the tag and the name after it are checked, so the test does not depend on
    // which sprite is chosen.
    EXPECT_NE(lines[2].find("<sprite name="), std::string::npos) << "the icon: " << lines[2];
    EXPECT_NE(lines[2].find("> Gold"), std::string::npos) << "and its name: " << lines[2];
    EXPECT_TRUE(lines[2].starts_with("Quests pay ")) << lines[2];
    EXPECT_EQ(lines[3], sep);
    EXPECT_EQ(lines[4], "\"t_missing\":");
    EXPECT_EQ(lines[5], "") << "a key without text gives an empty text line";
    EXPECT_EQ(lines[6], sep);
    EXPECT_EQ(lines[7], "\"t_plain\":");
    EXPECT_EQ(lines[8], "Plain words only.");
    EXPECT_EQ(lines[9], sep);
}

TEST_F(GameTipsTesterTest, NoTipsShowOneSeparator) {
    tips("[]");
    EXPECT_EQ(GameTipsTester::lines(),
              (std::vector<std::string>{std::string(GameTipsTester::SEPARATOR)}));
}

TEST_F(GameTipsTesterTest, ThePopupFillsItsListFromTheLineTemplate) {
    tips(R"([{"idString": "t_plain", "descriptionKey": "tip_plain", "category": "GeneralTip"}])");
    // The template must be registered before it can be instantiated by name.
    registerDevtoolsTemplates();
    engine::GameObject* canvas = world.engine.createUIObject("Canvas");
    engine::GameObject* popup = world.engine.instantiate(GameTipsTester::TEMPLATE, canvas);
    ASSERT_NE(popup, nullptr);
    auto* tester = popup->getComponent<GameTipsTester>();
    ASSERT_NE(tester, nullptr);
    // One step lets the component's start() run, which fills the list.
    world.engine.step(1.0 / 60);
    std::vector<std::string> shown;
    for (const auto* label : tester->scrollContent->getComponentsInChildren<engine::Text>())
        shown.push_back(label->text());
    // The prototype lies outside scrollContent, so only the copies are collected: one separator
    // plus three lines for the single tip, 4 in all.
    EXPECT_EQ(shown, GameTipsTester::lines());
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_FALSE(tester->textTemplate->activeSelf()) << "the line template stays hidden";
}

}  // namespace
}  // namespace qm
