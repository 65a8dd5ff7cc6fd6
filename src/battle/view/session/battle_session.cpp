#include "battle/view/session/battle_session.h"

#include "battle/flow/battle_info.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/session/battle_view_background.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "net/game_session.h"

namespace qm {

namespace {

class SessionTaskHost : public engine::Component {};

}  // namespace

engine::Component& BattleSession::taskHost() {
    if (GameSession::Exists())
        return *GameSession::Instance();
    static engine::Ref<SessionTaskHost> host;
    if (!host) {
        engine::GameObject* object = engine::GameObject::create("BattleSession");
        engine::Engine::current().dontDestroyOnLoad(*object);
        host = object->addComponent<SessionTaskHost>();
    }
    return *host;
}

void BattleSession::install() {
    BattleViewReferences::setupBackground = [](BattleViewReferences& refs) {
        auto* holder = refs.background->getOrAddComponent<BattleViewBackground>();
        holder->loadBattleBackground(BattleInfo::getActive().get());
    };
}

}  // namespace qm
