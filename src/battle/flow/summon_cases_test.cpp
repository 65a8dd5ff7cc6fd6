// Summons, rebirths and transforms: which ally comes, at which level, into which slot, and the
// order of the random draws.
#include <gtest/gtest.h>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/handlers/summon_handler.h"
#include "core/content/record_json.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// Places summoned allies as the flow's summon command would, and records them.
class SummonContext : public TestBattleContext {
  public:
    using TestBattleContext::TestBattleContext;
    // One recorded call of summonAllyCard, with the arguments the tests compare later.
    struct Summon {
        GameUser* user;
        CardInstancePtr ally;
        CardSlotPtr slot;
        bool force;
    };
    std::vector<Summon> summons;
    // Summon callbacks of transforms, held back until a test calls them, so the state before and
    // after the summon can be checked apart.
    std::vector<std::function<void()>> transforms;

    // Puts the ally into the slot at once and overwrites whatever stood there. Tests can therefore
    // read the result from the board as well as from the record. The ability argument is not
    // recorded.
    bool summonAllyCard(GameUser* user, CardInstancePtr ally, CardSlotPtr slot, AbilityInstancePtr,
                        bool force) override {
        summons.push_back({user, ally, slot, force});
        slot->card = ally;
        return true;
    }
    // Empties the target slot first and keeps the callback instead of running it. Nothing is
    // summoned until the test invokes the stored function, and no command is returned.
    CommandPtr TransformCommand(GameInstance*, GameUser*, CardSlotPtr target, AbilityInstancePtr,
                                std::function<void()> summon) override {
        target->card.reset();
        transforms.push_back(std::move(summon));
        return nullptr;
    }
    std::vector<std::function<void()>> autoSummons;
    // Unlike a transform, this leaves the board untouched: the card stays in its hand slot until
    // the stored step runs.
    CommandPtr AutoSummonCommand(std::function<void()> step) override {
        autoSummons.push_back(std::move(step));
        return nullptr;
    }
};

// What one summon test needs. The ctx pointer does not own anything: it refers to the context held
// by board.ctx and is valid only as long as that one stays in place.
struct Case {
    fixture::Board board;
    SummonContext* ctx = nullptr;
    AbilityInstancePtr ability;
    SummonHandler handler;

    // Runs the current ability from one slot on another. The acting user is the owner of the
    // source slot, not of the target, and the template is looked up anew, so a test may swap or
    // change the ability between runs.
    void run(const std::string& source, const std::string& target) {
        const auto* t = AbilityTemplateFactory::GetTemplateByName(ability->ability->templateName);
        handler.RunAbilityIn(*ctx, board.slot(source), board.slot(target), *t, ability,
                             *board.battle, ExecutionTime::CREATE, board.ownerOf(source),
                             board.battle->GetEnemy(board.ownerOf(source)));
    }
};

// Builds the board first and then replaces its context with a recording one for the same battle.
Case prepare(const Json& boardSpec, const Json& abilitySpec, const std::string& source = "aF1") {
    Case r{fixture::makeBoard(boardSpec), nullptr, nullptr, {}};
    auto ctx = std::make_unique<SummonContext>(r.board.battle);
    // The raw pointer has to be taken before the move below, which leaves the local ctx empty.
    r.ctx = ctx.get();
    r.board.ctx = std::move(ctx);
    Json spec = {{"name", "Summon test"}, {"executionTime", "CREATE"}};
    // The caller's fields are merged over the defaults, so a test can override the name or the
    // execution time.
    spec.update(abilitySpec);
    r.ability = fixture::makeAbility(r.board, spec, source);
    return r;
}

const Json anyAlly = Json::parse(
    R"({"objects": ["ALLY"], "affiliation": "ANY", "targetArea": "ALL", "manaFrom": 0, "manaTo": 9})");

// Rows with "want" expect one summon; the others expect none and a logged warning. An ally at 0
// health counts as gone and is replaced, while a living one blocks the slot.
TEST(Summon, SummonStepCases) {
    const Json cases = Json::parse(R"([
     {"name": "an empty slot gets the ally", "ability": {"summonAlly": "ally_ogre"}, "want": "ally_ogre"},
     {"name": "an ally at 0 health still there is replaced",
      "board": {"a": {"field": {"1": {}, "2": {"set": {"healthCurrent": 0}}}}},
      "ability": {"summonAlly": "ally_ogre"}, "want": "ally_ogre"},
     {"name": "a living ally refuses", "board": {"a": {"field": {"1": {}, "2": {}}}},
      "ability": {"summonAlly": "ally_ogre"}, "warning": "Slot to summon ally is not empty"},
     {"name": "no ally id", "ability": {}, "warning": "No CardReference to summon an ally in ability"},
     {"name": "an id without an ally", "ability": {"summonAlly": "spell_bolt"},
      "warning": "No Ally to summon in ability"}
    ])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        engine::LogCapture log;
        Json spec = c["ability"];
        spec["templateName"] = "SUMMON";
        // Without its own board a row gets one with a single ally in aF1, the source, so that aF2
        // is free.
        auto r = prepare(c.value("board", Json::parse(R"({"a": {"field": {"1": {}}}})")), spec);
        r.run("aF1", "aF2");
        if (c.contains("want")) {
            ASSERT_EQ(r.ctx->summons.size(), 1u);
            const auto& s = r.ctx->summons[0];
            EXPECT_EQ(s.ally->card->idString, c["want"].get<std::string>());
            // The new ally takes its id from the first uuid drawn from the context's random
            // source.
            EXPECT_EQ(s.ally->id, r.ctx->rng->uuids().at(0));
            EXPECT_EQ(s.slot, r.board.slot("aF2"));
            EXPECT_EQ(s.user, r.board.a);
            EXPECT_TRUE(s.force);
            EXPECT_FALSE(s.ally->summonedByUser);
        } else {
            EXPECT_TRUE(r.ctx->summons.empty());
            EXPECT_TRUE(log.contains(c["warning"].get<std::string>()));
        }
    }
}

// With manaTo 1 only ally_imp passes the filter, so no integer is drawn; with 9 there are several
// candidates and one draw picks among them. In both cases one uuid is drawn for the new card.
TEST(Summon, FilterChosenAllyDrawsThePickThenTheId) {
    for (const int manaTo : {1, 9}) {
        SCOPED_TRACE(manaTo);
        Json filter = anyAlly;
        filter["manaTo"] = manaTo;
        auto r = prepare(Json::parse(R"({"a": {"field": {"1": {}}}})"),
                         {{"templateName", "SUMMON"}, {"cardFilter", filter}});
        r.run("aF1", "aF2");
        ASSERT_EQ(r.ctx->summons.size(), 1u);
        EXPECT_EQ(r.ctx->rng->ints().size(), manaTo == 1 ? 0u : 1u);
        EXPECT_EQ(r.ctx->rng->uuids().size(), 1u);
        if (manaTo == 1) {
            EXPECT_EQ(r.ctx->summons[0].ally->card->idString, "ally_imp");
        }
        // The picked ally is written back into the ability, so the choice can be read there after
        // the run.
        EXPECT_EQ(r.ability->ability->summonAlly, r.ctx->summons[0].ally->card->idString);
    }
}

// The source belongs to side a with champion level 2, but the target slot bF2 belongs to b with
// level 7. The level -1 is replaced by 7, which shows that the target slot's owner decides and not
// the caster.
TEST(Summon, LevelMinusOneTakesTheSlotOwnersChampionLevel) {
    auto r =
        prepare(Json::parse(R"({"a": {"field": {"1": {}}, "champion": {"set": {"currentLevel": 2}}},
                                     "b": {"champion": {"set": {"currentLevel": 7}}}})"),
                {{"templateName", "SUMMON"}, {"summonAlly", "ally_imp"}});
    r.ability->level = -1;
    r.run("aF1", "bF2");
    ASSERT_EQ(r.ctx->summons.size(), 1u);
    EXPECT_EQ(r.ability->level, 7);
}

TEST(Summon, TransformTargetCost) {
    const struct {
        const char* word;
        int want;
        const char* error;
    } cases[] = {
        {"Mana-1", 3, nullptr},   // ogre's 4 less one
        {"Mana+9", 4, nullptr},   // no conjurable card costs more than 4
        {"Mana-9", -5, nullptr},  // negative: the filter's range applies
        {"Mana1", -1, nullptr},   // too short to carry a number
        {"Mana+x", -1, "Could not parse spec 'Mana+x'"},
        {"Mana+99999999999", -1, "Exception when parsing spec 'Mana+99999999999'. Exception is "},
    };
    fixture::makeBoard(Json::object());
    const auto ogre = JsonCardsManager::getCard("ally_ogre");
    ASSERT_TRUE(ogre);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        engine::LogCapture log;
        Json filter = anyAlly;
        // The cost word stands second in the second condition, so the calculation has to look past
        // the first condition and past the first word to find it.
        filter["conditions"] =
            Json::parse(R"([{"specification": ["Loyal"], "condition": "CONTAINS"},
                                               {"specification": ["Swift", ")" +
                        std::string(c.word) + R"("], "condition": "CONTAINS"}])");
        AbilityInstance ability(std::make_shared<Ability>(fromJson<Ability>(
            {{"name", "T"}, {"templateName", "TRANSFORM"}, {"cardFilter", filter}})));
        // The ogre costs 4, so "Mana-1" gives 3, "Mana+9" would give 13 but is capped at 4, and
        // "Mana-9" gives -5 without being raised to 0. Words that yield no number give -1,
        // including digits too large for an int.
        EXPECT_EQ(SummonHandler::calculateTargetManaCost(*ogre, ability), c.want);
        if (c.error) {
            EXPECT_TRUE(log.contains(c.error));
        }
    }
}

// "Mana-3" on an ogre of cost 4 asks for cost 1, which ally_imp meets.
TEST(Summon, TransformReplacesTheCardWithOneOfTheComputedCost) {
    engine::LogCapture log;
    Json filter = anyAlly;
    filter["conditions"] =
        Json::parse(R"([{"specification": ["Mana-3"], "condition": "CONTAINS"}])");
    auto r = prepare(
        Json::parse(R"({"a": {"field": {"1": {}}}, "b": {"field": {"2": {"card": "ally_ogre",
                                     "set": {"currentLevel": 3}}}}})"),
        {{"templateName", "TRANSFORM"}, {"cardFilter", filter}});
    // aF3 is empty, so there is no card to take a cost from: the run logs an error and stops
    // before it asks for a transform.
    r.run("aF1", "aF3");
    EXPECT_TRUE(log.contains("Ability Transform cannot run on a slot without a card!"));
    EXPECT_TRUE(r.ctx->transforms.empty());

    r.run("aF1", "bF2");
    ASSERT_EQ(r.ctx->transforms.size(), 1u);
    // The new ally and its level are settled during the run, before the stored callback is called.
    // The level 3 comes from the card being replaced.
    EXPECT_EQ(r.ability->ability->summonAlly, "ally_imp");
    EXPECT_EQ(r.ability->level, 3);
    r.ctx->transforms[0]();
    ASSERT_EQ(r.ctx->summons.size(), 1u);
    EXPECT_EQ(r.board.slot("bF2")->card->card->idString, "ally_imp");
}

// The ability is attached from aF1 to the ogre in aF2, and attaching stores that ogre's id and
// level 4 in the returned instance. These values must survive the ally's death, because the slot
// is empty when the rebirth runs.
TEST(Summon, RebirthRemembersTheAllyAndItsLevel) {
    auto r = prepare(Json::parse(R"({"a": {"field": {"1": {}, "2": {"card": "ally_ogre",
                                     "set": {"currentLevel": 4}}}}})"),
                     {{"templateName", "REBIRTH"}});
    const auto* t = AbilityTemplateFactory::GetTemplateByName(AbilityTemplateName::REBIRTH);
    const auto attached = r.handler.AttachAbility(*r.ctx, *t, r.ability, r.board.slot("aF2"),
                                                  *r.board.battle, r.board.slot("aF1"), true);
    ASSERT_TRUE(attached);
    EXPECT_EQ(attached->ability->summonAlly, "ally_ogre");
    EXPECT_EQ(attached->level, 4);

    // The ally dies and leaves its slot; the rebirth brings the same ally back at that level.
    r.board.slot("aF2")->card.reset();
    // The run has to use the instance returned by AttachAbility, since that is the one checked to
    // hold the ally and level.
    r.ability = attached;
    r.run("aF1", "aF2");
    ASSERT_EQ(r.ctx->summons.size(), 1u);
    EXPECT_EQ(r.ctx->summons[0].ally->card->idString, "ally_ogre");
    EXPECT_EQ(attached->level, 4);
    // The mark goes on the card in the source slot aF1, not on the ally that came back in aF2.
    EXPECT_TRUE(r.board.slot("aF1")->card->rebirthed);
}

// Tests a side with one free field slot and a side with several, because only the latter needs a
// random draw.
TEST(Summon, AutoSummonMovesTheCardToAFreeFieldSlot) {
    for (const bool oneFree : {true, false}) {
        SCOPED_TRACE(oneFree);
        auto r = prepare(
            Json::parse(R"({"a": {"field": {"1": {}}, "hand": {"0": {"card": "ally_ogre"}}}})"),
            {{"templateName", "AUTO_SUMMON"}}, "aH0");
        // Fills the slots from index 2 up to the one before last with the card from aF1, and aF1
        // itself is taken already. With seven slots, 2 to 5 are filled and 6 stays free.
        if (oneFree)
            for (std::size_t i = 2; i + 1 < r.board.a->slots.size(); ++i)
                r.board.a->slots[i]->card = r.board.slot("aF1")->card;
        r.run("aH0", "aH0");
        ASSERT_EQ(r.ctx->autoSummons.size(), 1u);
        EXPECT_TRUE(r.ctx->summons.empty());
        // Read after the run but before the stored step, while the card is still in the hand slot.
        // The pointer is kept to show that the same instance is summoned and not a new copy.
        const CardInstancePtr card = r.board.slot("aH0")->card;
        r.ctx->autoSummons[0]();
        ASSERT_EQ(r.ctx->summons.size(), 1u);
        EXPECT_EQ(r.ctx->summons[0].ally, card);
        // A single free slot is taken without a draw; several free slots cost exactly one.
        EXPECT_EQ(r.ctx->rng->ints().size(), oneFree ? 0u : 1u);
        if (oneFree) {
            EXPECT_EQ(r.ctx->summons[0].slot, r.board.a->slots.back());
        }
    }
}

}  // namespace
}  // namespace qm
