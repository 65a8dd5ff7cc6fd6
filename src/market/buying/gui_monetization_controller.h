#pragma once
// The header's counter of one currency. It follows the user-resources channel and shows the
// user's amount with a comma every three digits; "DISALBE_UPDATE_HEADER_VALUES" holds it (changes
// are ignored, only setText and addAmount move it) and "ENABLE_UPDATE_HEADER_VALUES" releases it
// with the true amount at once. `currentAmount` is what it stands for, which differs from the
// resources while a reward flies in. Once the application quits it reads 0 and shows nothing
// new. It listens on the bus serving now (the session brings its own at login) until its
// destruction and refreshes each time it is activated.
#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "core/content/json_enum.h"
#include "core/services/observer_callback.h"
#include "engine/component.h"
#include "engine/object.h"
#include "shell/header_counter.h"

namespace qm {

namespace engine {
class Text;
}  // namespace engine
class NotificationManager;
struct UserResources;

QM_ENUM(GUIMonetizationType, GOLD = 0, SILVER = 1, ESSENCE = 2, SHARDS = 3, EMERALDS = 4)

class GUIMonetizationController : public engine::Component, public HeaderCounter {
  public:
    GUIMonetizationType monetizationType = GUIMonetizationType::GOLD;
    engine::Ref<engine::Text> textFieldReference;
    engine::Ref<engine::Text> textFieldReferencePro;
    int currentAmount = 0;
    bool quiting = false;

    // The counter type of a resource name: the type's name equals it, case ignored, once
    // "CraftingEssence" reads "essence".
    static std::optional<GUIMonetizationType> typeOfResource(std::string_view resource);

    int getAmountResource() const override;
    int getCurrentAmount() const override { return currentAmount; }
    void setCurrentAmount(int amount) override;
    void setText(int amount) override;
    void addAmount(int amount) override { setText(currentAmount + amount); }
    void enableUpdate(bool enable) override { enableUpdate_ = enable; }
    void updateText() override;
    bool isUpdateEnabled() const { return enableUpdate_; }

    void awake() override;
    void onEnable() override;
    // The header outlives the bus of its creation: the session brings its own at login.
    void update() override { followBus(); }
    void onApplicationQuit() override { quiting = true; }
    void onDestroy() override;

  private:
    // Listens on the bus now serving, leaving the one before when it can still be reached.
    void followBus();
    void listen(NotificationManager& bus, bool on);
    void onResources(const UserResources&) { updateText(); }
    void onHold(const std::any&) { enableUpdate_ = false; }
    void onRelease(const std::any&) {
        enableUpdate_ = true;
        updateText();
    }

    bool enableUpdate_ = true;
    NotificationManager* bus_ = nullptr;
    bool busOfSession_ = false;  // a session's bus goes with the session
};

}  // namespace qm
