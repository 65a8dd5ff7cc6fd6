#pragma once
// The base of every sliding panel of the friends screens: shown and hidden with the object's
// fades (AnimFadeInUI / AnimFadeOutUI, which takes the object out at its end) or at once. A
// request for the state the panel is already in does nothing.
#include <string>
#include <string_view>

#include "engine/component.h"

namespace qm {

namespace engine {
class Text;
}  // namespace engine

class FriendsPanelUI : public engine::Component {
  public:
    bool _isShowing = false;

    virtual void show(bool show, bool anim);
    bool isShowing() const { return _isShowing; }
};

// A popup is open over the menus: the keys are its own, not the friends panels'.
bool popupOpenAbove();

// Writes a name that came from the server: a rich-text label gets it escaped, so it never opens
// a tag.
void setServerName(engine::Text* text, std::string_view name);

}  // namespace qm
