/*
 * A coroutine, cycle, drives the tips: it waits, polls getGameTips until there is something to
 * show, writes a text and asks for a fade-in. The tip list and `posTip` live in the component, so
 * another run of the cycle carries on from the same position. fadeIn and fadeOut use `isShowing`
 * and `isHiding` to ignore repeated requests, and each stops the other's tween before starting its
 * own.
 */
#include "tutorial/view/game_tips.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>

#include "core/content/json_tools.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tutorial/game_tip.h"

namespace qm {

const GameTips::Tips* GameTips::getGameTips() {
    if (!JsonTools::heavyJsonsLoaded())
        return nullptr;
    // A filled list is final, so a later change of `category` has no effect. An empty result is
    // not remembered: the next call filters again.
    if (!gameTips.empty())
        return &gameTips;
    const auto list = JsonTools::getList<GameTip>(true);
    if (!list)
        return nullptr;
    for (const auto& tip : *list)
        if (tip && !tip->category.empty() && tip->category == category &&
            !tip->description().empty())
            gameTips.push_back(tip);
    if (randomizeTips)
        shuffle(gameTips);
    return &gameTips;
}

void GameTips::shuffle(Tips& list) {
    try {
        std::mt19937 generator(static_cast<std::uint32_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        // `i` runs from size - 1 down to 1; with three tips it swaps at 2 and then 1. An empty or
        // single-entry list never enters the body. `pick` includes `i`, so a tip may stay in
        // place.
        for (std::size_t i = list.size(); i-- > 1;) {
            std::uniform_int_distribution<std::size_t> pick(0, i);
            std::swap(list[i], list[pick(generator)]);
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("shuffle tips failing ") + e.what());
    }
}

void GameTips::start() {
    setAlpha(0.f);
    startTask(cycle());
}

void GameTips::loadJsonGameTip() {
    if (gameObject().activeInHierarchy())
        startTask(cycle());
}

engine::Task GameTips::cycle() {
    // Clears `isShowing` as well, so a restarted cycle can fade in again.
    fadeOut();
    co_await engine::seconds(_timeWaitStart);
    while (true) {
        const Tips* tips = nullptr;
        // The list may still be parsing, or the category empty: look again next frame.
        while (!(tips = getGameTips()) || tips->empty())
            co_await engine::nextFrame();
        // Wraps before indexing, since `posTip` is public: 4 with three tips becomes 1.
        posTip = posTip % static_cast<int>(tips->size());
        if (engine::Text* text = gameTip_text.get())
            text->setText((*tips)[posTip]->descriptionWithIcons());
        posTip = (posTip + 1) % static_cast<int>(tips->size());
        // Takes effect for the first tip only; after that `isShowing` is set and the call returns
        // at once, leaving alpha alone.
        fadeIn(kFirstFadeSeconds);
        co_await engine::seconds(_timeShowTip);
    }
}

void GameTips::fadeIn(double duration) {
    if (isShowing)
        return;
    // Two running tweens would both write the alpha every frame.
    fadeOutTask_.stop();
    isShowing = true;
    isHiding = false;
    setAlpha(0.f);
    if (gameObject().activeInHierarchy())
        fadeInTask_ = startTask(tween(0.f, 1.f, duration));
}

void GameTips::fadeOut() {
    if (isHiding)
        return;
    fadeInTask_.stop();
    isShowing = false;
    isHiding = true;
    const engine::CanvasGroup* group = canvasGroup.get();
    // Starts from the current alpha, so a fade-in interrupted at 0.4 goes down from 0.4 without a
    // jump.
    const float from = group ? group->alpha : 0.f;
    if (gameObject().activeInHierarchy())
        fadeOutTask_ = startTask(tween(from, 0.f, kFadeOutSeconds));
}

void GameTips::setAlpha(float value) {
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->alpha = value;
}

engine::Task GameTips::tween(float from, float to, double duration) {
    double elapsed = 0.0;
    setAlpha(from);
    // A duration of 0 skips the loop and lands on `to` at once. A frame longer than the fade is
    // clamped: 0.3 s of a 0.1 s fade gives t = 1.
    while (elapsed < duration) {
        co_await engine::nextFrame();
        elapsed += engine::Time::deltaTime();
        const double t = duration > 0.0 ? std::min(1.0, elapsed / duration) : 1.0;
        setAlpha(static_cast<float>(from + (to - from) * t));
    }
    setAlpha(to);
}

}  // namespace qm
