/*
 * Shows content cards on one card view, either the single entry at `index` or a timed walk over a
 * list. The walk is a coroutine that writes `index` and then calls a show method through a member
 * pointer, so the show methods take no argument. `stepTask` keeps runs apart: both starters test
 * it, and the walk's end or a stop empties it.
 */
#include "devtools/tools/test_cards.h"

#include "battle/rules/state/fighting_cards.h"
#include "core/content/ally.h"
#include "core/content/champion.h"
#include "core/content/json_tools.h"
#include "core/content/spell.h"
#include "ui/card_battle_refs.h"

namespace qm {

template <class T>
engine::Task TestCards::stepThrough(void (TestCards::*show)()) {
    // A null list counts as empty, so the run ends without showing anything.
    const auto list = JsonTools::getList<T>();
    const int count = list ? static_cast<int>(list->size()) : 0;
    for (int i = index; i < count; ++i) {
        // Written before the call because the show method reads it.
        index = i;
        (this->*show)();
        co_await engine::seconds(waitTime);
    }
    stepTask = {};
}

void TestCards::ShowAllAllies() {
    if (!stepTask.running())
        stepTask = startTask(stepThrough<Ally>(&TestCards::SetAllyValues));
}

void TestCards::ShowAllChampions() {
    if (!stepTask.running())
        stepTask = startTask(stepThrough<Champion>(&TestCards::SetChampionValues));
}

void TestCards::StopStepTasks() {
    stepTask = {};
    stopAllTasks();
}

template <class T>
void TestCards::showEntry() {
    CardBattleRefs* view = cir.get();
    const auto list = JsonTools::getList<T>();
    if (!view || !list || index < 0 || index >= static_cast<int>(list->size()))
        return;
    // Naming the class calls its own SetValues, past an override or a hiding overload in
    // CardBattleRefs.
    view->CardInfoRefs::SetValues((*list)[static_cast<std::size_t>(index)], 1, CardSize::LARGE,
                                  true);
}

void TestCards::SetAllyValues() {
    showEntry<Ally>();
}

void TestCards::SetSpellValues() {
    showEntry<Spell>();
}

void TestCards::SetChampionValues() {
    CardBattleRefs* view = cir.get();
    const auto list = JsonTools::getList<Champion>();
    if (!view || !list || index < 0 || index >= static_cast<int>(list->size()))
        return;
    auto champion = std::make_shared<CardInstanceChampion>();
    champion->card = (*list)[static_cast<std::size_t>(index)];
    champion->level = 1;
    champion->championXp = 0;
    view->SetChampionValues(champion, CardSize::LARGE, false, nullptr);
}

}  // namespace qm
