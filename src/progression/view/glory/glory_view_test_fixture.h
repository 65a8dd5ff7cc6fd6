#pragma once
// Test support for the glory path screens: the reward views' world with the glory templates, the
// progression managers installed, a glory path list made of numbered steps, and the user's path,
// passes, glory and pending rewards.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/content/glory_path.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/user/user_resources.h"
#include "progression/glory_path_manager.h"
#include "progression/progression_services.h"
#include "progression/progression_test_fixture.h"
#include "progression/view/glory/glory_view_templates.h"
#include "progression/view/reward_view_test_fixture.h"
#include "shell/toast_text.h"

namespace qm::testing {

class GloryViewTest : public RewardViewTest {
  protected:
    void SetUp() override {
        RewardViewTest::SetUp();
        GloryPathManager::reset();
        installProgression();
        registerGloryViewTemplates();
        for (const char* clip : {"ui_gen_locked", "ui_gen_select", "mus_campaign_completed"})
            clips.add(clip);
        engine::UiFactory::object("Toast", world.canvas)->addComponent<ToastText>();
    }
    void TearDown() override {
        RewardViewTest::TearDown();
        uninstallProgression();
        GloryPathManager::reset();
    }

    static nlohmann::json numberedSteps(int count, const std::map<int, nlohmann::json>& custom = {});
    // The content list "GloryPath"; the list read before is dropped from the session.
    void paths(const nlohmann::json& list);
    // The user on `pathId` (the prologue until `prologueCompleted`) with these passes.
    static void onPath(const std::string& pathId, bool prologueCompleted = true,
                       std::vector<std::string> passes = {}) {
        auto record = std::make_shared<UserGloryPath>();
        record->pathId = pathId;
        record->prologueCompleted = prologueCompleted;
        record->seasonPasses = std::move(passes);
        DataStore::session().UpdateOrAddData(record);
    }
    // Glory and pending glory path rewards by id ("S1-300-f").
    static void progress(int glory, const std::vector<std::string>& pending) {
        auto held = DataStore::session().GetData<UserResources>();
        if (!held) {
            held = std::make_shared<UserResources>();
            DataStore::session().UpdateOrAddData(held);
        }
        held->resources["Glory"] = glory;
        held->pendingRewards.clear();
        for (const auto& id : pending) {
            auto entry = std::make_shared<RewardOccurrence>();
            entry->rewardId = id;
            entry->rewardKey = RewardOccurrence::GLORY_PATH_REWARD;
            entry->reward = std::make_shared<Reward>();
            held->pendingRewards.push_back(entry);
        }
    }
    // The backend messages sent so far, by name.
    std::vector<std::string> backendMessages();
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& event : engine::Recorder::current().eventsNamed("toast"))
            out.push_back(event.payload);
        return out;
    }
    static std::size_t analyticsCount(const std::string& name) {
        std::size_t n = 0;
        for (const auto& entry : AnalyticsLog::entries())
            n += entry.name == name ? 1 : 0;
        return n;
    }
    static std::vector<std::string> calls(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& line : ManagerCallLog::calls())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }
};

}  // namespace qm::testing
