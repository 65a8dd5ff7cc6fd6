#pragma once
// Link buttons: a press opens getUrl() in the system browser. Each fixed page is one subclass
// whose address comes from the shell's settings. LinkUrl opens its own address, the terms of
// service, or the server's page for importing an existing account.
#include <string>

#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_event.h"

namespace qm {

class PressHandler : public engine::UIBehaviour, public engine::PointerDownHandler {
  public:
    // Declared for the templates; the client never fires it.
    engine::UiEvent<> OnPress;

    void onPointerDown(engine::PointerEventData& pointerData) override;
    virtual std::string getUrl() const = 0;
};

class PrivacyPolicyLink : public PressHandler {
  public:
    std::string getUrl() const override;
};
class LinkOstravel : public PressHandler {
  public:
    std::string getUrl() const override;
};
class LinkDorv : public PressHandler {
  public:
    std::string getUrl() const override;
};
class ForumLink : public PressHandler {
  public:
    std::string getUrl() const override;
};
class Help : public PressHandler {
  public:
    std::string getUrl() const override;
};
class BugReport : public PressHandler {
  public:
    std::string getUrl() const override;
};

class LinkUrl : public engine::Component {
  public:
    std::string url;
    bool terms = false;
    bool linkUrl = false;

    void onClick();
    // What onClick opens.
    std::string target() const;
};

}  // namespace qm
