#pragma once
// One-purpose components placed on screen objects; each acts once, when its object is
// created, first active, enabled or destroyed, or on a click bound to it:
//   DontDestroy                the first one is kept across scene loads, any later one
//                              destroys its own object at once
//   AutoDontDestroy            kept across scene loads, no uniqueness check
//   PlayAudioWhenEnabled       a sound at every enabling, then its loop (the audio manager
//                              starts a name's loop once); the loop is stopped on destruction
//   PlayAudioWhenDestroyed     a sound when destroyed
//   GoToScene                  loads a scene (single) when first active, unless switched off
//   CreateTemplate             on_Click makes the template under a parent, local values kept
//   ObjectReferenceLoad        instantiates an asset by id under itself when first active
//   TemplateVariantOrderFixer  moves its object to a sibling position when created
//   AutoEnableGraphicRaycast   flips the canvas raycaster off and on when first active, so
//                              that it registers again
// and classes that carry data only.
#include <string>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GraphicRaycaster;
}

// The uniqueness rule of DontDestroy and MainCamera: the first component becomes `instance`
// and its object is kept across scene loads; a later one destroys its own object at once.
template <class T>
void keepOnlyFirst(T& self, engine::Ref<T>& instance) {
    if (instance && instance.get() != &self) {
        engine::Object::destroy(&self.gameObject());
        return;
    }
    instance = &self;
    self.gameObject().engine().dontDestroyOnLoad(self.gameObject());
}

class DontDestroy : public engine::Component {
  public:
    static DontDestroy* instance() { return instance_.get(); }
    void awake() override { keepOnlyFirst(*this, instance_); }

  private:
    static inline engine::Ref<DontDestroy> instance_;
};

class AutoDontDestroy : public engine::Component {
  public:
    void awake() override;
};

class PlayAudioWhenEnabled : public engine::Component {
  public:
    std::string _onEnableAudio = "ui_login_error";
    std::string _onEnableAudioLoop;
    bool _loopSound = false;  // not used

    void onEnable() override;
    void onDestroy() override;
};

class PlayAudioWhenDestroyed : public engine::Component {
  public:
    std::string _onEnableAudio = "ui_login_error";
    bool _loopSound = false;  // not used

    void onDestroy() override;
};

class GoToScene : public engine::Component {
  public:
    bool goToScene = true;
    std::string sceneName;

    void start() override;
};

class CreateTemplate : public engine::Component {
  public:
    std::string templateId;
    engine::Ref<engine::GameObject> canvasParent;

    engine::GameObject* on_Click();
};

class ObjectReferenceLoad : public engine::Component {
  public:
    std::string _objectToLoad;
    engine::Ref<engine::GameObject> _loadedObject;

    void start() override;
};

class TemplateVariantOrderFixer : public engine::Component {
  public:
    int index = 4;
    void awake() override;
};

class AutoEnableGraphicRaycast : public engine::Component {
  public:
    engine::Ref<engine::GraphicRaycaster> raycaster;  // its object's when not set
    void start() override;
};

// Data only.
class OrdingLayer : public engine::Component {
  public:
    int ordingLayer = 0;
};
class MinMaxCustomSlider : public engine::Component {
  public:
    // Read by the engine's editor only.
    float PropertyWidth = 600.f;
};

}  // namespace qm
