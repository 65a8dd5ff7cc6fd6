#pragma once
// The client's own settings in the preference store, each with its key and default. Writers
// marked "saves" write the store to disk at once; setPlayedIntroVideo waits for the next save.
// Animation speed, effects and emotes are cached after their first read.
#include <string>
#include <string_view>

namespace qm {

class UserPreferences {
  public:
    static int GetAnimationSpeedPreference();
    // Saves; the next read loads the stored value again.
    static void SetAnimationSpeedPreference(int value);
    static int GetVFXEnabledPreference();
    static bool IsVFXEnabled();
    static void SetVFXEnabledPreference(int value);
    static int GetEmotesEnabledPreference();
    static bool IsEmotesEnabled();
    static void SetEmotesEnabledPreference(int value);

    // A stored negative volume reads as 1.
    static float GetMusicVolumePreference();
    static void SetMusicVolumePreference(float value);
    static float GetSFXVolumePreference();
    static void SetSFXVolumePreference(float value);

    static bool getUnCollapsedChapters();
    static void saveUnCollapsedChapters(bool value);
    static int getCampaignSelectedDifficulty(std::string_view campaignId);
    static void selectedCampaignDifficulty(std::string_view campaignId, int difficulty);
    static std::string getSelectedCampaign();
    static void selectedCampaign(std::string_view campaignId);
    static int getAlternativeReward(std::string_view campaignId);
    static void setAlternativeReward(std::string_view campaignId);

    static bool isFirstPlay();
    static void saveIsFirstPlay();
    static bool hasPlayedIntroVideo();
    static void setPlayedIntroVideo(bool flag);
    static void saveJustUnlockedQuests(int value);
    static bool isUnlockedNewsClaim(std::string_view newsId);
    static void saveUnlockedNewsClaim(std::string_view newsId);
    static std::string getNews();
    static void saveNews(std::string_view hash);
    static void savehasAcceptedLegal();

    // Forgets the three cached settings, as a new process would.
    static void resetCaches();
};

}  // namespace qm
