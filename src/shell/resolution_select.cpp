#include "shell/resolution_select.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/task.h"
#include "shell/resolution_manager.h"

namespace qm {
namespace {
constexpr double kListenerPause = 0.1;
constexpr double kReselectDelay = 0.05;
}  // namespace

void ResolutionSelect::onEnable() {
    _dropDown = getComponent<engine::Dropdown>();
    if (!_dropDown)
        return;
    fill();
    reattachListeners();
}

void ResolutionSelect::onDisable() {
    removeListeners();
}

void ResolutionSelect::onDestroy() {
    removeListeners();
}

void ResolutionSelect::fill() {
    engine::Dropdown* dropDown = _dropDown.get();
    if (!dropDown)
        return;
    _listResolutions.clear();
    dropDown->clearOptions();
    std::vector<std::string> texts;
    long long previousArea = 0;
    bool first = true;
    for (const engine::Resolution& r : ResolutionManager::getListResolutions()) {
        const std::string text = std::to_string(r.width) + "x" + std::to_string(r.height);
        const long long area = static_cast<long long>(r.width) * r.height;
        bool skip = std::find(texts.begin(), texts.end(), text) != texts.end();
        if (!first && (area > previousArea || (engine::Screen::fullScreen() &&
                                               r.width < MIN_WIDTH_RESOLUTION_ON_WINDOW)))
            skip = true;
        if (!skip) {
            texts.push_back(text);
            _listResolutions.emplace_back(r.width, r.height);
        }
        previousArea = area;
        first = false;
    }
    dropDown->addOptions(texts);
    dropDown->setValue(currentPosition());
}

int ResolutionSelect::currentPosition() const {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    for (std::size_t i = 0; i < _listResolutions.size(); ++i)
        if (std::abs(_listResolutions[i].first - w) < kSameSizePixels &&
            std::abs(_listResolutions[i].second - h) < kSameSizePixels)
            return static_cast<int>(i);
    return -1;
}

void ResolutionSelect::removeListeners() {
    if (resolutionHandler_)
        ResolutionManager::onChangedResolution().removeListener(resolutionHandler_);
    resolutionHandler_ = 0;
    if (engine::Dropdown* dropDown = _dropDown.get())
        dropDown->onValueChanged.removeAllListeners();
}

void ResolutionSelect::reattachListeners() {
    removeListeners();
    if (!gameObject().activeInHierarchy())
        return;
    startTask([this]() -> engine::Task {
        co_await engine::seconds(kListenerPause);
        removeListeners();
        if (engine::Dropdown* dropDown = _dropDown.get())
            dropDown->onValueChanged.addListener([this](int index) { onPicked(index); });
        resolutionHandler_ = ResolutionManager::onChangedResolution().addListener(
            [this](ResolutionManager*) { onChangedResolution(); });
    });
}

void ResolutionSelect::onPicked(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _listResolutions.size())
        return;
    const auto [width, height] = _listResolutions[static_cast<std::size_t>(index)];
    reattachListeners();
    ResolutionManager::setResolution(width, height, engine::Screen::fullScreen());
}

void ResolutionSelect::onChangedResolution() {
    reattachListeners();
    if (!gameObject().activeInHierarchy())
        return;
    startTask([this]() -> engine::Task {
        co_await engine::seconds(kReselectDelay);
        if (currentPosition() == -1)
            fill();
        else if (engine::Dropdown* dropDown = _dropDown.get())
            dropDown->setValue(currentPosition());
    });
}

}  // namespace qm
