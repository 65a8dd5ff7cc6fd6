/*
 * Answers questions about a campaign from three sources: the mission list in the content, the wins
 * in the user's session and the difficulty saved in the preferences. Most progress checks rest on
 * hasWonMission: a mission opens through a win on the one before it, a chapter is judged by its
 * first or last mission, and completion needs every mission. Overloads without a difficulty go
 * through selectedDifficulty, which loads the saved choice on first use.
 */
#include "core/content/campaign.h"

#include <algorithm>

#include "core/content/champion.h"
#include "core/content/json_tools.h"
#include "core/content/meta_services.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/services/format.h"
#include "core/services/user_prefs.h"
#include "core/text/text_manager.h"

namespace qm {

QM_RECORD_DEFINE(Campaign)

std::string DifficultyDefinition::completeDescription() const {
    return TextManager::getText(completeDescriptionKey);
}

// Cards are matched by idString and not by pointer, so another object for the same card also
// counts.
bool DifficultyDefinition::hasCardReward(const Card& card) const {
    if (!reward)
        return false;
    for (const auto& item : reward->getItems<Card>(nullptr))
        if (item && item->idString == card.idString)
            return true;
    return false;
}

std::string Mission::titleTranslate() const {
    return TextManager::getText(titleKey);
}

std::string Mission::description() const {
    return TextManager::getText(descriptionKey);
}

std::shared_ptr<DifficultyDefinition> Mission::getDifficultyDefinition(int difficulty) const {
    for (const auto& definition : definitions)
        if (definition && definition->difficulty == difficulty)
            return definition;
    return nullptr;
}

// Null without an enemy, and also when its card is not a Champion, because the cast then fails.
std::shared_ptr<Champion> Mission::getEnemyChampion() const {
    return enemy ? std::dynamic_pointer_cast<Champion>(enemy->card()) : nullptr;
}

std::string Mission::getCompleteText(int difficulty) const {
    const auto definition = getDifficultyDefinition(difficulty);
    return definition ? definition->completeDescription() : std::string();
}

bool Mission::isTutorialMission() const {
    return std::any_of(definitions.begin(), definitions.end(),
                       [](const auto& d) { return d && d->tutorial; });
}

// Only the presence of an entry for the first mission is tested, not what the entry says. The key
// is the decimal text of the signed 32-bit id: id 7 looks for "7", and id 4294967295 wraps to
// "-1".
bool UserCampaignProgression::isCampaignAvailable(const Campaign& campaign) const {
    const auto first = campaign.getFirstMission();
    return first && missions.count(std::to_string(first->progressId())) != 0;
}

// Lookups.

std::shared_ptr<Campaign> Campaign::getById(std::string_view id) {
    if (auto list = JsonTools::getList<Campaign>(true))
        for (const auto& campaign : *list)
            if (campaign && campaign->idString == id)
                return campaign;
    return nullptr;
}

std::shared_ptr<Campaign> Campaign::getByMissionId(std::uint64_t id) {
    if (auto list = JsonTools::getList<Campaign>(true))
        for (const auto& campaign : *list)
            if (campaign && campaign->getMission(id))
                return campaign;
    return nullptr;
}

std::shared_ptr<Campaign> Campaign::getTutorialCampaign() {
    if (auto list = JsonTools::getList<Campaign>(true))
        for (const auto& campaign : *list)
            if (campaign && campaign->isTutorialCampaign())
                return campaign;
    return nullptr;
}

std::shared_ptr<UserCampaignProgression> Campaign::getUserProgression() {
    return DataStore::session().GetData<UserCampaignProgression>();
}

// Texts and sprites.

std::string Campaign::descriptionNormal() const {
    return TextManager::getText(descriptionNormalKey);
}
std::string Campaign::descriptionHard() const {
    return TextManager::getText(descriptionHardKey);
}
std::string Campaign::descriptionFearless() const {
    return TextManager::getText(descriptionFearlessKey);
}

std::string Campaign::getDescription() {
    switch (selectedDifficulty()) {
        case Difficulty::Fearless:
            return descriptionFearless();
        case Difficulty::Hard:
            return descriptionHard();
        default:
            return descriptionNormal();
    }
}

// Only ASCII capitals are lowered, independent of the locale, and other bytes pass unchanged:
// "Dark Woods 2" becomes "dark_woods_2".
std::string Campaign::getNameReference() const {
    std::string out = name;
    for (char& c : out) {
        if (c == ' ')
            c = '_';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

void Campaign::setSpriteSelectButton(const SpriteSetter& image) const {
    if (image)
        image(name + " Select Button");
}
void Campaign::setSpriteSelectPanel(const SpriteSetter& image) const {
    if (image)
        image(name + " Panel");
}
void Campaign::setSpriteMapLogo(const SpriteSetter& image) const {
    if (image)
        image(getNameLogo());
}
void Campaign::setSpriteChapter(int chapter, const SpriteSetter& image) const {
    if (image)
        image(formatText("{0} chapter{1}", name, chapter));
}

// Missions.

bool Campaign::isTutorialCampaign() const {
    return std::any_of(missions.begin(), missions.end(),
                       [](const auto& m) { return m && m->isTutorialMission(); });
}

Campaign::MissionPtr Campaign::getMission(std::uint64_t id) const {
    for (const auto& mission : missions)
        if (mission && mission->id == id)
            return mission;
    return nullptr;
}

// Compares addresses, not ids, so a copy of a mission gives 0. The null test keeps a null argument
// from matching a null entry.
int Campaign::getMissionIdNumber(const Mission* mission) const {
    for (std::size_t i = 0; i < missions.size(); ++i)
        if (mission && missions[i].get() == mission)
            return static_cast<int>(i) + 1;
    return 0;
}

Campaign::MissionPtr Campaign::getFirstMission() const {
    return missions.empty() ? nullptr : missions.front();
}

Campaign::MissionPtr Campaign::getLastMission() const {
    return missions.empty() ? nullptr : missions.back();
}

// A mission's 1-based position is also the 0-based index of the one after it. In a list of three,
// the second mission has position 2 and gives missions[2]; the third has position 3, past the end,
// and gives null. A mission not found has position 0 and so gives the first mission.
Campaign::MissionPtr Campaign::getNextMission(const Mission* mission) const {
    const int position = getMissionIdNumber(mission);  // 0 for a mission not in the list
    return static_cast<std::size_t>(position) < missions.size()
               ? missions[static_cast<std::size_t>(position)]
               : nullptr;
}

// Position 3 gives missions[1]. Positions 0 and 1 must be kept out, because subtracting 2 would go
// below zero and wrap in the cast.
Campaign::MissionPtr Campaign::getPrevMission(const Mission* mission) const {
    const int position = getMissionIdNumber(mission);
    return position > 1 ? missions[static_cast<std::size_t>(position - 2)] : nullptr;
}

std::vector<Campaign::MissionPtr> Campaign::getChapterMissions(int chapter) const {
    std::vector<MissionPtr> out;
    for (const auto& mission : missions)
        if (mission && mission->chapter == chapter)
            out.push_back(mission);
    return out;
}

// Without progress in the session, nothing counts as won.
bool Campaign::hasWonMission(const Mission& mission, int difficulty) const {
    const auto progression = getUserProgression();
    return progression && progression->hasWon(mission.progressId(), difficulty);
}

bool Campaign::hasWonMission(const Mission& mission) {
    return hasWonMission(mission, static_cast<int>(selectedDifficulty()));
}

// A null entry makes the campaign incomplete, while an empty mission list counts as complete,
// because all_of holds for an empty range.
bool Campaign::isCompleteCampaign(int difficulty) const {
    return std::all_of(missions.begin(), missions.end(),
                       [&](const auto& m) { return m && hasWonMission(*m, difficulty); });
}

bool Campaign::isUnlockedMission(const Mission& mission) {
    return isUnlockedMission(mission, static_cast<int>(selectedDifficulty()));
}

// The first mission in list order is open at every difficulty. Any other needs the mission whose
// id is one lower to be won at this same difficulty: id 12 needs 11, and if the campaign has no
// 11, it stays locked. Id 0 is treated apart because subtracting 1 would wrap to the largest
// unsigned value.
bool Campaign::isUnlockedMission(const Mission& mission, int difficulty) const {
    const auto first = getFirstMission();
    if (first && first->id == mission.id)
        return true;
    const auto previous = mission.id == 0 ? nullptr : getMission(mission.id - 1);
    return previous && hasWonMission(*previous, difficulty);
}

// A chapter without missions is never unlocked; the emptiness test must come first, as front() is
// undefined on an empty vector.
bool Campaign::isUnLockedChapter(int chapter) {
    const auto chapterMissions = getChapterMissions(chapter);
    return !chapterMissions.empty() && isUnlockedMission(*chapterMissions.front());
}

bool Campaign::isCompleteChapter(int chapter) {
    const auto chapterMissions = getChapterMissions(chapter);
    return !chapterMissions.empty() && hasWonMission(*chapterMissions.back());
}

// Picks the mission before the first locked one: in a first chapter with ids 1 to 3 and only 1
// won, 3 is locked and 2 is returned. If the chapter's first mission is locked, it is returned all
// the same. With none locked, the last is returned until it is won, and after that the first.
Campaign::MissionPtr Campaign::getActiveMissionOnChapter(int chapter) {
    const auto chapterMissions = getChapterMissions(chapter);
    if (chapterMissions.empty())
        return nullptr;
    for (std::size_t i = 0; i < chapterMissions.size(); ++i)
        if (!isUnlockedMission(*chapterMissions[i]))
            return chapterMissions[i == 0 ? 0 : i - 1];
    return hasWonMission(*chapterMissions.back()) ? chapterMissions.front()
                                                  : chapterMissions.back();
}

Campaign::MissionPtr Campaign::getLastUnlockedMission() {
    return getLastUnlockedMission(static_cast<int>(selectedDifficulty()));
}

// Gives the first mission not yet won in list order, and the last mission once all are won.
Campaign::MissionPtr Campaign::getLastUnlockedMission(int difficulty) const {
    for (const auto& mission : missions)
        if (mission && !hasWonMission(*mission, difficulty))
            return mission;
    return getLastMission();
}

// Difficulty.

Campaign::Difficulty Campaign::selectedDifficulty() {
    // A separate flag records that the preference was read, since the initial Normal is also a
    // valid saved value. The idString in the key keeps the campaigns' choices apart.
    if (!_loadedSavedSelectedDifficulty) {
        const int stored = UserPrefs::GetInt(std::string(DIFFICULTY_PREFERENCE) + idString,
                                             static_cast<int>(Difficulty::Normal));
        // A stored value outside the difficulties (a damaged preference) reads as Normal.
        _selectedDifficulty =
            enumDefined<Difficulty>(stored) ? static_cast<Difficulty>(stored) : Difficulty::Normal;
        _loadedSavedSelectedDifficulty = true;
    }
    return _selectedDifficulty;
}

void Campaign::setSelectedDifficulty(Difficulty difficulty) {
    // The call to selectedDifficulty must come before the assignment below: it loads the saved
    // value and sets the flag, so a later read does not overwrite the new choice. An unchanged
    // choice is not written again. Fearless, value 3, is stored only when the campaign is complete
    // at 2.
    if (difficulty != selectedDifficulty() &&
        (difficulty == Difficulty::Normal ||
         isCompleteCampaign(static_cast<int>(difficulty) - 1))) {
        UserPrefs::SetInt(std::string(DIFFICULTY_PREFERENCE) + idString,
                          static_cast<int>(difficulty));
        UserPrefs::Save();
    }
    _selectedDifficulty = difficulty;
}

bool Campaign::canSelectDifficulty(Difficulty difficulty) const {
    return difficulty == Difficulty::Normal || isCompleteCampaign(static_cast<int>(difficulty) - 1);
}

// Tried from the highest down, so the first one allowed is the answer.
Campaign::Difficulty Campaign::getLastUnlockedDifficulty() const {
    for (Difficulty d : {Difficulty::Fearless, Difficulty::Hard})
        if (canSelectDifficulty(d))
            return d;
    return Difficulty::Normal;
}

// Selection.

Campaign::MissionPtr Campaign::selectedMission() {
    if (!_selectedMissionByDifficulty)
        return nullptr;
    const auto it = _selectedMissionByDifficulty->find(selectedDifficulty());
    return it == _selectedMissionByDifficulty->end() ? nullptr : it->second;
}

void Campaign::setSelectedMission(MissionPtr mission) {
    if (!_selectedMissionByDifficulty)
        _selectedMissionByDifficulty.emplace();
    (*_selectedMissionByDifficulty)[selectedDifficulty()] = std::move(mission);
}

// This getter changes state: an empty selection is filled with the first mission not yet won and
// remembered. The result is still null for a campaign without missions.
Campaign::MissionPtr Campaign::getCurrentSelectedMission() {
    if (!selectedMission())
        setSelectedMission(getLastUnlockedMission());
    return selectedMission();
}

bool Campaign::iSelectedLastMission() {
    const auto selected = selectedMission();
    return selected && selected == getLastMission();
}

// True only when a mission follows the selected one. The selection itself does not move, and on
// false an earlier newly unlocked mission is left in place.
bool Campaign::onWonSelectedMission() {
    const auto selected = selectedMission();
    if (!selected)
        return false;
    auto next = getNextMission(selected.get());
    if (!next)
        return false;
    _newUnlockedMission = std::move(next);
    return true;
}

void Campaign::setLastPlayedMission(MissionPtr mission, bool isReplaying) {
    if (mission)
        mission->isReplayed = isReplaying;
    _lastPlayedMission = std::move(mission);
}

// The win must already be in the user's progress when this is asked, and it is looked up at the
// selected difficulty. A replay never counts as just completed.
bool Campaign::hasJustCompleted() {
    const auto last = _lastPlayedMission;
    return last && !last->isReplayed && hasWonMission(*last) && last == getLastMission();
}

// Clearing the flag makes the next selectedDifficulty call read the preference again, so a choice
// held only in memory is lost.
void Campaign::reset() {
    clearSelectedMission();
    _newUnlockedMission.reset();
    _lastPlayedMission.reset();
    _loadedSavedSelectedDifficulty = false;
}

// Rewards.

std::shared_ptr<Reward> Campaign::getRewardForMission(const Mission& mission, int difficulty) {
    if (difficulty == -1)
        difficulty = static_cast<int>(selectedDifficulty());
    const auto definition = mission.getDifficultyDefinition(difficulty);
    if (!definition)
        return nullptr;
    return hasWonMission(mission) ? definition->replayReward : definition->reward;
}

// Holds first-win rewards only. Missions without this difficulty or without a reward are left out,
// so an index here need not match the mission list.
std::vector<std::shared_ptr<Reward>> Campaign::getRewards(int difficulty) const {
    std::vector<std::shared_ptr<Reward>> out;
    for (const auto& mission : missions) {
        const auto definition = mission ? mission->getDifficultyDefinition(difficulty) : nullptr;
        if (definition && definition->reward)
            out.push_back(definition->reward);
    }
    return out;
}

std::shared_ptr<Reward> Campaign::getCompletingRewardNoAlternative(Difficulty difficulty) {
    if (difficulty == Difficulty::None)
        difficulty = selectedDifficulty();
    switch (difficulty) {
        case Difficulty::Fearless:
            return rewardFearless;
        case Difficulty::Hard:
            return rewardHard;
        default:
            return rewardNormal;
    }
}

// True when the player already has the cosmetic that the reward carries; a reward without a
// cosmetic is never swapped.
bool Campaign::giveAlternativeReward(const std::shared_ptr<Reward>& reward) {
    if (!reward)
        return false;
    const auto cosmetic = reward->getItem<Cosmetic>(nullptr);
    return cosmetic && MetaServices::cosmetics().hasCosmetic(*cosmetic);
}

std::shared_ptr<Reward> Campaign::getCompletingReward(Difficulty difficulty,
                                                      bool useAlternativeReward) {
    auto reward = getCompletingRewardNoAlternative(difficulty);
    if (useAlternativeReward && giveAlternativeReward(reward))
        return rewardAlternative;
    return reward;
}

bool Campaign::hasToShowCompleteAlternativeReward(Difficulty difficulty) {
    return giveAlternativeReward(getCompletingRewardNoAlternative(difficulty));
}

std::shared_ptr<Reward> Campaign::getCurrentCompleteReward() {
    return _currentCompleteReward ? _currentCompleteReward
                                  : getCompletingReward(Difficulty::None, true);
}

// Fixes the reward for later getCurrentCompleteReward calls. Computed again after the cosmetic was
// granted, the answer would change to the alternative; the stored one stays.
void Campaign::updateCurrentCompleteReward() {
    _currentCompleteReward = getCompletingReward(Difficulty::None, true);
}

QM_RECORD_LIST_DEFINE(Campaign);

}  // namespace qm
