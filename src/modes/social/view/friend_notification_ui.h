#pragma once
// The banner that announces a friend coming online or a new friend request: shown for TIME_SHOW
// seconds, then it plays "FriendOnlineAnimOut" and is destroyed OUT_SECONDS later. Banners do
// not wait for each other. Started by init(text), or by its first activation when the header
// copies it from its template (kept inactive) and writes the text itself.
#include <string>

#include "engine/component.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class Text;
}  // namespace engine

class FriendNotificationUI : public engine::Component {
  public:
    static constexpr double TIME_SHOW = 3.0;
    static constexpr double OUT_SECONDS = 1.0;
    static constexpr const char* kAnimIn = "FriendOnlineAnimIn";
    static constexpr const char* kAnimOut = "FriendOnlineAnimOut";

    FriendNotificationUI() = default;
    // A copy has not started: it starts when it is first made active.
    FriendNotificationUI(const FriendNotificationUI& other) : engine::Component(other) {}

    void init(const std::string& text);
    // The banner's label (the first text below it).
    engine::Text* nameText() const;

    void onEnable() override;

  private:
    void begin();
    engine::Task removeAfter();
    bool started_ = false;
};

}  // namespace qm
