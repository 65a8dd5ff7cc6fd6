/*
 * Both entry points fill the same widgets, one from the invited friend and the other from the
 * opponent held by ChallengeManager, and end in startSounds, which also registers Escape. The
 * buttons pass their ChallengeManager call to MenuController as an exit action instead of making
 * it directly. Stopping the loop hangs on destruction, so it doesn't depend on which way the popup
 * was closed.
 */
#include "modes/social/view/challenged_controller.h"

#include "core/content/friend_data.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/text.h"
#include "modes/social/challenge_manager.h"
#include "modes/social/social_friends_manager.h"
#include "modes/social/view/player_avatar_ui.h"
#include "modes/social/view/profiles_manager.h"
#include "shell/audio_manager.h"
#include "shell/menu_controller.h"

namespace qm {

void ChallengedController::InitChallenge(const FriendData& invited) {
    if (_textBody)
        _textBody->setText(TextManager::getText("friends_challenge_wait_popup_body",
                                                FormatArgs{invited.getNameTruncated()}));
    if (_avatarPlayer)
        _avatarPlayer->setProfile(*ProfilesManager::getProfileUser());
    if (_avatarOpponent)
        _avatarOpponent->setProfile(*ProfilesManager::getProfileFriend(&invited));
    startSounds();
}

void ChallengedController::InitChallenged() {
    if (_textBody)
        _textBody->setText(TextManager::getText("friends_challenge_receive_popup_body",
                                                FormatArgs{ChallengeManager::getOpponentName()}));
    if (_avatarPlayer)
        _avatarPlayer->setProfile(*ProfilesManager::getProfileUser());
    // A stranger's challenge gives a null sender here; the profile is still requested, so the
    // avatar is filled in that case too.
    const auto sender = SocialFriendsManager::getFriend(ChallengeManager::getOpponentId());
    if (_avatarOpponent)
        _avatarOpponent->setProfile(*ProfilesManager::getProfileFriend(sender.get()));
    startSounds();
}

void ChallengedController::startSounds() {
    // Two separate tasks, so both delays count from this moment: the loop begins at 0.7 seconds,
    // 0.5 after the start sound, not 0.9.
    startTask(playStart());
    startTask(playLoop());
    if (auto* controller = getComponent<MenuController>())
        controller->addKeyListener(engine::KeyCode::Escape,
                                   [this](engine::KeyCode) { onKeyEscape(); });
}

engine::Task ChallengedController::playStart() {
    co_await engine::seconds(START_SOUND_DELAY);
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(kStartSound);
}

engine::Task ChallengedController::playLoop() {
    co_await engine::seconds(LOOP_SOUND_DELAY);
    if (AudioManager* audio = AudioManager::instance())
        audio->startPlayLoopSFXSlowly(kLoopSound, LOOP_FADE_IN);
}

void ChallengedController::onClickAccept() {
    onExit([] { ChallengeManager::acceptChallenge(); });
}

void ChallengedController::onClickCancel() {
    onExit([] { ChallengeManager::declineChallenge(); });
}

// Without a MenuController on this object the action is dropped, and the challenge is neither
// accepted nor declined.
void ChallengedController::onExit(std::function<void()> action) {
    if (auto* controller = getComponent<MenuController>())
        controller->onExit(std::move(action));
}

// Also runs when the popup goes before LOOP_SOUND_DELAY has passed, so the stop may name a loop
// that was never started.
void ChallengedController::onDestroy() {
    if (AudioManager* audio = AudioManager::instance())
        audio->stopLoopSFX(kLoopSound, LOOP_FADE_OUT);
}

}  // namespace qm
