#pragma once
// The standard popups over the view manager: the message popup (MESSAGE), the yes-or-no popup
// (YES_OR_NO and the rows built on the same controller), the small loading icon (LOADING_ICON)
// and the full loading screen (LOADING). Everything is asked of MenuManager::Instance(); without
// a view manager nothing opens (a logged warning). The scene instance also holds the two
// card-zoom views. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "shell/view_type.h"

namespace qm {

class MenuController;
class MessageController;

class FactoryPopups : public engine::Component {
  public:
    using Action = std::function<void()>;
    using OnMessage = std::function<void(MessageController*)>;
    using OnMenu = std::function<void(MenuController*)>;

    static inline engine::Ref<FactoryPopups> instance;

    engine::Ref<engine::GameObject> ZoomView;
    engine::Ref<engine::GameObject> BattleZoomView;

    // A button text that is absent shows the translated "button_ok"; an empty one leaves the
    // template's own label.
    static void CreateMessagePopup(const std::string& message, const std::string& title,
                                   Action callback, std::optional<std::string> buttonText = {},
                                   OnMessage onComplete = {});
    static void CreateMessagePopupWait(const std::string& message, const std::string& title,
                                       Action callback, std::optional<std::string> buttonText = {});
    static void CreateMessagePopupNoClose(const std::string& message, const std::string& title,
                                          Action callback,
                                          std::optional<std::string> buttonText = {});
    // Keys translated; an empty button text counts as absent here.
    static void CreateMessageTrPopup(const std::string& messageKey, const std::string& titleKey,
                                     Action callback, const std::string& buttonText = "");
    static void CreateMessageTrPopup(ViewType ignored, const std::string& messageKey,
                                     const std::string& titleKey, Action callback,
                                     const std::string& buttonText = "");
    static void CreateYesOrNoPopup(const std::string& title, const std::string& message,
                                   Action yesAction, Action noAction,
                                   std::optional<std::string> overrideYesText = {},
                                   std::optional<std::string> overrideNoText = {},
                                   OnMessage onComplete = {});
    static void CreateYesOrNoPopup(ViewType type, const std::string& title,
                                   const std::string& message, Action yesAction, Action noAction,
                                   std::optional<std::string> overrideYesText = {},
                                   std::optional<std::string> overrideNoText = {},
                                   OnMessage onComplete = {});
    static void CreateLoadingPopup(const std::string& message, OnMessage onComplete = {});
    // A new icon gets no finish action; an open one gets `onFinish` and is activated.
    static void showTopmostLoading(const std::string& message, Action onFinish);
    static void hideTopmostLoading();
    static void showLoadingGame(OnMenu onComplete = {});
    static void removeLoadingGame();
    static void RemoveMessagePopup();

    static bool showingLoadingGame() { return showingLoadingGame_; }
    static void setShowingLoadingGame(bool on) { showingLoadingGame_ = on; }

    engine::GameObject* getZoomView(bool battle) const {
        return battle ? BattleZoomView.get() : ZoomView.get();
    }

    void awake() override { instance = this; }

  private:
    static inline bool showingLoadingGame_ = false;
};

// Shortcuts over the yes-or-no popup with plain actions and localised texts.
class PopupMessages {
  public:
    using Action = std::function<void()>;
    // Both buttons always show (each always carries an action), so closing the popup any other
    // way runs `action2`.
    static void showYesNo(const std::string& title, const std::string& body, Action action1,
                          Action action2, std::optional<std::string> text1 = {},
                          std::optional<std::string> text2 = {}, bool showCrossButon = false,
                          FactoryPopups::OnMessage onComplete = {});
    static void showYesNoTrs(const std::string& title, const std::string& body, Action action1,
                             Action action2, const std::string& text1, const std::string& text2);
    static void showNotify(const std::string& title, const std::string& body);
    static void showToastAskContinue(const std::string& title, const std::string& body,
                                     Action action1, const std::string& textButton1,
                                     const std::string& textButton2);
};

}  // namespace qm
