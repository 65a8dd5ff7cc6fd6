#pragma once
// How the meta-game requests (decks, crafting, packs, items, quests, news, preferences) reach the
// game's backend: an inner frame inside the backend envelope, always at the USER level, and never
// with an error callback of their own.
//
// - send / sendAndThen: the request gets an "id" and a reply handler under
//   "backend/<name>Result" (replacing an earlier one of that name; replies still match by id
//   first). A success ("result" exactly "OK") runs the callback; an error reply or no reply within
//   30 s goes to the global error handling (the error popups and their retry).
// - sendUnanswered: no "id", no handler; the reply is ignored and a failure is never reported.
//
// All of them return false, with an error line naming the request, when there is no request
// controller or the frame was refused (a key added twice). Main thread only.
#include <functional>

#include "net/message_handler.h"

namespace qm {

class JsonBuilder;

class BackendRequest {
  public:
    static bool send(JsonBuilder& frame, ServiceSuccessCallback onReply);
    // `then` may be empty: the reply is awaited all the same, a success just calls nothing.
    static bool sendAndThen(JsonBuilder& frame, std::function<void()> then);
    static bool sendUnanswered(JsonBuilder& frame);
};

}  // namespace qm
