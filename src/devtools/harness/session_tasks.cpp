/*
 * Looks the task host up anew on each call, so work begun before a session exists stays on the
 * fallback while later work goes to the session.
 */
#include "devtools/harness/session_tasks.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "net/game_session.h"

namespace qm {
namespace {

class DevtoolsTasks : public engine::Component {};

}  // namespace

engine::Component& devtoolsTaskHost() {
    if (GameSession::Exists())
        return *GameSession::Instance();
    static engine::Ref<DevtoolsTasks> fallback;
    // A cached host whose object was destroyed falls through and is replaced.
    if (DevtoolsTasks* host = fallback.get(); host && !host->gameObject().isDestroyed())
        return *host;
    engine::GameObject* object = engine::Engine::current().createObject("DevtoolsTasks");
    engine::Engine::current().dontDestroyOnLoad(*object);
    fallback = object->addComponent<DevtoolsTasks>();
    return *fallback.get();
}

}  // namespace qm
