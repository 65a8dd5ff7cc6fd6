/*
 * Each component does its work in one engine callback or click, going either to the engine
 * (scenes, sibling order, raycaster) or through UiHooks (sounds, templates, assets). Empty sound
 * names are skipped on enabling.
 */
#include "ui/helpers/dont_destroy.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "ui/ui_hooks.h"

namespace qm {

void AutoDontDestroy::awake() {
    gameObject().engine().dontDestroyOnLoad(gameObject());
}

void PlayAudioWhenEnabled::onEnable() {
    UiHooks& hooks = UiHooks::current();
    if (!_onEnableAudio.empty())
        hooks.playSfx(_onEnableAudio, "");
    if (!_onEnableAudioLoop.empty())
        hooks.loopSfx(_onEnableAudioLoop);
}

void PlayAudioWhenEnabled::onDestroy() {
    UiHooks& hooks = UiHooks::current();
    // The audio manager may be gone before this object is, so its existence is checked before the
    // loop is stopped.
    if (hooks.audioManagerExists())
        hooks.stopAudio(_onEnableAudioLoop);
}

void PlayAudioWhenDestroyed::onDestroy() {
    if (!_onEnableAudio.empty())
        UiHooks::current().playSfx(_onEnableAudio, "");
}

void GoToScene::start() {
    if (goToScene)
        gameObject().engine().loadScene(sceneName);
}

engine::GameObject* CreateTemplate::on_Click() {
    engine::GameObject* made = UiHooks::current().instantiateTemplate(templateId, nullptr);
    if (made && canvasParent)
        made->setParent(canvasParent.get(), false);
    return made;
}

void ObjectReferenceLoad::start() {
    // The load can finish after this component is destroyed. The callback therefore holds a Ref,
    // which then gives null, rather than a bare `this`.
    engine::Ref<ObjectReferenceLoad> self(this);
    UiHooks::current().instantiateAsync(_objectToLoad, &gameObject(),
                                        [self](engine::GameObject* made) {
                                            if (ObjectReferenceLoad* me = self.get())
                                                me->_loadedObject = made;
                                        });
}

void TemplateVariantOrderFixer::awake() {
    gameObject().setSiblingIndex(index);
}

void AutoEnableGraphicRaycast::start() {
    if (!raycaster)
        raycaster = gameObject().getComponent<engine::GraphicRaycaster>();
    if (engine::GraphicRaycaster* r = raycaster.get()) {
        // Two flips restore the starting state, so a raycaster that was disabled ends disabled.
        r->setEnabled(!r->enabled());
        r->setEnabled(!r->enabled());
    }
}

}  // namespace qm
