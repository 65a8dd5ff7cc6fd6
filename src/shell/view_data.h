#pragma once
// One row of the view table: which object template a screen loads (with its " Mobile" and
// " 4-3" variants), whether it is a popup, whether its instance is kept for the next open, and
// how the template is fetched and the screen object placed under a parent.
//
// Contract: getTemplateView resolves the full name at every call and drops a built-in template
// remembered under another name; catalogue templates come through the asset manager under the
// memory tag "dialog" (MemoryManager::TagMem::dialog, through ShellViewHooks::loadTemplate), built-in ones from the engine's template
// registry under pathAppend + name. loadView hands over a new instance named exactly like the
// template, or the kept instance of a cached row stretched over the parent; a template that
// cannot be had logs "Cant instance dialog " + name and calls nothing back. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "shell/view_hooks.h"
#include "shell/view_type.h"

namespace qm {

namespace engine {
class GameObject;
class RectTransform;
class TemplateAsset;
}  // namespace engine

class ViewData {
  public:
    enum class ModeMobile { Normal = 0, ForcedOn = 1, ForcedOff = 2 };
    using TemplatePtr = std::shared_ptr<const engine::TemplateAsset>;

    ViewData() = default;
    ViewData(ViewType viewType, std::string templateName, bool isModal, bool mobileVersion,
             float useSpecialRatio);
    virtual ~ViewData() = default;
    ViewData(const ViewData&) = delete;
    ViewData& operator=(const ViewData&) = delete;

    // Called by the view manager on every open, before loading.
    virtual void setGlobalParameters() {}
    virtual void getTemplateView(std::function<void(TemplatePtr)> onComplete);
    // Called once the screen object exists, before it is handed over.
    virtual void onLoadView() {}

    // `onFailed` (ours, for the view manager's flags) runs where the failure logs.
    void loadView(engine::GameObject* parent, std::function<void(engine::GameObject*)> onComplete,
                  std::function<void()> onFailed = {});

    ViewType type() const { return type_; }
    const std::string& templateName() const { return templateName_; }
    bool isModal() const { return isModal_; }
    bool useMobileVersion() const { return useMobileVersion_; }
    float useSpecialRatio() const { return useSpecialRatio_; }
    bool cache() const { return cache_; }
    void setCache(bool cache) { cache_ = cache; }
    bool preload() const { return preload_; }
    void setPreload(bool preload) { preload_ = preload; }
    bool showLoadDialog() const { return showLoadDialog_; }
    ModeMobile forceMobile() const { return forceMobile_; }
    // Drops the remembered built-in template as well.
    void setForceMobile(ModeMobile mode);
    bool fromLocal() const { return fromLocal_; }
    void setLoadLocal() { fromLocal_ = true; }
    void appendPath(std::string path) { pathAppend_ = std::move(path); }
    const std::string& pathAppend() const { return pathAppend_; }
    const std::string& loadedTemplateName() const { return loadedTemplateName_; }
    bool hasTemplateView() const { return templateView_ != nullptr; }

    engine::GameObject* getView() const { return view_.get(); }
    void setView(engine::GameObject* view);
    void setFinishedLoading() { finishedLoading_ = true; }
    bool finishedLoading() const { return finishedLoading_; }

    bool toShowMobileVersion() const;
    // The template name with its variant suffixes for the screen in force now.
    std::string getTemplateName() const;

    // Fits a kept screen over its new parent: the parent's world position as anchored position,
    // anchors 0 to 1, pivot at the centre, local position zero, the parent's size delta.
    static void SetAndStretchToParentSize(engine::RectTransform& rect, engine::GameObject& parent);

  protected:
    ViewType type_ = ViewType::NULL_VIEW;
    std::string templateName_;
    bool isModal_ = false;
    bool useMobileVersion_ = false;
    float useSpecialRatio_ = 0.f;
    ModeMobile forceMobile_ = ModeMobile::Normal;
    bool cache_ = false;
    bool preload_ = false;
    bool showLoadDialog_ = false;
    bool finishedLoading_ = false;
    bool fromLocal_ = false;
    std::string pathAppend_;
    TemplatePtr templateView_;
    std::string loadedTemplateName_;
    engine::Ref<engine::GameObject> view_;
};

// References set in a scene (the view and the modal panels); no operation reads them.
class ViewReference : public engine::Component {
  public:
    engine::Ref<engine::GameObject> View;
    std::vector<engine::Ref<engine::GameObject>> ModalViews;
};

// The market under one of its tabs: always "Market View", a full view; opening it sets the
// market's start tab before the view loads.
class ViewDataMarketPlace : public ViewData {
  public:
    ViewDataMarketPlace(ViewType viewType, MarketTab tab);
    MarketTab tab() const { return tab_; }
    void setGlobalParameters() override;

  private:
    MarketTab tab_;
};

// A row that once showed a loading dialog while its screen loaded; the flag is kept, not read.
class ViewDataLoadingTransition : public ViewData {
  public:
    ViewDataLoadingTransition(ViewType viewType, std::string templateName);
};

class ViewDataBattle : public ViewDataLoadingTransition {
  public:
    ViewDataBattle();
};

// The battle loading popup from the built-in templates under "Popups/".
class ViewDataPreloading : public ViewDataLoadingTransition {
  public:
    ViewDataPreloading();
};

class ViewDataCheckCards : public ViewData {
  public:
    ViewDataCheckCards(ViewType viewType, std::string templateName, bool preload);
};

class ViewDataPreBattle : public ViewDataCheckCards {
  public:
    explicit ViewDataPreBattle(ViewType viewType);
};

}  // namespace qm
