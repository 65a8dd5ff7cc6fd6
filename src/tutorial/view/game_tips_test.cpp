/*
 * Runs the tip component on a manual clock over a small content list and checks which tips are
 * selected, when each text appears and how opaque it is. The fixture supplies texts and content
 * but does not parse the lists; a test calls parseLists itself, which lets one of them observe the
 * waiting state. Most tests turn shuffling off so that the order is predictable.
 */
#include "tutorial/view/game_tips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/content/json_tools.h"
#include "core/text/text_test_fixture.h"
#include "engine/game_object.h"
#include "engine/test_support.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "tutorial/game_tip.h"

namespace qm {
namespace {

// Three entries are valid GeneralTip tips, and one belongs to BattleTip. The others must drop out
// of GeneralTip: a category differing only in case, a description key with no English text, and no
// category at all.
constexpr const char* kTips = R"([
  {"idString": "tip_a", "descriptionKey": "tip_text_a", "category": "GeneralTip"},
  {"idString": "tip_b", "descriptionKey": "tip_text_b", "category": "GeneralTip"},
  {"idString": "tip_battle", "descriptionKey": "tip_text_battle", "category": "BattleTip"},
  {"idString": "tip_lower", "descriptionKey": "tip_text_a", "category": "generaltip"},
  {"idString": "tip_untranslated", "descriptionKey": "tip_text_missing", "category": "GeneralTip"},
  {"idString": "tip_none", "descriptionKey": "tip_text_a"},
  {"idString": "tip_c", "descriptionKey": "tip_text_c", "category": "GeneralTip"}
])";

class GameTipsTest : public testing::TextFixture {
  protected:
    void SetUp() override {
        TextFixture::SetUp();
        loadEnglish({{"tip_text_a", "Tip A"},
                     {"tip_text_b", "Tip B"},
                     {"tip_text_c", "Tip C"},
                     {"tip_text_battle", "Battle tip"}});
        content->texts["GameTip"] = kTips;
    }
    void TearDown() override {
        // Lets a parse that is still running finish before the base fixture takes its content
        // down.
        JsonTools::waitForHeavyJsons();
        TextFixture::TearDown();
    }
    // Blocks until the parse is done, so the next getGameTips call can already select.
    void parseLists() {
        JsonTools::loadHeavyJsons(false);
        JsonTools::waitForHeavyJsons();
    }
    GameTips* tips(const std::string& category, bool randomize) {
        engine::GameObject* canvas = engine::UiFactory::canvas("Loading");
        engine::GameObject* holder = engine::UiFactory::object("Tip", canvas);
        // Kept inactive while the text, group and category are assigned, so the component starts
        // only once it is fully wired.
        holder->setActive(false);
        auto* component = holder->addComponent<GameTips>();
        component->gameTip_text = engine::UiFactory::text("Text", holder, "");
        component->canvasGroup = holder->addComponent<engine::CanvasGroup>();
        component->category = category;
        component->randomizeTips = randomize;
        holder->setActive(true);
        return component;
    }
    // Steps of 0.05 s, so 7 s is 140 frames. The 1e-9 slack keeps rounding in `t` from adding
    // another.
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            world.clock.tick(0.05);
            world.engine.frame();
        }
    }
    std::string shown(GameTips& g) { return g.gameTip_text->text(); }
    float alpha(GameTips& g) { return g.canvasGroup->alpha; }

    engine::testing::TestWorld world;
};

TEST_F(GameTipsTest, TheCategoryMatchesExactlyAndUntranslatedTipsAreLeftOut) {
    parseLists();
    struct Case {
        const char* category;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"GeneralTip", {"tip_a", "tip_b", "tip_c"}},
        {"BattleTip", {"tip_battle"}},
        {"Nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // A new component per category, because a filled selection is cached and would hide the
        // next case.
        GameTips* g = tips(c.category, false);
        const GameTips::Tips* selected = g->getGameTips();
        ASSERT_NE(selected, nullptr);
        std::vector<std::string> ids;
        for (const auto& tip : *selected)
            ids.push_back(tip->idString);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(GameTipsTest, NothingIsSelectedBeforeTheListsAreParsed) {
    GameTips* g = tips("GeneralTip", false);
    // Null means "not ready yet", unlike the empty list an unknown category gives after parsing.
    EXPECT_EQ(g->getGameTips(), nullptr);
    // Longer than the 5 s start wait, so the cycle is already polling for tips when the lists
    // arrive.
    run(6.0);
    EXPECT_EQ(shown(*g), "");
    EXPECT_EQ(alpha(*g), 0.f) << "invisible while it waits";
    parseLists();
    run(0.1);
    EXPECT_EQ(shown(*g), "Tip A") << "the next frame after the lists are ready";
}

TEST_F(GameTipsTest, TipsCycleInContentOrderEverySevenSecondsAndWrap) {
    parseLists();
    GameTips* g = tips("GeneralTip", false);
    run(0.05);
    EXPECT_EQ(alpha(*g), 0.f) << "invisible once shown";
    // Brings the total to 4.9 s, just short of the start wait; the next 0.2 s crosses it.
    run(4.85);
    EXPECT_EQ(shown(*g), "") << "nothing in the first 5 s";
    run(0.2);
    EXPECT_EQ(shown(*g), "Tip A");
    // About halfway through the fade; the wide bounds allow for a frame or two of offset.
    run(0.5);
    EXPECT_GT(alpha(*g), 0.2f);
    EXPECT_LT(alpha(*g), 0.8f) << "a 1 s fade-in";
    run(0.6);
    EXPECT_FLOAT_EQ(alpha(*g), 1.f);
    const std::vector<std::string> expected = {"Tip B", "Tip C", "Tip A", "Tip B"};
    for (const std::string& next : expected) {
        // The first tip appeared at about 5 s and the clock now stands near 6.2 s, so each 7 s
        // step lands about 1.2 s after a change, well clear of the boundary. The fourth expected
        // text proves the wrap.
        run(7.0);
        EXPECT_EQ(shown(*g), next);
        EXPECT_FLOAT_EQ(alpha(*g), 1.f) << "later tips replace the text at full opacity";
    }
}

TEST_F(GameTipsTest, ACategoryWithOneTipWritesItAgain) {
    parseLists();
    GameTips* g = tips("BattleTip", true);
    run(5.1);
    EXPECT_EQ(shown(*g), "Battle tip");
    // The same tip comes round again, so only a changed text can reveal that it was rewritten.
    g->gameTip_text->setText("changed");
    run(7.0);
    EXPECT_EQ(shown(*g), "Battle tip");
}

TEST_F(GameTipsTest, AnEmptyCategoryStaysInvisible) {
    parseLists();
    GameTips* g = tips("Nothing", true);
    // Runs past the start wait: the cycle keeps polling and never reaches the fade-in.
    run(8.0);
    EXPECT_EQ(shown(*g), "");
    EXPECT_EQ(alpha(*g), 0.f);
}

TEST_F(GameTipsTest, ShufflingKeepsEveryTip) {
    GameTips::Tips list;
    for (int i = 0; i < 20; ++i) {
        auto tip = std::make_shared<GameTip>();
        tip->idString = std::to_string(i);
        list.push_back(tip);
    }
    // Copies the pointers, not the tips, so the counts below compare identity. The order is random
    // and is deliberately not checked.
    GameTips::Tips shuffled = list;
    GameTips::shuffle(shuffled);
    ASSERT_EQ(shuffled.size(), list.size());
    for (const auto& tip : list)
        EXPECT_EQ(std::count(shuffled.begin(), shuffled.end(), tip), 1);
    // The shuffle must also cope with a list that has nothing to swap.
    GameTips::Tips empty;
    GameTips::shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace qm
