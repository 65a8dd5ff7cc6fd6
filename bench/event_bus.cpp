/*
 * Times the delivery of a notification to ten bound member functions, and the cost of one callback
 * joining and leaving a list. Two of the benchmarks work on a bus of their own; the one that posts
 * without an argument goes through the shared instance, so it must take its observers off before
 * the listeners on its stack die. Callbacks are bound to a listener's address, and removal builds
 * an equal callback from the same address instead of keeping a handle.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "core/services/notification_manager.h"

namespace {

struct Listener {
    long count = 0;
    void onEvent(const std::any&) { ++count; }
};

void PostToTenListeners(benchmark::State& state) {
    qm::NotificationManager bus;
    std::array<Listener, 10> listeners;
    for (auto& l : listeners)
        bus.addObserver(qm::NotificationManager::PACK_OPENED,
                        qm::NotificationCallback::bind<&Listener::onEvent>(&l));
    // Built once ahead of the loop, so the string's construction stays out of the time.
    const std::any argument = std::string("pack");
    for (auto _ : state)
        bus.postNotification(qm::NotificationManager::PACK_OPENED, argument);
    benchmark::DoNotOptimize(listeners[9].count);
}
BENCHMARK(PostToTenListeners);

void PostWithoutArgumentToTenListeners(benchmark::State& state) {
    qm::NotificationManager& bus = *qm::NotificationManager::Instance();
    std::array<Listener, 10> listeners;
    for (auto& l : listeners)
        bus.addObserver(qm::NotificationManager::QUESTS_CHANGED_NOTIFICATION,
                        qm::NotificationCallback::bind<&Listener::onEvent>(&l));
    for (auto _ : state)
        qm::NotificationManager::post(qm::NotificationManager::QUESTS_CHANGED_NOTIFICATION);
    benchmark::DoNotOptimize(listeners[9].count);
    for (auto& l : listeners)
        bus.removeObserver(qm::NotificationManager::QUESTS_CHANGED_NOTIFICATION,
                           qm::NotificationCallback::bind<&Listener::onEvent>(&l));
}
BENCHMARK(PostWithoutArgumentToTenListeners);

// One screen registering and then removing its callback beside nine others.
void AddAndRemoveBesideNine(benchmark::State& state) {
    qm::NotificationManager bus;
    std::array<Listener, 10> listeners;
    for (int i = 0; i < 9; ++i)
        bus.addObserver("E", qm::NotificationCallback::bind<&Listener::onEvent>(&listeners[i]));
    // Each pass ends with the nine observers it began with, so the list doesn't grow with the
    // iteration count.
    for (auto _ : state) {
        bus.addObserver("E", qm::NotificationCallback::bind<&Listener::onEvent>(&listeners[9]));
        bus.removeObserver("E", qm::NotificationCallback::bind<&Listener::onEvent>(&listeners[9]));
    }
}
BENCHMARK(AddAndRemoveBesideNine);

}  // namespace
