#include "shell/resolution_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"

namespace qm {

void ResolutionManager::reset() {
    _currentResolution = {};
    _currentRatio = 0.f;
    _lastResolutionWindowMode = {};
    _onFullScreen = false;
    _timeLastChangedResolution = 0.f;
    _timeStartedChangingResolution = 0.f;
    _changingScreenMode = false;
    _changingResolutionMode = false;
    onChangedResolution_.removeAllListeners();
    onChangedRatio_.removeAllListeners();
}

void ResolutionManager::awake() {
    _instance = this;
    _currentResolution = {static_cast<float>(engine::Screen::width()),
                          static_cast<float>(engine::Screen::height())};
    _currentRatio = getScreenRatio();
    _onFullScreen = engine::Screen::fullScreen();
}

void ResolutionManager::onDestroy() {
    if (_instance == this)
        _instance = nullptr;
}

float ResolutionManager::getScreenRatio() {
    const int h = engine::Screen::height();
    return h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : 0.f;
}

engine::Resolution ResolutionManager::largestResolution() {
    const auto modes = engine::Screen::resolutions();
    return modes.empty() ? engine::Screen::currentResolution() : modes.back();
}

void ResolutionManager::setFullScreen(bool on) {
    const engine::Resolution largest = largestResolution();
    if (on) {
        setResolution(largest.width, largest.height, true);
        return;
    }
    engine::Vector2 size = _lastResolutionWindowMode;
    if (size.x * size.x + size.y * size.y < 1e-10f)
        size = {static_cast<float>(largest.width) * SIZE_WINDOWS_MODE,
                static_cast<float>(largest.height) * SIZE_WINDOWS_MODE};
    setResolution(static_cast<int>(size.x), static_cast<int>(size.y), false);
}

void ResolutionManager::setResolution(int width, int height, bool fullScreen) {
    if (engine::Screen::width() == width && engine::Screen::height() == height &&
        engine::Screen::fullScreen() == fullScreen)
        return;
    engine::Screen::setResolution(width, height, fullScreen);
    ResolutionManager* host = _instance;
    // Without a live instance nothing follows the change, so none is marked running.
    if (!host || host->isDestroyed() || !host->gameObject().activeInHierarchy())
        return;
    _changingScreenMode = true;
    _changingResolutionMode = true;
    _timeStartedChangingResolution = static_cast<float>(engine::Time::time());
    host->screenModeCheck_.stop();
    host->resolutionCheck_.stop();
    host->screenModeCheck_ = host->startTask(host->checkScreenMode(fullScreen));
    host->resolutionCheck_ = host->startTask(host->checkResolution(width, height));
}

engine::Task ResolutionManager::checkScreenMode(bool fullScreen) {
    while (engine::Screen::fullScreen() != fullScreen)
        co_await engine::endOfFrame();
    _changingScreenMode = false;
    _onFullScreen = fullScreen;
    finishCheck();
    updateLastWindowSize();
}

engine::Task ResolutionManager::checkResolution(int width, int height) {
    while (engine::Screen::width() != width || engine::Screen::height() != height)
        co_await engine::endOfFrame();
    _currentResolution = {static_cast<float>(width), static_cast<float>(height)};
    _changingResolutionMode = false;
    updateLastWindowSize();
    finishCheck();
}

void ResolutionManager::updateLastWindowSize() {
    if (isChangingMode() || engine::Screen::fullScreen())
        return;
    _lastResolutionWindowMode = {static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height())};
}

void ResolutionManager::finishCheck() {
    if (isChangingMode())
        return;
    _timeStartedChangingResolution = 0.f;
    _timeLastChangedResolution = static_cast<float>(engine::Time::time());
    onChangedResolution_.invoke(_instance);
    const float ratio = getScreenRatio();
    if (ratio > 0.f && std::fabs(ratio - _currentRatio) > kRatioStep) {
        _currentRatio = ratio;
        onChangedRatio_.invoke(_instance);
    }
}

std::vector<engine::Resolution> ResolutionManager::getListResolutions() {
    std::vector<engine::Resolution> list;
    for (const auto& r : engine::Screen::resolutions())
        if (r.height > 0 &&
            static_cast<float>(r.width) / static_cast<float>(r.height) >= kMinOfferedRatio)
            list.push_back(r);
    const engine::Resolution current = engine::Screen::currentResolution();
    const bool listed = std::any_of(list.begin(), list.end(), [&](const engine::Resolution& r) {
        return r.width == current.width && r.height == current.height;
    });
    if (!listed)
        list.push_back(current);
    // Widest first; equal widths in the reverse of their listed order.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.width < b.width; });
    std::reverse(list.begin(), list.end());
    return list;
}

}  // namespace qm
