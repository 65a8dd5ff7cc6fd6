#pragma once
// The button that cycles the global champion sort mode (Name, then Ascension, then Name again):
// its sprite and tooltip follow the mode, and every list built afterwards sees the change.
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "market/champions_manager.h"

namespace qm {

namespace engine {
class Button;
struct Sprite;
}  // namespace engine
class TooltipCore;

class SortChampionsButton : public engine::Component {
  public:
    // One per mode, in mode order.
    std::vector<std::shared_ptr<engine::Sprite>> _sprites;
    std::vector<ChampionsManager::orderBy> _listStates;
    std::function<void()> _onClick;
    engine::Ref<engine::Button> _button;
    engine::Ref<TooltipCore> _tooltip;
    int _pos = 0;

    void setListener(std::function<void()> callback) { _onClick = std::move(callback); }
    void onClick();
    void goNextState();
    void setState(int index);

    void awake() override;
};

}  // namespace qm
