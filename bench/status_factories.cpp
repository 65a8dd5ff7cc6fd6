// The status icon and status effect factories over a full board, as every status update runs
// them: both champions and seven allies a side, each with the attached abilities a long battle
// gathers. Reports the heap allocations of one board update and of one card: the result lists
// and the icons' ability lists; the trigger-moment table lives on the stack.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/view/info/status_effect_factory.h"
#include "battle/view/info/status_icon_factory.h"
#include "battle/view/info/testing/info_cards.h"
#include "engine/allocation_counter.h"

namespace {

using qm::engine::allocation_counter::allocations;
using T = qm::AbilityTemplateName;
using E = qm::ExecutionTime;

constexpr int kAlliesPerSide = 7;

std::vector<std::shared_ptr<qm::CardInstanceAttack>> fullBoard() {
    std::vector<std::shared_ptr<qm::CardInstanceAttack>> board;
    for (int side = 0; side < 2; ++side) {
        board.push_back(qm::testing::makeChampion(side == 0 ? "Hero" : "Foe"));
        for (int i = 0; i < kAlliesPerSide; ++i)
            board.push_back(qm::testing::makeAlly("Ally" + std::to_string(i)));
    }
    for (auto& card : board) {
        card->flight = true;
        card->dodgeProbability = 10;
        card->strengthRate = 2;
        card->drain = true;
        card->specification = "vast";
        for (const qm::testing::AbilitySpec& spec :
             {qm::testing::AbilitySpec{.time = E::BEGIN_TURN, .name = "Dawn"},
              {.time = E::BEGIN_TURN, .name = "Dusk"},
              {.time = E::END_TURN, .name = "Rest"},
              {.templateName = T::UPKEEP, .name = "Tax", .value = 2},
              {.templateName = T::DRAIN, .name = "Leech"},
              {.time = E::ALLY_PLAYED_ENEMY, .name = "Spite"},
              {.name = "Aura", .statusAnimation = "Ability/Aura"}})
            card->attachedAbilities.push_back(qm::testing::makeAbility(spec));
    }
    return board;
}

void BM_StatusFactoriesFullBoard(benchmark::State& state) {
    const auto board = fullBoard();
    const long before = allocations.load();
    for (auto _ : state)
        for (const auto& card : board) {
            benchmark::DoNotOptimize(qm::StatusIconFactory::GetIconsForCard(card.get()));
            benchmark::DoNotOptimize(qm::StatusEffectFactory::GetEffectsForCard(*card, nullptr));
        }
    const double perUpdate =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["allocs_per_board"] = benchmark::Counter(perUpdate);
    state.counters["allocs_per_card"] =
        benchmark::Counter(perUpdate / static_cast<double>(board.size()));
}
BENCHMARK(BM_StatusFactoriesFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
