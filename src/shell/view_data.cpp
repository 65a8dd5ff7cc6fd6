/*
 * Turns a view row into a screen object. The row's name and the present screen give the full
 * template name, the template comes from the engine's registry or the asset manager, and
 * loadView() then places the kept screen or makes a new one. The derived rows at the end only
 * preset the fields that steer this path, apart from the market row, which also passes on its tab.
 */
#include "shell/view_data.h"

#include "core/services/logger.h"
#include "engine/assets/asset.h"
#include "engine/engine.h"
#include "shell/game_platform.h"
#include "shell/memory_manager.h"

namespace qm {

ViewData::ViewData(ViewType viewType, std::string templateName, bool isModal, bool mobileVersion,
                   float useSpecialRatio)
    : type_(viewType),
      templateName_(std::move(templateName)),
      isModal_(isModal),
      useMobileVersion_(mobileVersion),
      useSpecialRatio_(useSpecialRatio) {}

void ViewData::setForceMobile(ModeMobile mode) {
    forceMobile_ = mode;
    // The mode can change the full name, so a template remembered under the old one must go.
    templateView_.reset();
}

void ViewData::setView(engine::GameObject* view) {
    view_ = view;
    // A new view starts as unfinished, so setFinishedLoading() has to come after setView().
    finishedLoading_ = false;
}

bool ViewData::toShowMobileVersion() const {
    switch (forceMobile_) {
        case ModeMobile::ForcedOn:
            return true;
        case ModeMobile::ForcedOff:
            return false;
        case ModeMobile::Normal:
            break;
    }
    // The row must offer a mobile variant and the device must want one; a forced mode above skips
    // both tests.
    return useMobileVersion_ && GamePlatform::hasToShowSmallScreenUI();
}

std::string ViewData::getTemplateName() const {
    std::string name = templateName_;
    if (toShowMobileVersion())
        name += " Mobile";
    // A screen without height has no ratio to compare: no narrow variant.
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // The suffix is added when the screen is narrower than the row's ratio. With 1.5, a 1024 x 768
    // screen (1.33) gives "Name 4-3", or "Name Mobile 4-3" with the mobile variant, while 1920 x
    // 1080 (1.78) adds nothing. An equal ratio adds nothing either, and 0 turns the check off.
    if (useSpecialRatio_ > 0.f && height > 0) {
        const float ratio = static_cast<float>(width) / static_cast<float>(height);
        if (useSpecialRatio_ > ratio)
            name += " 4-3";
    }
    return name;
}

void ViewData::getTemplateView(std::function<void(TemplatePtr)> onComplete) {
    const std::string name = getTemplateName();
    if (!loadedTemplateName_.empty() && loadedTemplateName_ != name)
        templateView_.reset();
    // Stored before the load because loadView() uses it for the error text and for the new
    // object's name.
    loadedTemplateName_ = name;
    if (templateView_) {
        onComplete(templateView_);
        return;
    }
    // A catalogue template is not remembered in templateView_, so each call asks the hook again.
    if (!fromLocal_) {
        ShellViewHooks::current().loadTemplate(
            name, MemoryManager::tagName(MemoryManager::TagMem::dialog), std::move(onComplete));
        return;
    }
    const std::string path = pathAppend_ + name;
    // An unregistered path leaves the pointer null, and loadView() treats that null as its failure
    // case.
    if (engine::Engine::current().hasTemplate(path))
        templateView_ = std::make_shared<engine::TemplateAsset>(path, path);
    onComplete(templateView_);
}

void ViewData::SetAndStretchToParentSize(engine::RectTransform& rect, engine::GameObject& parent) {
    const engine::Vector3 world = parent.transform().position();
    rect.setAnchoredPosition({world.x, world.y});
    rect.setAnchorMin({0.f, 0.f});
    rect.setAnchorMax({1.f, 1.f});
    rect.setPivot({0.5f, 0.5f});
    rect.setLocalPosition({0.f, 0.f, 0.f});
    rect.gameObject().setParent(&parent, false);
    if (const auto* parentRect = parent.rectTransform())
        rect.setSizeDelta(parentRect->sizeDelta());
}

void ViewData::loadView(engine::GameObject* parent,
                        std::function<void(engine::GameObject*)> onComplete,
                        std::function<void()> onFailed) {
    // The parent is held by reference because it may be destroyed while the template loads; the
    // screen is then handled without a parent.
    getTemplateView([this, parentRef = engine::Ref<engine::GameObject>(parent),
                     onComplete = std::move(onComplete),
                     onFailed = std::move(onFailed)](TemplatePtr asset) {
        if (!asset) {
            Logger::error("ViewData", "Cant instance dialog " + loadedTemplateName_);
            if (onFailed)
                onFailed();
            return;
        }
        engine::GameObject* parentObject = parentRef.get();
        // A kept screen is reused only if the row is cached and the object still lives. It is
        // whatever setView() was given, as loadView() does not store the instances it makes. The
        // template is fetched first even for a kept screen.
        if (engine::GameObject* kept = view_.get(); kept && cache_ && !kept->isDestroyed()) {
            if (parentObject)
                SetAndStretchToParentSize(kept->ensureRectTransform(), *parentObject);
            onLoadView();
            if (onComplete)
                onComplete(kept);
            return;
        }
        engine::GameObject* view = asset->instantiate(parentObject);
        if (!view) {
            Logger::error("ViewData", "Cant instance dialog " + loadedTemplateName_);
            if (onFailed)
                onFailed();
            return;
        }
        // The name carries the variant suffixes but not pathAppend_: "Loading Popup", not
        // "Popups/Loading Popup".
        view->setName(loadedTemplateName_);
        onLoadView();
        if (onComplete)
            onComplete(view);
    });
}

ViewDataMarketPlace::ViewDataMarketPlace(ViewType viewType, MarketTab tab)
    : ViewData(viewType, "Market View", false, false, 0.f), tab_(tab) {}

void ViewDataMarketPlace::setGlobalParameters() {
    ShellViewHooks::current().setMarketStartTab(tab_);
}

ViewDataLoadingTransition::ViewDataLoadingTransition(ViewType viewType, std::string templateName)
    : ViewData(viewType, std::move(templateName), false, false, 0.f) {
    showLoadDialog_ = true;
}

ViewDataBattle::ViewDataBattle() : ViewDataLoadingTransition(ViewType::BATTLE, "Battlefield View") {
    // The base constructor has just set this to true, so it has to be turned off in the body.
    showLoadDialog_ = false;
}

ViewDataPreloading::ViewDataPreloading()
    : ViewDataLoadingTransition(ViewType::LOADING_BATTLE, "Loading Popup") {
    isModal_ = true;
    // With this flag and the path below, the template is looked up as "Popups/Loading Popup" in
    // the engine's registry, without the asset manager.
    fromLocal_ = true;
    pathAppend_ = "Popups/";
}

ViewDataCheckCards::ViewDataCheckCards(ViewType viewType, std::string templateName, bool preload)
    : ViewData(viewType, std::move(templateName), false, false, 0.f) {
    preload_ = preload;
}

ViewDataPreBattle::ViewDataPreBattle(ViewType viewType)
    : ViewDataCheckCards(viewType, "Battle Start View", false) {}

}  // namespace qm
