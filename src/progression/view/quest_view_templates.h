#pragma once
// Our templates of the quest screens, registered with the engine by name: the row
// "QuestObjective", the progress entry "QuestProgressEntry", the dialogs "QuestLogin Popup",
// "QuestProgress Popup" and "QuestComplete Popup", and the arena lobby's quest panel
// "QuestsArena Panel" ("Panel/Content" holds its rows, "Panel/Empty" the empty state), and the
// header's "QuestButton" ("Lock", "UnlockVFX", "UnlockExplosionVFX"; its click opens QUEST_LOGIN);
// "QuestArenaUnlocked Popup" has the buttons "Panel/Campaign", "Panel/Go" and "Panel/GloryPath". A row's parts: "Panel/Title",
// "Panel/Description", "Panel/Progress" (fill and "Progress/Text"), "Panel/TimeLeft",
// "Panel/Rewards", "Panel/Reroll", "Panel/Loading" and the effects "Panel/Effects/VfxNew" and
// "Panel/Effects/VfxReRoll". The popup's rows are "Panel/Objectives/Row N" and "Panel/Weekly",
// its come-back panel "Panel/Comeback".
#include <string>
#include <vector>

namespace qm {

inline constexpr const char* kQuestObjectiveTemplate = "QuestObjective";
inline constexpr const char* kQuestProgressEntryTemplate = "QuestProgressEntry";
inline constexpr const char* kQuestLoginPopup = "QuestLogin Popup";
inline constexpr const char* kQuestProgressPopup = "QuestProgress Popup";
inline constexpr const char* kQuestCompletePopup = "QuestComplete Popup";
inline constexpr const char* kQuestsArenaPanel = "QuestsArena Panel";
inline constexpr const char* kQuestButtonTemplate = "QuestButton";
inline constexpr const char* kQuestArenaUnlockedPopup = "QuestArenaUnlocked Popup";
inline constexpr int kQuestPopupObjectiveRows = 3;

void registerQuestViewTemplates();
std::vector<std::string> questViewTemplateNames();

}  // namespace qm
