/*
 * Sets up a world in which a solo screen can be opened on a run made from a list of state names. A
 * test calls run first, then justPlayed if a match has just ended, and openSolo last, since the
 * screen works from the records those two put in the session store. Sounds go into a member list
 * and animator states are read from the engine's recorder, where sounded and played look them up.
 * SetUp changes process-wide state such as the time zone, the clock and the mode hooks, and
 * TearDown puts these back.
 */
#pragma once
// Test support for the solo screens: the collection's view world (menus, popups, our registry
// loader, content from memory) with two champions (c1 owned, the run's), a run record of seven
// opponents built from state names, the solo templates and views installed, the mode managers
// reset around each test, a fixed clock and the sounds played.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/battle_info.h"
#include "collection/view/collection_view_fixture.h"
#include "core/content/app_config.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/user/reward.h"
#include "modes/mode_managers.h"
#include "modes/modes_hooks.h"
#include "modes/solo/solo_manager.h"
#include "modes/solo/view/solo_controller.h"
#include "modes/solo/view/solo_opponent_ui.h"
#include "modes/solo/view/solo_view_templates.h"
#include "market/champions/champion_templates.h"
#include "modes/solo/view/solo_views.h"
#include "progression/view/reward_view_templates.h"
#include "shell/factory_popups.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

inline constexpr std::int64_t kSoloNowMs = 1'800'000'000'000;
inline constexpr std::int64_t kHourMs = 3'600'000;

class SoloViewTest : public CollectionViewTest {
  protected:
    void SetUp() override {
        CollectionViewTest::SetUp();
        const char* tz = std::getenv("TZ");
        // Copied into a string because setenv may overwrite the storage getenv points to; nullopt
        // records that TZ was not set, so TearDown can remove it again.
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the new TZ value.
        tzset();
        // The clock reads nowMs at each call, so a test moves time by assigning the member. The
        // lambda holds this, which is why TearDown replaces it.
        DateUtils::setClock([this] { return nowMs; });
        AppConfig::resetForTests();
        ModeManagers::unload();
        ModesHooks::restoreDefaults();
        setCards({{.id = "c1", .type = "CHAMPION"}, {.id = "c2", .type = "CHAMPION"}});
        setList("AppConfig",
                R"([{"idString":"cfg1","key":"SOLO_FREE_ENTRY_HOURS","value":"24"}])");
        setList("SoloArena", R"([{"idString":"solo","monetization":{"price":50,"type":"Gold"}}])");
        ownChampion("c1");
        // Keeps the clip names in playing order and drops the second argument.
        UiHooks::current().playSfx = [this](const std::string& clip, const std::string&) {
            sounds.push_back(clip);
        };
        registerRewardViewTemplates();
        registerChampionTemplates();
        SoloViews::install();
        open(ViewType::MAIN);
    }
    void TearDown() override {
        // The records that run and justPlayed stored are dropped, so the next test starts without
        // a run or a finished match.
        DataStore::session().RemoveData<UserSoloProgression>();
        DataStore::session().RemoveData<BattleInfo>();
        ModeManagers::unload();
        CollectionViewTest::TearDown();
        ModesHooks::restoreDefaults();
        DateUtils::setClock({});
        AppConfig::resetForTests();
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // A run with the run champion c1 whose opponents have these states (the last the boss).
    static std::shared_ptr<UserSoloProgression> run(const std::vector<std::string>& states,
                                                    int loses = 0) {
        auto record = std::make_shared<UserSoloProgression>();
        record->idChampion = "c1";
        // Losses are a number of their own and are not derived from the states: a run can hold a
        // LOST opponent with loses at 0.
        record->loses = loses;
        std::vector<std::shared_ptr<SoloOpponent>> opponents;
        for (const auto& state : states) {
            auto opponent = std::make_shared<SoloOpponent>();
            // Stored as given, so a test can pass other spellings such as lower-case lost.
            opponent->status = state;
            opponent->idChampion = "c2";
            opponent->realms = {"Order", "Chaos"};
            opponent->level = 2;
            opponents.push_back(opponent);
        }
        record->opponents = std::move(opponents);
        DataStore::session().UpdateOrAddData(record);
        // Still the object held in the session, so a test can go on editing it, for example to add
        // a reward.
        return record;
    }
    // The battle record of a solo match against `pos`, marked as just played.
    static void justPlayed(int pos) {
        auto info = std::make_shared<BattleInfo>();
        info->soloMatch = std::make_shared<SoloMatch>();
        info->soloMatch->opponentPos = pos;
        DataStore::session().UpdateOrAddData(info);
        SoloManager::setJustPlayedMatch();
    }

    SoloController* openSolo() {
        engine::GameObject* view = open(ViewType::ARENA_SOLO);
        return view ? view->getComponent<SoloController>() : nullptr;
    }
    static SoloOpponentsUI* ladderOf(SoloController* screen) {
        return screen ? screen->_opponents.get() : nullptr;
    }
    static SoloOpponentUI* tileAt(SoloController* screen, int pos) {
        SoloOpponentsUI* ladder = ladderOf(screen);
        const auto tiles = ladder ? ladder->getSoloOpponents() : std::vector<SoloOpponentUI*>{};
        // The sign is tested before the cast, so a negative pos gives null and not a huge index.
        return pos >= 0 && static_cast<std::size_t>(pos) < tiles.size() ? tiles[pos] : nullptr;
    }
    // The animator states played on the screen, in order ("<tile> <state>").
    static std::vector<std::string> animsPlayed() {
        // Covers everything since the recorder was last cleared, so a test that loops over cases
        // may have to clear it between them.
        std::vector<std::string> out;
        for (const auto& e : engine::Recorder::current().eventsNamed("solo anim"))
            out.push_back(e.payload);
        return out;
    }
    static bool played(const std::string& anim) {
        for (const auto& a : animsPlayed())
            if (a == anim)
                return true;
        return false;
    }
    bool sounded(const std::string& clip) const {
        return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
    }

    std::int64_t nowMs = kSoloNowMs;
    std::vector<std::string> sounds;

  private:
    std::optional<std::string> savedTz_;
};

inline const std::vector<std::string> kSevenNotPlayed(7, "NOT_PLAYED");

}  // namespace qm::testing
