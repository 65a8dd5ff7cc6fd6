/*
 * A Campaign holds its missions in play order, and each Mission holds one definition per
 * difficulty it offers. Methods that depend on the selected difficulty are not const, because the
 * first read may load it from the preferences. The selected, newly unlocked and last played
 * missions are shared pointers into the same objects, compared by address, and live in memory
 * until they are cleared or reset.
 */
#pragma once
// The single-player campaign: campaigns of missions in chapters, each mission playable at up to
// three difficulties. A campaign answers the screens' questions about unlocks, selection and
// rewards; whether a mission is won comes from the user's campaign progress in the session.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/card_reference.h"
#include "core/content/cosmetic.h"
#include "core/content/item.h"
#include "core/content/rarity.h"
#include "core/content/user_progress.h"
#include "core/user/reward.h"

namespace qm {

// A forward declaration is enough here, as only a shared_ptr to it is named; the cast in
// campaign.cpp needs the full type.
class Champion;

// The settings and rewards of one mission at one difficulty. Campaign finds it by its difficulty
// value through Mission::getDifficultyDefinition.
class DifficultyDefinition {
public:
    std::shared_ptr<Reward> reward;        // the first win at this difficulty
    std::shared_ptr<Reward> replayReward;  // a later win
    int difficulty = 0;                    // a Campaign::Difficulty value
    // One definition with this set makes its mission, and through it the whole campaign, count as
    // tutorial.
    bool tutorial = false;
    std::string completeDescriptionKey;
    int championStrength = 0;
    int championHealth = 0;
    int cardLevel = 0;
    int championLevel = 0;
    std::vector<std::shared_ptr<CardReference>> cards;
    std::optional<Monetization> monetization;

    std::string completeDescription() const;
    // Whether one of the reward's card items is `card` (by id).
    bool hasCardReward(const Card& card) const;

    // The strings are the key names of the record, so changing one changes which data it matches,
    // while a member can be renamed freely.
    template <class V>
    void fields(V& v) {
        v("reward", reward);
        v("replayReward", replayReward);
        v("difficulty", difficulty);
        v("tutorial", tutorial);
        v("completeDescriptionKey", completeDescriptionKey);
        v("championStrength", championStrength);
        v("championHealth", championHealth);
        v("cardLevel", cardLevel);
        v("championLevel", championLevel);
        v("cards", cards);
        v("monetization", monetization);
    }
};

// One battle of a campaign. Missions are shared, so a change made through one pointer, such as to
// isReplayed, is seen by all holders.
class Mission {
public:
    // Ids must run without gaps in play order: a mission other than the first opens through a win
    // on the mission with id - 1.
    std::uint64_t id = 0;
    std::string thumbnail;
    std::string image;
    std::string sound;
    std::string background;
    bool godBattle = false;
    bool bossBattle = false;
    bool trackBattle = false;
    // Missions of a chapter are gathered by this number in list order, so their order in the list
    // decides which is the chapter's first and last.
    int chapter = 0;
    PointCoordinate iconPosition;
    std::shared_ptr<CardReference> enemy;
    // Searched by value, not indexed by difficulty, so the order is free and a difficulty may be
    // absent; of duplicates the first counts.
    std::vector<std::shared_ptr<DifficultyDefinition>> definitions;
    std::string title;
    std::string titleKey;
    std::string descriptionKey;
    // Written by Campaign::setLastPlayedMission and read by hasJustCompleted.
    bool isReplayed = false;  // run time: played again after being won

    std::string titleTranslate() const;
    std::string description() const;
    std::shared_ptr<DifficultyDefinition> getDifficultyDefinition(int difficulty) const;
    bool isBoss() const { return bossBattle || godBattle; }
    std::shared_ptr<Champion> getEnemyChampion() const;
    std::string getCompleteText(int difficulty) const;
    bool isTutorialMission() const;
    // The id as the progress record keys it: a signed 32-bit number.
    int progressId() const { return static_cast<int>(static_cast<std::uint32_t>(id)); }

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("thumbnail", thumbnail);
        v("image", image);
        v("sound", sound);
        v("background", background);
        v("godBattle", godBattle);
        v("bossBattle", bossBattle);
        v("trackBattle", trackBattle);
        v("chapter", chapter);
        v("iconPosition", iconPosition);
        v("enemy", enemy);
        v("definitions", definitions);
        v("title", title);
        v("titleKey", titleKey);
        v("descriptionKey", descriptionKey);
        v("isReplayed", isReplayed);
    }
};

// Content data and the player's current choices sit in the same object, so whoever holds this
// campaign shares its selection.
class Campaign : public Item {
    QM_RECORD(Campaign)
public:
    // The order matters: value - 1 is taken as the difficulty that must be complete first, so Hard
    // (2) asks about Normal (1). The numbers are also saved in the preferences, and renumbering
    // would change what a saved choice means. None asks the completing-reward methods to use the
    // selected difficulty.
    QM_NESTED_ENUM(Difficulty, None = 0, Normal = 1, Hard = 2, Fearless = 3)
    static constexpr Difficulty MAX_DIFFICULTY = Difficulty::Fearless;
    static constexpr std::string_view BUY_TYPE = "CAMPAIGN";
    static constexpr std::string_view DIFFICULTY_PREFERENCE = "CampaignDifficulty_";

    using MissionPtr = std::shared_ptr<Mission>;
    // Receives the name of the sprite to show; the asset manager's loader behind it.
    using SpriteSetter = std::function<void(const std::string& spriteName)>;

    std::shared_ptr<Reward> reward;
    std::string audio;
    std::string descriptionNormalKey;
    std::string descriptionHardKey;
    std::string descriptionFearlessKey;
    std::shared_ptr<Reward> rewardNormal;
    std::shared_ptr<Reward> rewardHard;
    std::shared_ptr<Reward> rewardFearless;
    // One alternative serves all difficulties; it replaces the completing reward whose cosmetic
    // the player already has.
    std::shared_ptr<Reward> rewardAlternative;
    std::vector<MissionPtr> missions;
    std::shared_ptr<CosmeticReference> cardBack;

    // Content lookups.
    static std::shared_ptr<Campaign> getById(std::string_view id);
    static std::shared_ptr<Campaign> getByMissionId(std::uint64_t id);
    static std::shared_ptr<Campaign> getTutorialCampaign();
    static std::shared_ptr<UserCampaignProgression> getUserProgression();

    int MaxOwn() const override { return 1; }

    std::string descriptionNormal() const;
    std::string descriptionHard() const;
    std::string descriptionFearless() const;
    std::string getDescription();
    std::string getNameLogo() const { return name + " mapLogo"; }
    std::string getNameReference() const;
    void setSpriteSelectButton(const SpriteSetter& image) const;
    void setSpriteSelectPanel(const SpriteSetter& image) const;
    void setSpriteMapLogo(const SpriteSetter& image) const;
    void setSpriteChapter(int chapter, const SpriteSetter& image) const;

    bool isTutorialCampaign() const;
    MissionPtr getMission(std::uint64_t id) const;
    // 1-based position; 0 when the mission is not in the campaign.
    int getMissionIdNumber(const Mission* mission) const;
    MissionPtr getFirstMission() const;
    MissionPtr getLastMission() const;
    MissionPtr getNextMission(const Mission* mission) const;
    MissionPtr getPrevMission(const Mission* mission) const;
    std::vector<MissionPtr> getChapterMissions(int chapter) const;

    bool hasWonMission(const Mission& mission, int difficulty) const;
    bool hasWonMission(const Mission& mission);
    bool isCompleteCampaign(int difficulty) const;
    bool isUnlockedMission(const Mission& mission);
    bool isUnLockedChapter(int chapter);
    bool isCompleteChapter(int chapter);
    MissionPtr getActiveMissionOnChapter(int chapter);
    MissionPtr getLastUnlockedMission();

    // The selected difficulty: read from the preference on the first use (and after reset).
    Difficulty selectedDifficulty();
    // Kept in memory; stored only when allowed (Normal, or the one below is complete).
    void setSelectedDifficulty(Difficulty difficulty);
    Difficulty getSelectedDifficulty() { return selectedDifficulty(); }
    int getSelectedDifficultyPos() { return static_cast<int>(selectedDifficulty()); }
    bool canSelectDifficulty(Difficulty difficulty) const;
    Difficulty getLastUnlockedDifficulty() const;

    // Null when nothing is selected at the current difficulty; unlike getCurrentSelectedMission,
    // it does not choose one.
    MissionPtr selectedMission();
    void setSelectedMission(MissionPtr mission);
    // Empties the selection of the current difficulty only; clearSelectedMission drops those of
    // every difficulty.
    void clearCurrentSelectedMission() { setSelectedMission(nullptr); }
    void clearSelectedMission() { _selectedMissionByDifficulty.reset(); }
    MissionPtr getCurrentSelectedMission();
    bool iSelectedLastMission();
    bool onWonSelectedMission();
    // Set by onWonSelectedMission and kept until it is cleared, replaced or reset.
    MissionPtr getNewUnlockedMission() const { return _newUnlockedMission; }
    void clearNewUnlockedMission() { _newUnlockedMission.reset(); }
    void setLastPlayedMission(MissionPtr mission, bool isReplaying);
    MissionPtr getLastPlayedMission() const { return _lastPlayedMission; }
    bool hasJustCompleted();
    void reset();

    // `difficulty` -1 is the selected difficulty.
    std::shared_ptr<Reward> getRewardForMission(const Mission& mission, int difficulty);
    std::vector<std::shared_ptr<Reward>> getRewards(int difficulty) const;
    std::shared_ptr<Reward> getCompletingRewardNoAlternative(Difficulty difficulty);
    static bool giveAlternativeReward(const std::shared_ptr<Reward>& reward);
    std::shared_ptr<Reward> getCompletingReward(Difficulty difficulty, bool useAlternativeReward);
    bool hasToShowCompleteAlternativeReward(Difficulty difficulty);
    std::shared_ptr<Reward> getCurrentCompleteReward();
    void updateCurrentCompleteReward();

    template <class V>
    void fields(V& v) {
        v("reward", reward);
        v("audio", audio);
        v("descriptionNormalKey", descriptionNormalKey);
        v("descriptionHardKey", descriptionHardKey);
        v("descriptionFearlessKey", descriptionFearlessKey);
        v("rewardNormal", rewardNormal);
        v("rewardHard", rewardHard);
        v("rewardFearless", rewardFearless);
        v("rewardAlternative", rewardAlternative);
        v("missions", missions);
        v("cardBack", cardBack);
        Item::fields(v);
    }

private:
    // Meaningful only once the flag below is true, so read it through selectedDifficulty.
    Difficulty _selectedDifficulty = Difficulty::Normal;
    bool _loadedSavedSelectedDifficulty = false;
    // Each difficulty remembers its own mission, so switching there and back restores the earlier
    // choice.
    std::optional<std::map<Difficulty, MissionPtr>> _selectedMissionByDifficulty;
    MissionPtr _newUnlockedMission;
    MissionPtr _lastPlayedMission;
    // Null until updateCurrentCompleteReward stores a reward; while null, getCurrentCompleteReward
    // works the reward out on each call.
    std::shared_ptr<Reward> _currentCompleteReward;
};

}  // namespace qm
