#pragma once
// The header's count of unopened packs: the inventory's total, read at most once a second and
// not while "DISALBE_UPDATE_HEADER_VALUES" holds it ("ENABLE_UPDATE_HEADER_VALUES" lets it go);
// a count of 0 hides its display.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UserInventory;

class PackCounterUI : public engine::Component {
  public:
    static constexpr float kCheckSeconds = 1.f;

    PackCounterUI() = default;
    PackCounterUI(const PackCounterUI&) = default;

    engine::Ref<engine::Text> _counterText;
    engine::Ref<engine::GameObject> _content;
    std::shared_ptr<UserInventory> _userInventory;
    int currentCountPacks = -1;
    float lastTimeCheck = 0.f;
    bool pauseUpdate = false;

    void start() override;
    void update() override;
    void onDestroy() override;
    void updateCount();
    void setAmount(int count);
    void enableUpdateEvent() { pauseUpdate = false; }
    void disableUpdateEvent() { pauseUpdate = true; }

  private:
    void stopListening();
    bool listening_ = false;
    bool checked_ = false;
};

}  // namespace qm
