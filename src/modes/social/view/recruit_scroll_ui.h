#pragma once
// The recruit scroll: the player's recruit link, to copy, to send by e-mail (a mailto: link
// with the escaped subject and body, {0} the link) or, on phones and tablets, to hand to the
// share sheet (the share button hides itself on a desktop). The link waits for the
// recruitment data under the scroll's own loading indicator, checked every LINK_POLL_SECONDS.
#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class InputField;
namespace anim {
class Animator;
}
}  // namespace engine

// The share-sheet request of the platform, kept by the share button.
struct ShareRequest {
    std::string text;
    std::string subject;
    void share() const;
};

class ShareButton : public engine::Component {
  public:
    bool _init = false;

    // Once: hides the button off phones and tablets, makes the request, binds the click.
    void init();
    ShareRequest& request();
    void onClick();

    void awake() override { init(); }

  private:
    ShareRequest request_;
};

class RecruitScrollUI : public engine::Component {
  public:
    static constexpr double LINK_POLL_SECONDS = 1.0;

    engine::Ref<engine::InputField> _textURL;
    std::function<void()> _onClickHide;
    engine::Ref<engine::anim::Animator> _animator;
    engine::Ref<ShareButton> _shareButton;
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::GameObject> _loading;

    void onClickCopyToClipBoard();
    void onSendEmail() { sendEmail(); }
    void sendEmail();
    // Form encoding (a blank becomes "+"), then every "+" becomes "%20"; a "+" of the text was
    // already "%2B" and stays so.
    static std::string myEscapeURL(std::string_view url);
    static std::string mailLink(const std::string& link);
    void show();
    void hide();
    void playAnim(const char* name);
    void onClickHide();
    void init(std::function<void()> onClickHide) { _onClickHide = std::move(onClickHide); }

    void start() override;

  private:
    engine::Task waitInitURL();
};

}  // namespace qm
