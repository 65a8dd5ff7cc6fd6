#pragma once
// One ability of a template over a small board, run and restored straight through its handler.
#include <string>

#include "battle/flow/rules_fixture.h"
#include "battle/rules/handlers/ability_handler.h"

namespace qm::fixture {

struct TemplateRun {
    Board board;
    std::string source;
    AbilityInstancePtr ability;
    const AbilityTemplate* abilityTemplate = nullptr;
    AbilityHandler* handler = nullptr;

    // The ability is named after its template and carried by the card in `sourceSlot`; `extra`
    // overrides or adds definition fields.
    TemplateRun(const Json& boardSpec, const std::string& templateName, double value,
                const Json& extra = Json::object(), std::string sourceSlot = "aF1")
        : board(makeBoard(boardSpec)), source(std::move(sourceSlot)) {
        Json spec = {{"name", templateName},
                     {"templateName", templateName},
                     {"executionTime", "BEGIN_TURN"},
                     {"duration", 2},
                     {"costFrom", value},
                     {"costTo", value}};
        spec.update(extra);
        ability = makeAbility(board, spec, source);
        abilityTemplate = AbilityTemplateFactory::GetTemplateByName(ability->ability->templateName);
        handler = AbilityHandlerResolver::GetHandler(abilityTemplate->handlerType);
    }
    HandlerResult run(const CardSlotPtr& target) {
        return handler->RunAbilityIn(*board.ctx, board.slot(source), target, *abilityTemplate,
                                     ability, *board.battle, ExecutionTime::BEGIN_TURN, board.a,
                                     board.b);
    }
    HandlerResult run(const std::string& target) { return run(board.slot(target)); }
    void restore(const std::string& target) {
        handler->RunRestore(*board.ctx, board.slot(target), *abilityTemplate, ability,
                            *board.battle, ExecutionTime::BEGIN_TURN, board.a, board.b);
    }
};

}  // namespace qm::fixture
