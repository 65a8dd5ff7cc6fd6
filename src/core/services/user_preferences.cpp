/*
 * Reads and writes named settings through UserPrefs, which turns each key into its stored form.
 * Three of them pass through an in-memory int in which -1 means "not read yet"; the others go to
 * the store on each call. Yes/no settings are stored as the ints 1 and 0, and a missing key gives
 * the default written at its getter.
 */
#include "core/services/user_preferences.h"

#include "core/services/user_prefs.h"

namespace qm {
namespace {

int animationSpeed = -1;
int vfxEnabled = -1;
int emotesEnabled = -1;

// The default is cached like a stored value: with nothing stored, the first read of the animation
// speed puts 1 in the cache, and a later change made directly in the store goes unseen until the
// cache is cleared. A stored -1 equals the marker, so it is read from the store again on each
// call.
int cached(int& cache, std::string_view key, int defaultValue) {
    if (cache == -1)
        cache = UserPrefs::GetInt(key, defaultValue);
    return cache;
}

void saveInt(std::string_view key, int value) {
    UserPrefs::SetInt(key, value);
    UserPrefs::Save();
}

float volume(std::string_view key, float defaultValue) {
    const float v = UserPrefs::GetFloat(key, defaultValue);
    // Only values below zero are replaced, so a volume of 0 stays silent. The replacement ignores
    // the default: music with nothing stored reads 0.5, but with -0.25 stored it reads 1.
    return v < 0 ? 1.0f : v;
}

// Joins a prefix and an id into one key per item: "CampaignDifficulty_" and "c7" give
// "CampaignDifficulty_c7", to which UserPrefs then adds its suffix.
std::string keyFor(std::string_view prefix, std::string_view id) {
    return std::string(prefix).append(id);
}

}  // namespace

int UserPreferences::GetAnimationSpeedPreference() {
    return cached(animationSpeed, "AnimationSpeed", 1);
}
void UserPreferences::SetAnimationSpeedPreference(int value) {
    saveInt("AnimationSpeed", value);
    animationSpeed = -1;
}

int UserPreferences::GetVFXEnabledPreference() {
    return cached(vfxEnabled, "VFXEnabled", 1);
}
bool UserPreferences::IsVFXEnabled() {
    // Only 1 counts as enabled; another number, such as 2, reads as off.
    return GetVFXEnabledPreference() == 1;
}
void UserPreferences::SetVFXEnabledPreference(int value) {
    saveInt("VFXEnabled", value);
    // The cache takes the new value directly, so the next read needs no store access.
    vfxEnabled = value;
}

int UserPreferences::GetEmotesEnabledPreference() {
    return cached(emotesEnabled, "EmotesEnabled", 1);
}
bool UserPreferences::IsEmotesEnabled() {
    return GetEmotesEnabledPreference() == 1;
}
void UserPreferences::SetEmotesEnabledPreference(int value) {
    saveInt("EmotesEnabled", value);
    emotesEnabled = value;
}

float UserPreferences::GetMusicVolumePreference() {
    return volume("MusicVolumeV3", 0.5f);
}
void UserPreferences::SetMusicVolumePreference(float value) {
    UserPrefs::SetFloat("MusicVolumeV3", value);
    UserPrefs::Save();
}
float UserPreferences::GetSFXVolumePreference() {
    return volume("SFXVolumeV3", 1.0f);
}
void UserPreferences::SetSFXVolumePreference(float value) {
    UserPrefs::SetFloat("SFXVolumeV3", value);
    UserPrefs::Save();
}

bool UserPreferences::getUnCollapsedChapters() {
    // A stored 1 makes this true although the key says "Collapsed", so code that reads the key
    // directly must keep that sense.
    return UserPrefs::GetInt("CollapsedChapters", 0) == 1;
}
void UserPreferences::saveUnCollapsedChapters(bool value) {
    saveInt("CollapsedChapters", value ? 1 : 0);
}

int UserPreferences::getCampaignSelectedDifficulty(std::string_view campaignId) {
    return UserPrefs::GetInt(keyFor("CampaignDifficulty_", campaignId), 1);
}
void UserPreferences::selectedCampaignDifficulty(std::string_view campaignId, int difficulty) {
    saveInt(keyFor("CampaignDifficulty_", campaignId), difficulty);
}
std::string UserPreferences::getSelectedCampaign() {
    return UserPrefs::GetString("CampaignSelected", "");
}
void UserPreferences::selectedCampaign(std::string_view campaignId) {
    UserPrefs::SetString("CampaignSelected", campaignId);
    UserPrefs::Save();
}
int UserPreferences::getAlternativeReward(std::string_view campaignId) {
    return UserPrefs::GetInt(keyFor("CampaignAlternativeReward_", campaignId), 0);
}
void UserPreferences::setAlternativeReward(std::string_view campaignId) {
    saveInt(keyFor("CampaignAlternativeReward_", campaignId), 1);
}

bool UserPreferences::isFirstPlay() {
    // The stored flag has the opposite sense: 1 means already played, so a missing key reads as a
    // first play.
    return UserPrefs::GetInt("isFirstPlay", 0) == 0;
}
void UserPreferences::saveIsFirstPlay() {
    saveInt("isFirstPlay", 1);
}
bool UserPreferences::hasPlayedIntroVideo() {
    return UserPrefs::GetInt("playedIntroVideo", 0) == 1;
}
void UserPreferences::setPlayedIntroVideo(bool flag) {
    UserPrefs::SetInt("playedIntroVideo", flag ? 1 : 0);
}
void UserPreferences::saveJustUnlockedQuests(int value) {
    saveInt("justUnlockedQuests", value);
}
bool UserPreferences::isUnlockedNewsClaim(std::string_view newsId) {
    return UserPrefs::GetInt(keyFor("newsClaimUnlock_", newsId), 0) == 1;
}
void UserPreferences::saveUnlockedNewsClaim(std::string_view newsId) {
    saveInt(keyFor("newsClaimUnlock_", newsId), 1);
}
std::string UserPreferences::getNews() {
    return UserPrefs::GetString("newsView", "");
}
void UserPreferences::saveNews(std::string_view hash) {
    UserPrefs::SetString("newsView", hash);
    UserPrefs::Save();
}
void UserPreferences::savehasAcceptedLegal() {
    saveInt("acceptedLegal", 1);
}

void UserPreferences::resetCaches() {
    // Needed after the store or the key suffix changes; until then the three getters keep
    // answering with the values read before.
    animationSpeed = vfxEnabled = emotesEnabled = -1;
}

}  // namespace qm
