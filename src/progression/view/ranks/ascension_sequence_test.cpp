/*
 * Runs the ascension sequence from end to end: the bar fills, a notice waits for its click, a
 * reward popup presents an ability, a level reward or a card, and its close ends the sequence. The
 * stages are joined by posted notifications, so the fixture records the ones it observes, and the
 * cases check them beside the panel's state, the block changes and the sounds. Order matters in
 * the panel cases: the bar is built from the old record, then the owned champion changes, and then
 * the animation starts. Other cases drive the reward popup alone or enter through the victory
 * animator.
 */
#include "progression/view/ranks/ascension_anim.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "progression/view/ranks/ascension_level_ui.h"
#include "progression/view/ranks/ascension_notify_controller.h"
#include "progression/view/ranks/ascension_reward_animation.h"
#include "progression/view/ranks/ranks_test_fixture.h"
#include "progression/view/ranks/victory_ascension_animator.h"
#include "core/content/json_cards_manager.h"
#include "core/user/card_count.h"
#include "core/user/user_services.h"
#include "ui/card_factory.h"
#include "ui/card_info_refs.h"
#include "ui/card_view_templates.h"
#include "ui/show_asc_img.h"

namespace qm::testing {
namespace {

// Adds to RanksTest a log of posted events, a completion counter and a builder for a linked bar
// and sequence.
class AscensionSequenceTest : public RanksTest {
  protected:
    void SetUp() override {
        RanksTest::SetUp();
        // The base SetUp has to run first, because the observers go on its bus. The handlers share
        // one list and hold their own copy of the event name, so nothing refers to the loop
        // variable afterwards.
        for (auto event : {NotificationManager::ANIM_ASCENSION,
                           NotificationManager::NEXT_BATTLE_RESULT_STEP,
                           NotificationManager::UPDATED_CHAMPION_ABILITIES})
            bus.addObserver(event, [this, name = std::string(event)](const std::any&) {
                posted.push_back(name);
            });
    }
    // The elixir panel's bar and sequence for the champion at `level` with `xp`.
    AscensionAnim* elixirPanel(int level, int xp) {
        // The owned champion and the record passed to both inits agree here. A test creates the
        // gain by calling setOwned again: elixirPanel(4, 0) followed by setOwned(5, 20) makes a
        // level-up.
        setOwned(level, xp);
        auto* bar = make<AscensionLevelUI>(kAscensionLevelBarTemplate);
        auto* anim = bar->gameObject().addComponent<AscensionAnim>();
        // The sequence reaches its bar through this reference, so it is linked before either init.
        anim->_ascension = bar;
        bar->init(record(level, xp));
        anim->init(record(level, xp));
        return anim;
    }
    // Matches by the text of the name, so the literals the tests pass must equal the values of the
    // NotificationManager constants.
    std::size_t count(const std::string& event) const {
        return static_cast<std::size_t>(std::count(posted.begin(), posted.end(), event));
    }

    std::vector<std::string> posted;
    // Runs of the completion callback; a value of 1 shows both that it ran and that it did not run
    // twice.
    int done = 0;
};

// Going from 10 to 50 points stays inside level 2, so the sequence goes from the bar straight back
// to Idle with no notice.
TEST_F(AscensionSequenceTest, AnElixirWithinTheLevelEndsWithoutPopups) {
    AscensionAnim* anim = elixirPanel(2, 10);
    setOwned(2, 50);
    anim->showBarIncreaseXPAnim([this] { ++done; });
    // State and block change inside the call itself, before any time has passed.
    EXPECT_EQ(anim->state, AscensionAnim::State::AnimBarNumbers);
    EXPECT_EQ(blocks, std::vector<bool>{true});
    advance(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(anim->state, AscensionAnim::State::Idle);
    // Comparing the whole list shows that the block was lowered once, after having been raised
    // once.
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
    EXPECT_EQ(count("UPDATED_CHAMPION_ABILITIES"), 1u);
    EXPECT_EQ(popup<AscensionNotifyController>(), nullptr);
}

TEST_F(AscensionSequenceTest, ANewSlotIsPresentedAfterTheNotice) {
    AscensionAnim* anim = elixirPanel(4, 0);
    setOwned(5, 20);
    anim->showBarIncreaseXPAnim([this] { ++done; });
    advance(2.6);  // 150 points, then 20 of the next level
    EXPECT_EQ(anim->state, AscensionAnim::State::WaitingClickAscend);
    auto* notice = popup<AscensionNotifyController>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->_icon->shownLevel(), 5);
    EXPECT_EQ(text(notice->_text.get()), "Vessa ascends!");
    EXPECT_EQ(played("ui_ascension_icon"), 1u);
    // Closing the notice posts ANIM_ASCENSION, and one step later the reward popup is open.
    notice->onClickContinue();
    step();
    EXPECT_EQ(count("ANIM_ASCENSION"), 1u);
    EXPECT_EQ(played("ui_ascension_sequence"), 1u);
    EXPECT_EQ(anim->state, AscensionAnim::State::AnimAscend);
    auto* reward = popup<AscensionRewardAnimation>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->presentation(), "ability");
    EXPECT_EQ(text(reward->signTitle.get()), "Flame") << "the third slot's ability";
    EXPECT_EQ(text(reward->signSubtitle.get()), "New blood ability");
    EXPECT_EQ(spritesAsked.back(), "flame_icon.png") << "the card art, as blood ability icons load it";
    EXPECT_EQ(played("ui_ascension_reward"), 1u);
    // This click must leave no trace: a second later the icon is visible, but finishAnim is still
    // false and the same popup is open.
    reward->onClick();  // the presentation runs: ignored
    advance(1.0);
    EXPECT_TRUE(reward->abilityIcon->gameObject().activeSelf());
    EXPECT_FALSE(reward->finishAnim);
    EXPECT_EQ(popup<AscensionRewardAnimation>(), reward);
    // Some 1.6 s after opening, the presentation is over. From here a click closes the popup, and
    // the shimmer loop runs while it waits.
    advance(0.6);
    EXPECT_TRUE(reward->finishAnim);
    EXPECT_TRUE(audio->isLoopRegistered("ui_wins_shimmer_loop"));
    // The end of the presentation does not end the sequence; that takes the closing click below.
    EXPECT_EQ(done, 0);
    reward->onClick();
    step();
    EXPECT_EQ(count("NEXT_BATTLE_RESULT_STEP"), 1u);
    EXPECT_EQ(played("ui_ascension_close"), 1u);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(anim->state, AscensionAnim::State::Idle);
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
    EXPECT_EQ(count("UPDATED_CHAMPION_ABILITIES"), 1u);
}

// A press 0.2 s into the fill jumps to its result: the notice opens and the bar already shows the
// 20 points of level 5.
TEST_F(AscensionSequenceTest, APressDuringTheFillSkipsToTheNotice) {
    AscensionAnim* anim = elixirPanel(4, 0);
    setOwned(5, 20);
    anim->showBarIncreaseXPAnim([this] { ++done; });
    advance(0.2);
    anim->onClick();
    EXPECT_NE(popup<AscensionNotifyController>(), nullptr);
    EXPECT_EQ(text(anim->_ascension->_text.get()), "20/200");
    // Longer than the 2.6 s the full sequence needs to reach the notice, so a fill still running
    // after the skip would show up here.
    advance(3.0);
    EXPECT_EQ(anim->state, AscensionAnim::State::WaitingClickAscend);
}

// NEXT_BATTLE_RESULT_STEP also ends the sequence's own reward, so one posted while the notice
// still waits must be ignored: no completion, block still raised, state unchanged.
TEST_F(AscensionSequenceTest, AnotherDialogsStepNeitherEndsNorLowersTheBlock) {
    AscensionAnim* anim = elixirPanel(4, 0);
    setOwned(5, 20);
    anim->showBarIncreaseXPAnim([this] { ++done; });
    anim->onClick();
    NotificationManager::post(NotificationManager::NEXT_BATTLE_RESULT_STEP);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(blocks, std::vector<bool>{true});
    EXPECT_EQ(anim->state, AscensionAnim::State::WaitingClickAscend);
}

TEST_F(AscensionSequenceTest, ALevelWithNeitherSlotNorRewardClosesAtOnce) {
    auto* reward = make<AscensionRewardAnimation>("Ascension Reward Popup");
    // The reached record comes before the previous one. With no slot and no reward to present, the
    // popup posts the next step by itself, so whatever waits for it can go on.
    reward->showAscensionReward(nullptr, record(2, 0), record(1, 0));
    step();
    EXPECT_EQ(count("NEXT_BATTLE_RESULT_STEP"), 1u);
}

// From level 3 to 4 no ability slot opens, so the 50 Gold decides the presentation.
TEST_F(AscensionSequenceTest, ALevelRewardIsShownWhenNoSlotOpens) {
    auto* reward = make<AscensionRewardAnimation>("Ascension Reward Popup");
    reward->showAscensionReward(RewardViewTest::reward(R"({"resources": {"Gold": 50}})"),
                                record(4, 0), record(3, 0));
    EXPECT_EQ(reward->presentation(), "reward");
    EXPECT_EQ(text(reward->signSubtitle.get()), "Your reward");
    EXPECT_TRUE(reward->_rewardLoader->gameObject().activeSelf());
}

TEST_F(AscensionSequenceTest, AnEquipmentPastTheListSetsOnlyTheTrigger) {
    // The champion has a single equipment entry, while level 5 asks for the third slot. The popup
    // still picks the ability presentation, but finds no entry to fill the texts from.
    champions(R"([{"id": "u1", "reference": {"id": "eq_roar"}}])");
    auto* reward = make<AscensionRewardAnimation>("Ascension Reward Popup");
    reward->showAscensionReward(nullptr, record(5, 0), record(4, 0));
    EXPECT_EQ(reward->presentation(), "ability");
    EXPECT_EQ(text(reward->signTitle.get()), "Ascended") << "the title stays";
    EXPECT_EQ(text(reward->signSubtitle.get()), "");
}

TEST_F(AscensionSequenceTest, ACardRewardShowsTheOwnedCardBesideItsGlow) {
    registerCardViewTemplates();
    ASSERT_NE(world.engine.instantiate("CardFactory"), nullptr);
    // With c_wolf listed as a spell and the Ally list empty, the "New Spell" subtitle checks the
    // card type of this entry.
    setList("Ally", "[]");
    setList("Spell", R"([{"idString": "c_wolf", "name": "Wolf", "cardType": "SPELL"}])");
    // Drops lists parsed earlier, so that the two set above are the ones read.
    JsonCardsManager::clearCachedJsons();
    struct Case {
        const char* name;
        bool owned;
    };
    // Ownership decides whether a card object is built; the subtitle and the presentation are the
    // same in both cases.
    for (const Case& c : {Case{"owned", true}, Case{"not owned", false}}) {
        SCOPED_TRACE(c.name);
        auto collection = std::make_shared<UserCollection>();
        if (c.owned)
            collection->cards.push_back(std::make_shared<UserCardInfo>("c_wolf", 1));
        UserServices::collection().updateCollection(collection);
        // This local hides the fixture's popup<T>() for the rest of the loop body.
        auto* popup = make<AscensionRewardAnimation>("Ascension Reward Popup");
        auto reward = RewardViewTest::reward(R"({"items": [{"item": {"id": "c_wolf"}, "amount": 1}]})");
        // setupCardReward is called directly, without showAscensionReward, so the test stores the
        // reward itself.
        popup->_reward = reward;
        popup->setupCardReward(*reward);
        EXPECT_EQ(text(popup->signSubtitle.get()), "New Spell");
        EXPECT_EQ(popup->presentation(), "card");
        engine::GameObject* card = popup->cardObject.get();
        if (!c.owned) {
            EXPECT_EQ(card, nullptr);
            continue;
        }
        ASSERT_NE(card, nullptr);
        EXPECT_NE(card->getComponent<CardInfoRefs>(), nullptr);
        EXPECT_EQ(card->transform().parent(), &popup->rewardContent->transform());
        EXPECT_FALSE(card->activeSelf()) << "hidden until the presentation shows it";
        advance(1.0);
        EXPECT_TRUE(card->activeSelf());
        const auto glow = popup->cardGlow->transform().position();
        const auto at = card->transform().position();
        EXPECT_NEAR(at.y, glow.y, 1e-3);
        EXPECT_GT(at.x, glow.x) << "moved to the right of the glow";
    }
}

TEST_F(AscensionSequenceTest, AVictoryAscensionOpensTheRewardAfterTheNotice) {
    // The owned champion is already at level 5 while ascend receives the level 4 record, so the
    // popup has to take its two records from different sources.
    setOwned(5, 20);
    engine::GameObject* host = engine::UiFactory::object("Victory", world.canvas);
    auto* victory = host->addComponent<VictoryAscensionAnimator>();
    victory->ascend(record(4, 90), RewardViewTest::reward(R"({"resources": {"Gold": 80}})"));
    auto* notice = popup<AscensionNotifyController>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->_icon->shownLevel(), 5);
    notice->onClickContinue();
    step();
    auto* reward = popup<AscensionRewardAnimation>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->_previousUserChampion->level, 4) << "the record the battle started with";
    EXPECT_EQ(reward->userChampion->level, 5);
    EXPECT_EQ(reward->presentation(), "ability");
    // The first notification opened the reward. Posting it again checks that the animator no
    // longer reacts.
    NotificationManager::post(NotificationManager::ANIM_ASCENSION);
    step();
    // popup<T>() yields a single popup and could not reveal a second, so the scene's roots are
    // counted.
    int rewards = 0;
    for (engine::GameObject* root : world.engine.activeScene().rootObjects())
        rewards += root->getComponent<AscensionRewardAnimation>() ? 1 : 0;
    EXPECT_EQ(rewards, 1) << "a later notice's close opens no second reward";
}

}  // namespace
}  // namespace qm::testing
