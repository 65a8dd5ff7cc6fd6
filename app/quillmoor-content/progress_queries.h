#pragma once
// The content tool's progression queries, run through the progression managers on the content
// in force:
//   progress: the status files' pushes applied, then the current glory path (level, maximum,
//     every step's two tracks with their states and reward ids, the claimable steps, the active
//     bonus step and its merged reward), the season-end and login-reward decisions (the views
//     they would open as "open: T") and the quests (type, flags, next quest time, reroll, unlock);
//   questdiff: the quest progress between two JSON lists of user quests, as JSON;
//   levels: a level bar's figures for thresholds and a progress.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content_tool.h"

namespace qm::tools {

// `at` (UTC milliseconds) fixes the clock; without it the real clock runs.
void runProgressQuery(const std::vector<std::string>& statusFiles, std::optional<std::int64_t> at,
                      ContentToolResult& result);
void runQuestDiff(const std::string& beforeText, const std::string& nowText,
                  ContentToolResult& result);
// `thresholds` is "T1,T2,..."; false (with the reason in result.err) when it does not read.
bool runLevels(const std::string& thresholds, const std::string& progress,
               ContentToolResult& result);

}  // namespace qm::tools
