// Revealed-card choices: the choices drawn from the filter, the resolver left on the choosing
// side, and runs that meet a choice already open.
#include <gtest/gtest.h>

#include <set>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/handlers/select_card_handler.h"
#include "battle/rules/state/battle_definitions.h"
#include "core/content/ally.h"
#include "core/content/json_tools.h"
#include "core/content/spell.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// Builds a conjure ability whose filter takes cards of both sides with mana from 0 to manaTo. With
// the sample content, manaTo 1 leaves one ally, 4 leaves two, and 9 with sorceries added leaves
// three cards.
Json conjure(int manaTo, const std::string& objects = R"(["ALLY"])") {
    Json spec = {
        {"name", "Conjure test"}, {"templateName", "CONJURE"}, {"executionTime", "CREATE"}};
    spec["cardFilter"] = {{"objects", Json::parse(objects)},
                          {"affiliation", "ANY"},
                          {"targetArea", "ALL"},
                          {"manaFrom", 0},
                          {"manaTo", manaTo}};
    return spec;
}

// Keeps one board with one handler, so several runs in a test meet the state left by the earlier
// ones.
struct Case {
    fixture::Board board;
    ConjureHandler handler;

    // The acting user is the owner of the source slot and the enemy is worked out from that owner;
    // the target slot has no part in it. The template name must be one the factory knows, since
    // the result is dereferenced.
    void run(const AbilityInstancePtr& ability, const std::string& source,
             const std::string& target) {
        const auto* t = AbilityTemplateFactory::GetTemplateByName(ability->ability->templateName);
        handler.RunAbilityIn(*board.ctx, board.slot(source), board.slot(target), *t, ability,
                             *board.battle, ExecutionTime::CREATE, board.ownerOf(source),
                             board.battle->GetEnemy(board.ownerOf(source)));
    }
};

// The target slots used below all hold a card. The repeated imps do not widen the choice, which is
// drawn from card definitions and not from the board.
Json field() {
    return Json::parse(R"({"a": {"field": {"1": {"card": "ally_imp"}, "2": {"card": "ally_ogre"},
                                             "3": {"card": "ally_imp"}}},
                           "b": {"field": {"1": {"card": "ally_imp"}}}})");
}

TEST(CardSelection, ChoicesDrawOnlyWhileThereIsAChoiceAndNeverRepeat) {
    const struct {
        const char* name;
        int manaTo;
        const char* objects;
        // The number of choices and the random integers drawn for them. A drawn card leaves the
        // pool and the last one left needs no integer, so a pool of three costs two integers and a
        // pool of one costs none.
        int choices, ints;
    } cases[] = {
        {"a pool of one draws only its id", 1, R"(["ALLY"])", 1, 0},
        {"a pool of two gives two choices; the third pass draws nothing", 4, R"(["ALLY"])", 2, 1},
        {"a pool of three draws two integers", 9, R"(["ALLY", "SORCERY"])", 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Case r{fixture::makeBoard(field()), {}};
        r.run(fixture::makeAbility(r.board, conjure(c.manaTo, c.objects), "aF1"), "aF1", "bF1");
        // A conjure reveals to the owner of the target slot.
        const auto revealed = r.board.b->GetRevealedCards();
        ASSERT_EQ(static_cast<int>(revealed.size()), c.choices);
        EXPECT_TRUE(r.board.a->GetRevealedCards().empty());
        EXPECT_EQ(r.board.ctx->rng->getGeneratedIntsCount(), c.ints);
        // Each revealed card takes one uuid as its instance id, in the order of the draws. An
        // extra uuid drawn anywhere in the run would break the count.
        const auto& uuids = r.board.ctx->rng->uuids();
        ASSERT_EQ(static_cast<int>(uuids.size()), c.choices);
        std::set<std::string> definitions;
        for (std::size_t i = 0; i < revealed.size(); ++i) {
            EXPECT_EQ(revealed[i]->id, uuids[i]);
            EXPECT_TRUE(revealed[i]->conjured);
            definitions.insert(revealed[i]->card->idString);
        }
        // A set drops duplicates, so it is as large as the list of choices only when no definition
        // was drawn twice.
        EXPECT_EQ(static_cast<int>(definitions.size()), c.choices);
        const auto& resolver = r.board.b->selectCardResolver;
        ASSERT_TRUE(resolver);
        EXPECT_EQ(resolver->type, SelectCardResolverType::DRAW);
        EXPECT_EQ(resolver->templateName, AbilityTemplateName::CONJURE);
        ASSERT_EQ(resolver->targetSlots.size(), 1u);
        EXPECT_EQ(resolver->targetSlots[0], r.board.slot("bF1"));
        // The size is asserted first because the next line reads element 0. The action that shows
        // the cards must lead the queue and name the side that chooses.
        ASSERT_GE(r.board.battle->actions.size(), 1u);
        const auto* show = dynamic_cast<ShowRevealedCardsAction*>(r.board.battle->actions[0].get());
        ASSERT_TRUE(show);
        EXPECT_EQ(show->player, r.board.b);
    }
}

TEST(CardSelection, SelectOrderSortsOnlyWhenSet) {
    for (const bool ordered : {true, false}) {
        SCOPED_TRACE(ordered);
        Case r{fixture::makeBoard(field()), {}};
        if (ordered) {
            // The orders become 0 for the ogre, 1 for the bolt and 3 for the imp. No two are
            // equal, so the sorted result is the same whatever the draw gave.
            for (const auto& ally : *JsonTools::getList<Ally>())
                ally->selectOrder = ally->idString == "ally_imp" ? 3 : 0;
            for (const auto& spell : *JsonTools::getList<Spell>())
                spell->selectOrder = 1;
            // Content changed in place under a running battle: its shared copies are made anew.
            clearBattleDefinitions();
        }
        r.run(fixture::makeAbility(r.board, conjure(9, R"(["ALLY", "SORCERY"])"), "aF1"), "aF1",
              "aF2");
        std::vector<std::string> got, drawn = r.board.ctx->rng->uuids();
        // Sorted cards are compared by definition, and unsorted ones by instance id, which follows
        // the order of the draws.
        for (const auto& card : r.board.a->GetRevealedCards())
            got.push_back(ordered ? card->card->idString : card->id);
        if (ordered) {
            EXPECT_EQ(got, (std::vector<std::string>{"ally_ogre", "spell_bolt", "ally_imp"}));
        } else {
            EXPECT_EQ(got, drawn);
        }
    }
}

TEST(CardSelection, RunsWhileAChoiceIsOpen) {
    engine::LogCapture log;
    Case r{fixture::makeBoard(field()), {}};
    const auto first = fixture::makeAbility(r.board, conjure(4), "aF1");
    r.run(first, "aF1", "aF2");
    // The cards and the integer count are kept from the first run, to be compared after the
    // refused one.
    const auto revealed = r.board.a->GetRevealedCards();
    const int ints = r.board.ctx->rng->getGeneratedIntsCount();

    // The same owner adds targets; its own slot goes first.
    r.run(first, "aF1", "aF3");
    r.run(first, "aF1", "aF1");
    const auto& resolver = *r.board.a->selectCardResolver;
    // The targets came in as aF2, aF3, aF1. The ability sits on aF1, so that slot moves to the
    // front and the others keep their order.
    EXPECT_EQ(
        resolver.targetSlots,
        (std::vector<CardSlotPtr>{r.board.slot("aF1"), r.board.slot("aF2"), r.board.slot("aF3")}));

    // Another owner is refused and changes nothing.
    r.run(fixture::makeAbility(r.board, conjure(4), "aF3"), "aF3", "aF2");
    EXPECT_TRUE(log.contains("Different card selection effects cannot run at the same time!"));
    EXPECT_EQ(resolver.targetSlots.size(), 3u);
    EXPECT_EQ(r.board.a->GetRevealedCards(), revealed);
    // An unchanged count shows that the refusal comes before any draw, so a refused run does not
    // shift later random results.
    EXPECT_EQ(r.board.ctx->rng->getGeneratedIntsCount(), ints);
}

TEST(CardSelection, ChoosingSide) {
    auto board = fixture::makeBoard(field());
    // CONJURE gives the choice to the owner of the target slot, so one source yields b for bF1 and
    // a for aF2. CURSE and TRAIN leave it with a although the target is b's, and RIDDLE on a's own
    // slot hands it to b.
    const struct {
        const char* templateName;
        const char* target;
        GameUser* want;
    } cases[] = {{"CONJURE", "bF1", board.b},
                 {"CONJURE", "aF2", board.a},
                 {"RIDDLE", "aF2", board.b},
                 {"CURSE", "bF1", board.a},
                 {"TRAIN", "bF1", board.a}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateName + std::string(" ") + c.target);
        Json spec = conjure(1);
        spec["templateName"] = c.templateName;
        // Not attached to the card, because the cases share one board and the abilities would pile
        // up on aF1.
        const auto ability = fixture::makeAbility(board, spec, "aF1", false);
        EXPECT_EQ(SelectCardHandler::getTargetUser(*board.battle, board.slot(c.target), *ability,
                                                   board.a, board.b),
                  c.want);
    }
}

TEST(CardSelection, EnhancementsToPlayTakeOverTheAbilitysOwner) {
    auto board = fixture::makeBoard(field());
    // Adds the enhancement that the curse must offer. The DAMAGE ability it carries is there for
    // the owner check at the end.
    JsonTools::JsonCheckAndGet<Enhancement>(
        "Enhancement",
        R"([{"idString": "enh_curse", "name": "Curse", "cardType": "SPELL", "mana": 1,
                           "abilities": [{"name": "Hex", "templateName": "DAMAGE", "executionTime": "CREATE"}]}])");
    Json spec = conjure(9, R"(["SORCERY"])");
    spec["templateName"] = "CURSE";
    const auto ability = fixture::makeAbility(board, spec, "aF2");
    // A curse goes through its own handler, so the run is written out here instead of using Case.
    // Its resolver has type PLAY, where a conjure's has DRAW.
    EnhancementHandler handler;
    const auto* t = AbilityTemplateFactory::GetTemplateByName(AbilityTemplateName::CURSE);
    handler.RunAbilityIn(*board.ctx, board.slot("aF2"), board.slot("bF1"), *t, ability,
                         *board.battle, ExecutionTime::CREATE, board.a, board.b);
    const auto revealed = board.a->GetRevealedCards();
    ASSERT_EQ(revealed.size(), 1u);
    EXPECT_EQ(revealed[0]->card->idString, "enh_curse");
    EXPECT_EQ(board.a->selectCardResolver->type, SelectCardResolverType::PLAY);
    // The owner is the card in aF2, set by makeAbility; the revealed card and its abilities must
    // take it over.
    EXPECT_EQ(revealed[0]->ownerId, ability->ownerId);
    for (const auto& attached : revealed[0]->attachedAbilities)
        EXPECT_EQ(attached->ownerId, ability->ownerId);
}

TEST(CardSelection, EmptyPoolRevealsNothing) {
    Case r{fixture::makeBoard(field()), {}};
    Json spec = conjure(9);
    // The mana range would admit every sample card, so it is the empty object list alone that
    // empties the pool.
    spec["cardFilter"]["objects"] = Json::array();
    r.run(fixture::makeAbility(r.board, spec, "aF1"), "aF1", "aF2");
    // With nothing to choose from, no resolver may stay behind: an open choice makes runs by other
    // owners fail.
    EXPECT_FALSE(r.board.a->selectCardResolver);
    EXPECT_TRUE(r.board.battle->actions.empty());
}

}  // namespace
}  // namespace qm
