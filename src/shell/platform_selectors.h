#pragma once
// Components that adapt one screen design to the device by the small-screen rule
// (GamePlatform::hasToShowSmallScreenUI, "mobile" below). Each acts on its own object when it
// is created (awake: a template's objects wake after the whole template is built, so the
// fields set in the template are read), PlatformScale also whenever updateScale is called.
//   PlatformUISelector   both variants off (unless told otherwise); getUI() is the mobile or
//                        the standalone variant, for the caller to fill and switch on
//   PlatformUIActivator  switches the mobile or the standalone variant on, the other off
//   PlatformActivate     keeps its object active only on the platform it names
//   PlatformTextSize     the point size of its kind of text (the maximum of a best-fit text)
//   PlatformScale        the local scale
//   PlatformGridElementSize, PlatformLayoutElementMinWidth  a grid's cell size, a minimum width
#include <map>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "shell/layout_variant.h"

namespace qm {

class PlatformUISelector : public engine::Component, public LayoutVariant<PlatformUISelector> {
  public:
    PlatformUISelector() = default;
    PlatformUISelector(const PlatformUISelector&) = default;

    engine::Ref<engine::GameObject> _mobileUI;
    engine::Ref<engine::GameObject> _standaloneUI;
    bool _turnOffAtCreation = true;

    engine::GameObject* getUI() const;
    using LayoutVariant::getUI;

    void awake() override;
};

class PlatformUIActivator : public engine::Component {
  public:
    PlatformUIActivator() = default;
    PlatformUIActivator(const PlatformUIActivator&) = default;

    engine::Ref<engine::GameObject> _mobileUI;
    engine::Ref<engine::GameObject> _standaloneUI;

    void awake() override;
};

class PlatformActivate : public engine::Component {
  public:
    enum class Platform { Normal = 0, SmallScreen = 1 };
    PlatformActivate() = default;
    PlatformActivate(const PlatformActivate&) = default;

    Platform _plaform = Platform::Normal;

    void awake() override;
};

class PlatformTextSize : public engine::Component {
  public:
    enum class type { title = 0, body = 1, button = 2, tutorialInfo = 3 };
    PlatformTextSize() = default;
    PlatformTextSize(const PlatformTextSize&) = default;

    type _type = type::body;
    std::map<type, int> _sizes{
        {type::title, 33}, {type::body, 30}, {type::button, 30}, {type::tutorialInfo, 28}};
    std::map<type, int> _sizes_mobile{
        {type::title, 41}, {type::body, 36}, {type::button, 36}, {type::tutorialInfo, 36}};

    // The size for its kind on this device; 0 when the table lacks the kind.
    int size() const;
    void awake() override;
};

class PlatformScale : public engine::Component {
  public:
    PlatformScale() = default;
    PlatformScale(const PlatformScale&) = default;

    engine::Vector3 _scaleStandalone = engine::Vector3::one();
    engine::Vector3 _scaleMobile = engine::Vector3::one();

    void updateScale();
    void awake() override { updateScale(); }
};

class PlatformGridElementSize : public engine::Component {
  public:
    PlatformGridElementSize() = default;
    PlatformGridElementSize(const PlatformGridElementSize&) = default;

    engine::Vector2 _sizeNormal{100.f, 100.f};
    engine::Vector2 _sizeMobile{100.f, 100.f};

    void awake() override;
};

class PlatformLayoutElementMinWidth : public engine::Component {
  public:
    PlatformLayoutElementMinWidth() = default;
    PlatformLayoutElementMinWidth(const PlatformLayoutElementMinWidth&) = default;

    float _minWidth = 0.f;
    float _mobileMinWidth = 0.f;

    void awake() override;
};

}  // namespace qm
