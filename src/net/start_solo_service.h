#pragma once
// The solo-arena session's requests, through the backend: "StartSolo" (its end date is worked out
// from the status the server pushes first) and "SelectSoloChampion". Failures go to the global
// error handling. Main thread only.
#include <functional>
#include <string>

#include "net/message_handler.h"

namespace qm {

class StartSoloService : public WebsocketServiceBase {
  public:
    static void sendStartSolo(std::function<void()> onFinish, bool showFreeTicket);
};

class SelectSoloChampionService : public WebsocketServiceBase {
  public:
    static void sendSelectSoloChampion(const std::string& idChampion,
                                       std::function<void()> success);
};

}  // namespace qm
