#pragma once
// The header's profile button with the player's badge as avatar: shown only on the main menu
// (the main menu and the header ask), its badge set on the first showing and on every
// "UPDATE_SELECTED_BADGE"; a click opens the player's PROFILE.
#include "engine/component.h"
#include "engine/object.h"
#include "shell/view_type.h"

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class PlayerAvatarUI;

class ProfileButton : public engine::Component {
  public:
    static inline engine::Ref<ProfileButton> instance;

    engine::Ref<PlayerAvatarUI> playerAvatar;
    engine::Ref<engine::GameObject> _content;  // the visible button; the holder when absent
    bool _initAvatar = false;

    void init();
    void show(bool visible);
    void onNewView(ViewType viewType);
    void onClick();
    void onUpdateSelectedBadge();

    void awake() override { instance = this; }
    void onDestroy() override;

  private:
    bool listening_ = false;
};

}  // namespace qm
