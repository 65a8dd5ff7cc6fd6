#pragma once
// The first step of the start-up: the translations (from the content archive when it is already
// parsed, else the local tables), then the device check. A supported device goes on at once
// (onStartGame: tutorial step 00b, then the join's onFinishAcceptLegal); an unsupported one
// gets the yes/no popup "not_supported_device_title"/"not_supported_device_body" without its
// close cross: "button_ok" goes on all the same, "button_learn_more" opens the support page and
// quits. Main thread only.
#include <string>
#include <string_view>

#include "engine/component.h"

namespace qm {

class InitLoginAndDownload;

class SupportDevices {
  public:
    static constexpr int MIN_MEMORY_MB = 900;
    // Below 900 MB: no. iOS needs ASTC 4x4 and Android ETC2 RGB; other platforms: yes.
    static bool isSupportedDevice();
};

class InitLegal : public engine::Component {
  public:
    engine::Ref<InitLoginAndDownload> initLogin;

    void onStartGame();
    void onDeviceSupportYes();
    void onDeviceSupportNo() { onStartGame(); }
    void goToLogin();
    static std::string getText(std::string_view id);

    void start() override;

  private:
    void checkShowAcceptLegal();
};

}  // namespace qm
