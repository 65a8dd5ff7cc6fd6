/*
 * Tests the reward strip on its real template: which entries and texts a reward gives, what a pack
 * hides, and the timing and drawing order of the reveal. The entry table runs without animation
 * and reads texts directly, while the reveal tests advance the engine's clock between checks.
 * Several expectations rest on the two flash durations of a sixth of a second each.
 */
#include "progression/view/reward_box.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "progression/view/reward_view_test_fixture.h"
#include "ui/multi_particle_effect.h"

namespace qm {
namespace {

class RewardBoxTest : public testing::RewardViewTest {
  protected:
    RewardBox* strip() {
        engine::GameObject* root = world.engine.instantiate(kRewardBoxTemplate, world.canvas);
        return root->getComponent<RewardBox>();
    }
    // Reads the label through refs->text, which RewardRefs::setText fills in when the template
    // leaves it unset.
    static std::vector<std::string> texts(const RewardBox& box) {
        std::vector<std::string> out;
        for (const auto& refs : box.rewards)
            out.push_back(refs->text->text());
        return out;
    }
};

TEST_F(RewardBoxTest, EntriesForTheCurrenciesAndThePack) {
    // Flags left out of a case are false. The large amounts guard the number's path to the text:
    // 3000000000 does not fit a signed 32-bit int, and 9007199254740993 is 2^53 + 1, which a
    // double cannot hold exactly.
    const struct Case {
        const char* name;
        const char* reward;
        bool showTextPack = false;
        bool fromGameOver = false;
        std::vector<std::string> texts;
    } cases[] = {
        {.name = "no gold, fifty shards",
         .reward = R"({"resources": {"Gold": 0, "Shards": 50}})",
         .texts = {"50"}},
        {.name = "wrath is never shown",
         .reward = R"({"resources": {"wrath": 5, "Gold": 1200}})",
         .texts = {"1,200"}},
        {.name = "an amount beyond 32 bits shows whole",
         .reward = R"({"resources": {"Gold": 3000000000, "Shards": 9007199254740993}})",
         .texts = {"3,000,000,000", "9,007,199,254,740,993"}},
        {.name = "another currency shows its name",
         .reward = R"({"resources": {"Glory": 30}})",
         .texts = {"Glory"}},
        {.name = "no pack from the game over",
         .reward = R"({"cardPack": {"id": "pk_core"}})",
         .fromGameOver = true,
         .texts = {}},
        {.name = "a pack without showTextPack has no text",
         .reward = R"({"cardPack": {"id": "pk_core"}})",
         .texts = {""}},
        {.name = "a pack shows the text of its name key",
         .reward = R"({"cardPack": {"id": "pk_core"}})",
         .showTextPack = true,
         .texts = {"Core Pack"}},
        {.name = "a name key without text shows the key",
         .reward = R"({"cardPack": {"id": "pk_key"}})",
         .showTextPack = true,
         .texts = {"pack_key_name"}},
        {.name = "a pack without a name key is the Godpack",
         .reward = R"({"cardPack": {"id": "pk_bare"}})",
         .showTextPack = true,
         .texts = {"Godpack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardBox* box = strip();
        // Without animation the entries and their texts are complete when setReward returns, so no
        // time has to pass before the check.
        box->setReward(reward(c.reward), false, nullptr, c.showTextPack, c.fromGameOver);
        EXPECT_EQ(texts(*box), c.texts);
        engine::Object::destroy(&box->gameObject());
        step();
    }
}

TEST_F(RewardBoxTest, CurrenciesShowTheirSpritesAndAPackHidesItsCircles) {
    RewardBox* box = strip();
    // The pack is written first in the JSON but is expected last, at index 3, because setReward
    // adds it after the currencies.
    box->setReward(reward(R"({"cardPack": {"id": "pk_core"},
                              "resources": {"Gold": 1, "Emeralds": 2, "CraftingEssence": 3}})"),
                   true, nullptr, false, false);
    ASSERT_EQ(box->rewards.size(), 4u);
    EXPECT_FALSE(box->rewards[0]->isCardPack);
    EXPECT_TRUE(box->rewards[3]->isCardPack);
    // Checked before any time passes: the pack's background is cleared while the entry is built,
    // not when its turn in the reveal comes.
    EXPECT_FLOAT_EQ(box->rewards[3]->background->color().a, 0.f);
    // Four reveals take about 0.67 s and the last fade ends at about 0.83 s, so after one second
    // every circle must be at 0.
    advance(1.0);
    for (const auto& refs : box->rewards)
        EXPECT_FLOAT_EQ(refs->whiteCircle->color().a, 0.f);
}

TEST_F(RewardBoxTest, EntriesRevealOneAfterAnother) {
    RewardBox* box = strip();
    int finished = 0;
    box->setReward(reward(R"({"resources": {"Gold": 1, "Emeralds": 2, "Shards": 3}})"), true,
                   [&] { ++finished; }, false, false);
    ASSERT_EQ(box->rewards.size(), 3u);
    // Usable after an animated setReward, as setHidden is what creates or finds each entry's
    // canvasGroup.
    auto alpha = [&](int i) { return box->rewards[i]->canvasGroup->alpha; };
    auto scale = [&](int i) { return box->rewards[i]->gameObject().transform().localScale().x; };
    // The first starts at double size, transparent; the others wait hidden.
    EXPECT_FLOAT_EQ(alpha(0), 0.f);
    EXPECT_FLOAT_EQ(alpha(1), 0.f);
    step(4);  // 0.08 s: half way
    // At 0.08 s of 0.167 s the alpha is near 0.48 and the scale near 1.52; the wide bounds allow
    // for how frames fall.
    EXPECT_GT(alpha(0), 0.2f);
    EXPECT_LT(alpha(0), 0.8f);
    EXPECT_GT(scale(0), 1.2f);
    EXPECT_LT(scale(0), 1.8f);
    EXPECT_FLOAT_EQ(alpha(1), 0.f);
    step(6);  // 0.2 s: the first shown, the second on its way, the first circle fading
    EXPECT_FLOAT_EQ(alpha(0), 1.f);
    EXPECT_FLOAT_EQ(scale(0), 1.f);
    // The second entry is under way while the first circle is still fading, which shows that the
    // two phases overlap.
    EXPECT_GT(alpha(1), 0.f);
    EXPECT_LT(box->rewards[0]->whiteCircle->color().a, 1.f);
    EXPECT_EQ(finished, 0);
    // Later entries draw above earlier ones and above their own effect.
    EXPECT_EQ(box->rewards[0]->canvas->sortingOrder, 276);
    EXPECT_EQ(box->rewards[1]->canvas->sortingOrder, 279);
    EXPECT_EQ(box->rewards[1]->victoryEffect->gameObject().getComponent<engine::Canvas>()->sortingOrder,
              278);
    // This brings the total to about 0.6 s, past the three reveals of 0.5 s together. The count
    // must be exactly 1, so the end is reported for the strip and not for each entry.
    advance(0.4);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(alpha(2), 1.f);
}

TEST_F(RewardBoxTest, NoEntriesFinishAtOnce) {
    RewardBox* box = strip();
    int finished = 0;
    // A zero amount adds no entry, so this reward and the null one below take the same path, and
    // each call reports its own end once, without any time passing.
    box->setReward(reward(R"({"resources": {"Gold": 0}})"), true, [&] { ++finished; }, false, false);
    EXPECT_EQ(finished, 1);
    box->setReward(nullptr, true, [&] { ++finished; }, false, false);
    EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace qm
