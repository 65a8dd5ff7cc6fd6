// The friends overlay over 300 friends (online, playing, offline, requests): one
// "FRIEND_STATE_UPDATED" rebuilds every box from the lists, which must take at most 5 ms,
// counted with the frame that destroys the entries of the build before and lays out the new.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/content/friend_data.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "core/user/user_progress.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_factory.h"
#include "modes/social/social_friends_manager.h"
#include "modes/social/view/friends_main_panel_ui.h"
#include "modes/social/view/friends_panel_box_ui.h"
#include "modes/social/view/social_view_templates.h"

namespace {
using namespace qm;
using Status = FriendData::OnlineStatus;
using Type = FriendData::Type;

void BM_FriendsPanelRefresh(benchmark::State& state) {
    engine::Engine world;
    world.useManualClock();
    auto user = std::make_shared<User>();
    user->id = 1;
    user->mail = "a@b.c";
    DataStore::session().UpdateOrAddData(user);
    DataStore::session().UpdateOrAddData(std::make_shared<UserFriends>());
    const Status statuses[] = {Status::ONLINE, Status::PLAYING, Status::OFFLINE, Status::IDLE};
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const Type type = i % 10 == 8 ? Type::RECEIVED : i % 10 == 9 ? Type::SENT : Type::FRIEND;
        auto f = std::make_shared<FriendData>(type, "Friend " + std::to_string((i * 7919) % count),
                                              statuses[i % 4]);
        f->userId = std::to_string(1000 + i);
        SocialFriendsManager::addFriend(f, type);
    }
    registerSocialViewTemplates();
    engine::GameObject* canvas = engine::UiFactory::canvas("Canvas");
    engine::GameObject* object = world.instantiate(kFriendsPanelTemplate, canvas);
    auto* panel = object->getComponent<FriendsMainPanelUI>();
    world.step(1.0 / 60.0);
    if (state.range(1) != 0)
        for (const auto& box : panel->_friendsBoxes)
            box->setExpanded(true);
    world.runFrames(10, 0.02);
    std::size_t entries = 0;
    for (auto _ : state) {
        NotificationManager::Instance()->postNotification(NotificationManager::FRIEND_STATE_UPDATED);
        world.step(1.0 / 60.0);
    }
    for (const auto& box : panel->_friendsBoxes)
        entries += box->friends.size();
    state.counters["entries"] = static_cast<double>(entries);
    world.destroy(canvas);
    world.step(1.0 / 60.0);
    DataStore::session().clear();
}
// {friends, boxes expanded}: collapsed is how the panel opens; expanded lays out every entry.
BENCHMARK(BM_FriendsPanelRefresh)->Args({300, 0})->Args({300, 1})->Unit(benchmark::kMillisecond);

}  // namespace
