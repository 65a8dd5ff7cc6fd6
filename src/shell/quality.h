#pragma once
// The quality choice of the settings drop-down, kept under the preference "quality": 2 until
// one is chosen, and only 0 to 3 are stored. A stored value that is no whole number from 0 to
// 3 (a damaged store) reads as 2. Nothing else in the client reads it.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/dropdown.h"

namespace qm {

class Quality : public engine::Component {
  public:
    static constexpr const char* kKey = "quality";
    static constexpr int kDefault = 2;
    static constexpr int kHighest = 3;
    Quality() = default;
    Quality(const Quality& o) : Component(o), isFirst(o.isFirst) {}

    int selectedItem = kDefault;
    bool isFirst = false;

    void selectQuality(int value);
    void onChange(int value) { selectQuality(value); }

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

  private:
    // Stores and shows the default when `reset` or nothing is stored, else shows what is.
    void load(bool reset);
    void show(int value);

    engine::Ref<engine::Dropdown> dropDown;
    int listener_ = 0;
};

}  // namespace qm
