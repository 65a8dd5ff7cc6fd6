#pragma once
// Progress through numbered levels at fixed thresholds (the glory of a glory path season).
#include <vector>

namespace qm {

class ProgressLevelData {
public:
    ProgressLevelData(std::vector<int> levels, float progress) : _levels(std::move(levels)) { setProgress(progress); }

    void setProgress(float progress) {
        _currentProgress = progress;
        _currentlevel = getLevel(progress);
    }
    // The index before the first threshold above `totalProgress` (-1 below the first); the last
    // index when no threshold is above it.
    int getLevel(float totalProgress) const {
        for (std::size_t i = 0; i < _levels.size(); ++i)
            if (static_cast<float>(_levels[i]) > totalProgress) return static_cast<int>(i) - 1;
        return static_cast<int>(_levels.size()) - 1;
    }
    int currentLevelIndex() const { return _currentlevel; }
    float currentProgress() const { return _currentProgress; }
    const std::vector<int>& levels() const { return _levels; }

private:
    std::vector<int> _levels;
    float _currentProgress = 0;
    int _currentlevel = -1;
};

}  // namespace qm
