#pragma once
// The legal-notice popup: its accept button runs the accept action (an error line when none is
// set) and closes the popup either way; the two links open the terms of service and the privacy
// policy.
#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}

class LegalNoticeController : public engine::Component {
  public:
    std::function<void()> onAccept;
    engine::Ref<engine::GameObject> contentContainer;  // the notice's text, not driven

    void init(std::function<void()> accept) { onAccept = std::move(accept); }
    void addOnAcceptEvent(std::function<void()> accept) { onAccept = std::move(accept); }
    void onClick();
    void onClickTos();
    void onClickPP();
};

}  // namespace qm
