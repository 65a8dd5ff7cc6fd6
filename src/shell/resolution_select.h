#pragma once
// The settings view's resolution drop-down: the offered sizes as "WIDTHxHEIGHT", one option per
// text, shrinking in area after the first, and in full screen none narrower than 600 pixels.
// Picking one applies it in the current full-screen state. While the options are refilled, and
// for 0.1 s after, its listeners are off, so that it never answers its own value changes; a
// finished change elsewhere selects the current size again 0.05 s later (refilling when it is
// not offered). Main thread only.
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/ui/dropdown.h"

namespace qm {

class ResolutionSelect final : public engine::Component {
  public:
    static constexpr int MIN_WIDTH_RESOLUTION_ON_WINDOW = 600;
    // A size counts as the screen's within this many pixels.
    static constexpr int kSameSizePixels = 5;

    // (width, height) per option, in option order.
    const std::vector<std::pair<int, int>>& resolutions() const { return _listResolutions; }
    void fill();
    // The option of the screen's size, or -1.
    int currentPosition() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void removeListeners();
    void reattachListeners();
    void onPicked(int index);
    void onChangedResolution();

    engine::Ref<engine::Dropdown> _dropDown;
    std::vector<std::pair<int, int>> _listResolutions;
    int resolutionHandler_ = 0;
};

}  // namespace qm
