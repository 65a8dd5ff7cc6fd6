#pragma once
// Progress through numbered levels at fixed thresholds (the glory of a glory path season).
// Level i (from 0) is reached at `_levels[i]`; `_currentlevel` is the index of the last threshold
// reached (-1 below the first) and always equals getLevel(_currentProgress). Level numbers shown
// to the user count from 1: getLevel() is the number reached, getLevelTo() the one being filled.
// Thresholds are taken as given: content lists them ascending, and an unsorted list still gives
// an index inside the list, never outside it.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace qm {

class ProgressLevelData {
  public:
    ProgressLevelData(std::vector<int> levels, float progress) : _levels(std::move(levels)) {
        setProgress(progress);
    }

    void setProgress(float progress) {
        _currentProgress = progress;
        _currentlevel = getLevel(progress);
    }
    void addProgress(float progress) { setProgress(_currentProgress + progress); }

    // The index before the first threshold above `totalProgress` (-1 below the first); the last
    // index when no threshold is above it.
    int getLevel(float totalProgress) const {
        for (std::size_t i = 0; i < _levels.size(); ++i)
            if (static_cast<float>(_levels[i]) > totalProgress)
                return static_cast<int>(i) - 1;
        return static_cast<int>(_levels.size()) - 1;
    }
    // The level number reached, capped at the level count.
    int getLevel() const { return std::min(_currentlevel + 1, getMaxLevel()); }
    // The number of the level being filled, capped at the level count.
    int getLevelTo() const { return std::min(_currentlevel + 2, getMaxLevel()); }
    int getMaxLevel() const { return static_cast<int>(_levels.size()); }
    bool isOnMaxLevel() const { return _currentlevel + 1 >= getMaxLevel(); }

    int getProgressFrom() const {
        return _currentlevel < 0 ? 0 : _levels[static_cast<std::size_t>(_currentlevel)];
    }
    // The next threshold; the last one at the last level, 0 without levels.
    int getProgressTo() const {
        if (_levels.empty())
            return 0;
        const auto next = static_cast<std::size_t>(_currentlevel + 1);
        return next < _levels.size() ? _levels[next] : _levels.back();
    }
    int getProgressForLevel() const { return getProgressTo() - getProgressFrom(); }
    float getProgressSection() const {
        return _currentProgress - static_cast<float>(getProgressFrom());
    }
    // The threshold of `level`; 0 for a level of 0 or less and past the list's end.
    int getProgressForLevel(int level) const {
        if (level <= 0 || level >= getMaxLevel())
            return 0;
        return _levels[static_cast<std::size_t>(level)];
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
