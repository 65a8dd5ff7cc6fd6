/*
 * Chooses between small-screen and standalone variants of objects, text sizes, scales and layout
 * sizes. All of them ask the same mobile() question; the awake methods apply the answer when they
 * run, while getUI, size and updateScale ask again at each call.
 */
#include "shell/platform_selectors.h"

#include "engine/transform.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "shell/game_platform.h"

namespace qm {
namespace {

bool mobile() {
    return GamePlatform::hasToShowSmallScreenUI();
}


}  // namespace

engine::GameObject* PlatformUISelector::getUI() const {
    return (mobile() ? _mobileUI : _standaloneUI).get();
}

void PlatformUISelector::awake() {
    if (!_turnOffAtCreation)
        return;
    setVariantActive(_mobileUI, false);
    setVariantActive(_standaloneUI, false);
}

void PlatformUIActivator::awake() {
    const bool small = mobile();
    setVariantActive(_mobileUI, small);
    setVariantActive(_standaloneUI, !small);
}

void PlatformActivate::awake() {
    // Active when both sides agree: a small screen with SmallScreen, or a larger screen with
    // another value.
    gameObject().setActive(mobile() == (_plaform == Platform::SmallScreen));
}

int PlatformTextSize::size() const {
    const auto& sizes = mobile() ? _sizes_mobile : _sizes;
    auto it = sizes.find(_type);
    // 0 stands for a type without an entry, and awake then leaves the text as it is.
    return it == sizes.end() ? 0 : it->second;
}

void PlatformTextSize::awake() {
    engine::Text* text = getComponent<engine::Text>();
    const int points = size();
    if (!text || points <= 0)
        return;
    // Best fit picks its own size within a range, so the points become the upper end and the
    // minimum stays.
    if (text->resizeTextForBestFit())
        text->setResizeTextRange(text->resizeTextMinSize(), points);
    else
        text->setFontSize(points);
}

void PlatformScale::updateScale() {
    transform().setLocalScale(mobile() ? _scaleMobile : _scaleStandalone);
}

void PlatformGridElementSize::awake() {
    if (auto* grid = getComponent<engine::GridLayoutGroup>())
        grid->cellSize = mobile() ? _sizeMobile : _sizeNormal;
}

void PlatformLayoutElementMinWidth::awake() {
    if (auto* element = getComponent<engine::LayoutElement>())
        element->minWidthValue = mobile() ? _mobileMinWidth : _minWidth;
}

}  // namespace qm
