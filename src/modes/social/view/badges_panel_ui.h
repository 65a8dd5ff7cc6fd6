#pragma once
// The grid of every badge cosmetic. BadgeUI is one badge: its big picture, a tooltip with the
// translated name and description, a lock while the user does not own it (checked again on
// "UPDATE_COSMETIC_BOOK"), and a highlight frame. BadgesPanelUI builds the grid anew on each
// init and selects the user's badge when choosing is allowed: a locked badge opens BADGE and the
// highlight stays where it was; an owned one moves the highlight and goes to `_onClickBadge`.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine
class Cosmetic;

class BadgeUI : public engine::Component {
  public:
    using OnClick = std::function<void(BadgeUI*)>;

    engine::Ref<engine::Image> _image;
    OnClick _onClick;
    std::shared_ptr<Cosmetic> badge;
    engine::Ref<engine::GameObject> _frameSelected;
    engine::Ref<engine::GameObject> _lock;
    engine::Ref<engine::Button> _button;
    bool _init = false;

    // Once per object; later calls do nothing.
    void init(std::shared_ptr<Cosmetic> aBadge, OnClick onClick, bool enableSelect);
    void onClick();
    void select();
    void unSelect();
    bool isLocked() const;
    bool isSelected() const;
    const std::shared_ptr<Cosmetic>& getCosmetic() const { return badge; }
    void checkLock();
};

class BadgesPanelUI : public engine::Component {
  public:
    using OnClickBadge = std::function<void(const std::shared_ptr<Cosmetic>&)>;
    static constexpr const char* kBadgeTemplate = "Badge Item";

    engine::Ref<engine::GameObject> _content;
    std::string _badgeTemplate = kBadgeTemplate;
    std::vector<engine::Ref<BadgeUI>> _badges;
    engine::Ref<BadgeUI> _selected;
    OnClickBadge _onClickBadge;
    bool _enableSelect = false;

    void init(OnClickBadge onClickBadge, bool enableSelect);
    void onSelect(BadgeUI* badgeUI);
    BadgeUI* selected() const { return _selected.get(); }
};

}  // namespace qm
