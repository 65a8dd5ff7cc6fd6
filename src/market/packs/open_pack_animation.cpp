/*
 * Puts the pack's picture in place and plays its opening as two animator states, the second
 * started by whoever handles the end of the first. Both play methods store their callback in one
 * shared slot, and the end event that comes in through receiveMessage runs whatever the slot holds
 * then.
 */
#include "market/packs/open_pack_animation.h"

#include "core/content/card_pack_definition.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "market/effects/pack_sounds.h"
#include "ui/ui_hooks.h"

namespace qm {

void OpenPackAnimation::showIdle(const CardPackDefinition& pack) {
    auto* image = packImage.get();
    if (!image)
        return;
    // The source's sprite fills the image first; the pack's own picture is then requested by its
    // path.
    if (auto* source = sourceImage.get())
        image->setSprite(source->sprite());
    if (auto& setSprite = UiHooks::current().setSprite)
        setSprite(pack.imagePath, image, {}, true);
}

void OpenPackAnimation::playAnimPart1(std::function<void()> onFinish) {
    _onFinishPart = std::move(onFinish);
    if (auto* image = packImage.get(); image && image->gameObject().parent())
        image->gameObject().parent()->setActive(true);
    if (auto* a = animator.get())
        a->play("OpenPack_opening");
    PackSounds::play("ui_packOpener_open_pack");
}

void OpenPackAnimation::playAnimPart2(std::function<void()> onFinish) {
    _onFinishPart = std::move(onFinish);
    if (auto* a = animator.get())
        a->play("OpenPack_open");
}

void OpenPackAnimation::onFinishPart1() {
    // Run from a copy, because the callback may call playAnimPart2, which replaces _onFinishPart
    // while the old function is still running.
    if (auto callback = _onFinishPart)
        callback();
}

void OpenPackAnimation::onFinishPart2() {
    if (auto callback = _onFinishPart)
        callback();
}

bool OpenPackAnimation::receiveMessage(std::string_view name, const engine::anim::MessageArg&) {
    if (name == "onFinishPart1") {
        onFinishPart1();
        return true;
    }
    if (name == "onFinishPart2") {
        onFinishPart2();
        return true;
    }
    return false;
}

}  // namespace qm
