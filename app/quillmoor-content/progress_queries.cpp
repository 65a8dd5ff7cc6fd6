/*
 * Answers three progression queries as text or JSON. The progress query replays status files into
 * the user session and then prints what the progression managers make of it; the quest diff
 * compares two quest lists; the levels query works out a level bar from plain numbers and touches
 * no manager. The first two hold an InstalledManagers object for their whole run, since managers,
 * user services, call log and clock are process-wide state that has to be put back. The print
 * helpers rely on that object being alive.
 */
#include "progress_queries.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/content/record_json.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/user/status_replay.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "progression/glory_path_manager.h"
#include "progression/progression_hooks.h"
#include "progression/progression_services.h"
#include "progression/quest_manager.h"
#include "progression/rewards_manager.h"
#include "ui/progress_bar_ui.h"
#include "platform/input_file.h"

namespace qm::tools {
namespace {

// For pushes that could not be applied, as against arguments that do not read.
constexpr int EXIT_PROBLEM = 1;
constexpr int EXIT_USAGE = 2;

std::string readText(const std::string& path) {
    return platform::readInputFile(path);
}

std::string stateName(StateGloryReward state) {
    return std::string(enumName(state));
}

// The reward id is asked for just when the track has a reward at this step; an empty track still
// shows its state, followed by "-".
std::string trackText(GloryPath& path, const GloryPathReward& step, bool premium) {
    const bool hasReward = step.getReward(premium) != nullptr;
    return std::string(premium ? "premium " : "free ") +
           stateName(GloryPathManager::getGloryRewardState(step, premium)) + " " +
           (hasReward ? path.getRewardId(step, premium) : std::string("-"));
}

// Resources come first, then items, parted by ", ": a resource "gold" of 50 and an item "x" of 2
// give "gold 50, x 2". Null entries and items without a reference are skipped, and a reward with
// nothing left to show reads "nothing".
std::string rewardText(Reward& reward) {
    std::string out;
    for (const auto& [name, amount] : reward.resources)
        out += (out.empty() ? "" : ", ") + name + " " + std::to_string(amount);
    for (const auto& entry : reward.items)
        if (entry && entry->getItemRef())
            out += (out.empty() ? "" : ", ") + entry->getItemRef()->id + " " +
                   std::to_string(entry->amount);
    return out.empty() ? "nothing" : out;
}

std::string dateText(const DateTime& d) {
    // The usual form takes 19 characters and the terminator; snprintf cuts longer text at the
    // buffer's end instead of writing past it.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day,
                  d.hour, d.minute, d.second);
    return text;
}

// The views asked for and the manager calls made since `from`, in the tools' words.
void printCalls(std::size_t from, ContentToolResult& result) {
    // `from` is an index into this log, so the log must not be cleared between taking it and
    // calling here.
    const auto calls = ManagerCallLog::calls();
    const std::string open = "ViewManager.openView(";
    for (std::size_t i = from; i < calls.size(); ++i) {
        const auto& line = calls[i];
        // rfind with position 0 is a prefix test. The length drops the closing parenthesis too:
        // "ViewManager.openView(T)" has 23 characters, 21 of them the prefix, which leaves the
        // single "T".
        if (line.rfind(open, 0) == 0)
            result.out += "  open: " + line.substr(open.size(), line.size() - open.size() - 1) + "\n";
        else
            result.out += "  " + line + "\n";
    }
}

void printGloryPath(ContentToolResult& result) {
    const auto path = GloryPathManager::getCurrentGloryPath();
    // Without a current path there is nothing the later lines could describe, so one line replaces
    // the whole block.
    if (!path) {
        result.out += "path: none\n";
        return;
    }
    result.out += "path: " + path->idString + (path->prologue ? " (prologue)" : "") + "\n";
    result.out += "glory: " + std::to_string(GloryPathManager::getGlory()) + "\n";
    result.out += "level: " + std::to_string(GloryPathManager::getCurrentGloryPathLevel()) + "\n";
    result.out += "max level: " + std::to_string(GloryPathManager::getCurrentGloryPathMaxLevel()) + "\n";
    result.out += "max glory: " + std::to_string(GloryPathManager::getMaxGlory()) + "\n";
    result.out += std::string("season pass: ") +
                  (GloryPathManager::hasCurrentSeasonPass() ? "yes" : "no") + "\n";
    for (const auto& step : path->getRewards()) {
        if (!step)
            continue;
        result.out += "step " + std::to_string(step->order) + " " + std::to_string(step->glory) +
                      (GloryPathManager::isBonusReward(*step) ? " bonus " : " normal ") +
                      trackText(*path, *step, false) + " " + trackText(*path, *step, true) + "\n";
    }
    // Each order brings its own leading space, which is why the label has none: steps 3 and 4 give
    // "claimable: 3 4", no steps "claimable: none".
    std::string claimable;
    for (const auto& step : GloryPathManager::getRewardsForClaim(path.get()))
        claimable += " " + std::to_string(step->order);
    result.out += "claimable:" + (claimable.empty() ? std::string(" none") : claimable) + "\n";
    if (const auto active = GloryPathManager::getActiveBonusReward()) {
        result.out += "active bonus step: " + std::to_string(active->order) + "\n";
        // The merged reward is dereferenced, so it is requested just in the branch where an active
        // bonus step exists.
        result.out += "bonus reward: " + rewardText(*GloryPathManager::consolidateBonusForClaimReward()) + "\n";
    } else {
        result.out += "active bonus step: none\n";
    }
}

void printQuests(ContentToolResult& result) {
    const auto& quests = QuestManager::getQuests();
    result.out += "quests: " + std::to_string(quests.size()) + "\n";
    for (const auto& quest : quests) {
        const auto definition = quest->quest();
        std::string flags;
        // The first element spells out the pair type and the others convert to it. The order here
        // is the order of the flags in the output.
        for (const auto& [set, name] : {std::pair{quest->completed, "completed"},
                                        {quest->collected, "collected"},
                                        {quest->expired, "expired"},
                                        {quest->viewed, "viewed"}})
            if (set)
                flags += std::string(" ") + name;
        // Null objectives are left out; if none remains, the " progress" part is missing from the
        // line altogether, and the same goes for " flags".
        std::string progress;
        for (const auto& objective : quest->objectives)
            if (objective)
                progress += " " + objective->id + "=" + std::to_string(objective->progress);
        result.out += "quest " + quest->idString + " " + quest->questId + " " +
                      std::string(enumName(definition->questType)) + " total " +
                      std::to_string(definition->getTotalObjectiveCount()) +
                      (progress.empty() ? "" : " progress" + progress) +
                      (flags.empty() ? "" : " flags" + flags) + "\n";
    }
    result.out += "next quest time: " + dateText(QuestManager::getNextQuestTime()) + " UTC\n";
    result.out += std::string("reroll: ") + (QuestManager::isRerollAvailable() ? "available" : "not yet") + "\n";
    result.out += std::string("quests unlocked: ") + (QuestManager::isFeatureUnlocked() ? "yes" : "no") + "\n";
}

// The managers installed for one query; everything back to its default afterwards, also when
// the query throws.
struct InstalledManagers {
    // The log is cleared last, so that calls made while installing and resetting do not show up
    // among the query's own.
    InstalledManagers() {
        installProgression();
        GloryPathManager::reset();
        QuestManager::reset();
        ManagerCallLog::clear();
    }
    // Also undoes what the query did after construction: the user services may have been changed
    // by the replay, and the null clock takes away a fixed time set through `at`.
    ~InstalledManagers() {
        uninstallProgression();
        GloryPathManager::reset();
        QuestManager::reset();
        UserServices::restoreDefaults();
        DateUtils::setClock(nullptr);
    }
    // A copy would run the teardown a second time, possibly while the first object's query is
    // still going on.
    InstalledManagers(const InstalledManagers&) = delete;
    InstalledManagers& operator=(const InstalledManagers&) = delete;
};

}  // namespace

void runProgressQuery(const std::vector<std::string>& statusFiles, std::optional<std::int64_t> at,
                      ContentToolResult& result) {
    // Declared before everything else so that it is destroyed last, and so that the clock set next
    // is put back even when reading or replaying throws.
    const InstalledManagers managers;
    if (at)
        DateUtils::setClock([ms = *at] { return ms; });
    // The files are read before the first push is applied, and the pushes keep the order of the
    // files, as later statuses build on earlier ones.
    std::vector<std::pair<std::string, std::string>> pushes;
    for (const auto& file : statusFiles)
        pushes.emplace_back(file, readText(file));
    const auto replay = replayStatusPushes(pushes);
    // One failed push is enough to print no progress at all, as the session would then be a mix of
    // applied and unapplied statuses.
    if (!replay.allApplied) {
        result.err += replay.report;
        result.exitCode = EXIT_PROBLEM;
    } else {
        // The replay puts the user services back at their defaults, which keep the quest list
        // in the session; the managers take over as the start sequence hands it to them.
        installProgression();
        // Must come before printQuests, which reads the list the quest manager holds.
        QuestManager::updateUserQuests();
        printGloryPath(result);
        // Marks the end of the log before the decision is made, so just the calls it causes are
        // printed: with 4 entries before and 6 after, those at index 4 and 5.
        std::size_t from = ManagerCallLog::calls().size();
        const bool seasonEnd = GloryPathManager::checkShowCompleteSeason();
        result.out += std::string("season end: ") + (seasonEnd ? "yes" : "no") + "\n";
        printCalls(from, result);
        // Taken anew, otherwise the season-end calls would be listed again under the login reward.
        from = ManagerCallLog::calls().size();
        const bool login = RewardsManager::checkShowPendingLoginRewardDialog();
        result.out += std::string("login reward: ") + (login ? "yes" : "no") + "\n";
        printCalls(from, result);
        printQuests(result);
    }
}

// Despite their names, both strings go through readText and so say where the JSON is read from;
// they are not the JSON itself.
void runQuestDiff(const std::string& beforeText, const std::string& nowText,
                  ContentToolResult& result) {
    const InstalledManagers managers;
    const auto before = readRecordList<UserQuest>("before", readText(beforeText));
    const auto now = readRecordList<UserQuest>("now", readText(nowText));
    // Starts as an array rather than null, so that two lists without differences print "[]". A
    // list that yields no value is compared as an empty one.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& record : QuestManager::createQuestDiff(before ? *before : QuestManager::Quests{},
                                                            now ? *now : QuestManager::Quests{}))
        out.push_back(toJson(*record));
    result.out += out.dump() + "\n";
}

bool runLevels(const std::string& thresholds, const std::string& progressText,
               ContentToolResult& result) {
    std::vector<int> levels;
    std::size_t start = 0;
    // For "100,250" (size 7) the first end is 3 and the second 7; start then becomes 8 and the
    // loop stops. A trailing comma, as in "100,", brings one more round with an empty piece, which
    // is refused. An empty string skips the loop and leaves no thresholds.
    while (!thresholds.empty() && start <= thresholds.size()) {
        const auto end = std::min(thresholds.find(',', start), thresholds.size());
        int value = 0;
        const char* first = thresholds.data() + start;
        const char* last = thresholds.data() + end;
        const auto r = std::from_chars(first, last, value);
        // The number must fill the whole piece: from_chars skips no blanks and stops at the first
        // foreign character, so " 5" and "1.5" are both refused.
        if (first == last || r.ec != std::errc() || r.ptr != last) {
            result.err += "not a threshold list: " + thresholds + "\n";
            result.exitCode = EXIT_USAGE;
            return false;
        }
        levels.push_back(value);
        start = end + 1;
    }
    float progress = 0;
    const auto r = std::from_chars(progressText.data(), progressText.data() + progressText.size(), progress);
    // from_chars also reads "inf" and "nan" as floats, which the casts to int below could not
    // represent, hence the finite check.
    if (progressText.empty() || r.ec != std::errc() || r.ptr != progressText.data() + progressText.size() ||
        !std::isfinite(progress)) {
        result.err += "not a progress: " + progressText + "\n";
        result.exitCode = EXIT_USAGE;
        return false;
    }
    const ProgressLevelData data(levels, progress);
    // The width of the current section: from 100 to 250 gives 150. The amount within it is cut to
    // a whole number, so 49.9 shows as 49.
    const int max = data.getProgressTo() - data.getProgressFrom();
    const int amount = static_cast<int>(data.getProgressSection());
    // The index counts from zero, hence the 1: index 4 with a maximum level of 5 is maxed, and the
    // bar then shows a fixed name in place of "amount/max".
    const bool maxed = data.currentLevelIndex() + 1 >= data.getMaxLevel();
    const double fill = ProgressBarUI::fillFor(amount, max, maxed);
    char fillText[16];
    std::snprintf(fillText, sizeof fillText, "%.2f", fill);
    result.out += "level: " + std::to_string(data.getLevel()) + "\n";
    result.out += "label: " + std::to_string(data.getLevelTo()) + "\n";
    result.out += "bar: " + (maxed ? std::string("bar_max_level") : std::to_string(amount) + "/" + std::to_string(max)) + "\n";
    result.out += std::string("fill: ") + fillText + "\n";
    return true;
}

}  // namespace qm::tools
