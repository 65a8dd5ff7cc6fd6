/*
 * Chooses what the reward popup presents, starts the matching animation and holds the popup open
 * until that has finished. The animator answers through receiveMessage, first to reveal the
 * content and then to allow closing; without a usable animation present() makes both calls itself.
 * Clicks count only after that, and closing is guarded so it starts once. The next step of the
 * battle result is released from onDestroy.
 */
#include "progression/view/ranks/ascension_reward_animation.h"

#include "core/content/champion.h"
#include "core/content/equipment.h"
#include "core/content/item.h"
#include "core/content/json_cards_manager.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/user/reward.h"
#include "core/user/user_champion.h"
#include "core/user/user_services.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progression/view/dialog_exit.h"
#include "progression/view/rewards_loader_ui.h"
#include "battle/flow/view/battle_effects_view.h"
#include "shell/audio_manager.h"
#include "ui/card_factory.h"
#include "ui/card_info_refs.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

void say(engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get())
        t->setText(value);
}

// The total number of equipment slots open at a level, not those added by it; a level without a
// row counts as 0.
int slotsAt(int level) {
    const auto row = ChampionAscension::getChampionAscension(level);
    return row ? row->equipments : 0;
}

}  // namespace

void AscensionRewardAnimation::showAscensionReward(std::shared_ptr<Reward> reward,
                                                   std::shared_ptr<UserChampion> now,
                                                   std::shared_ptr<UserChampion> before) {
    say(signTitle, TextManager::getText("ascension_congratulation_title"));
    _reward = std::move(reward);
    userChampion = std::move(now);
    _previousUserChampion = std::move(before);
    // Read only after both records are stored, because getAbilityUnlocked works on the members.
    const int unlocked = getAbilityUnlocked();
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(SOUND_REWARD, SFXCategory::UI_GAME);
    // The slot count is turned into a list index: a second slot gives 2 and shows equipments[1].
    if (unlocked != 0)
        setupAbilityReward(unlocked - 1);
    else if (_reward && userChampion)
        setReward(_reward, *userChampion);
    else
        close();
}

// Returns the new slot total when it differs from the old one, else 0. Going from 1 slot to 2
// returns 2, and from 1 to 3 returns 3, so only the last slot is presented. Without a previous
// record the old total is 0.
int AscensionRewardAnimation::getAbilityUnlocked() const {
    if (!userChampion)
        return 0;
    const int now = slotsAt(userChampion->level);
    const int before = _previousUserChampion ? slotsAt(_previousUserChampion->level) : 0;
    return now != before ? now : 0;
}

void AscensionRewardAnimation::setupAbilityReward(int index) {
    const auto champion = userChampion ? userChampion->champion() : nullptr;
    std::shared_ptr<Equipment> equipment;
    // An index out of range or an empty slot leaves equipment null; the texts then stay as they
    // are.
    if (champion && index >= 0 && index < static_cast<int>(champion->equipments.size()))
        if (const auto& slot = champion->equipments[static_cast<std::size_t>(index)])
            equipment = slot->refEquipment();
    if (equipment) {
        // The card's art by its image name; opaque, since no presentation colours it in later.
        if (engine::Image* icon = abilityIcon.get())
            UiHooks::current().setSprite(equipment->image().value_or(""), icon, {}, true);
        say(signSubtitle, TextManager::getText("new_blood_ability"));
        // Replaces the congratulation title that showAscensionReward set first.
        say(signTitle, equipment->nameTranslated());
        say(abilityDescription, equipment->abilityDescriptionLong());
    }
    // Runs even without equipment, since the popup can be clicked away only after a presentation
    // has finished.
    present("ability");
}

void AscensionRewardAnimation::setReward(std::shared_ptr<Reward> reward,
                                         const UserChampion& champion) {
    // Kept in a local so the definition outlives the raw pointer handed to the loader for the
    // call.
    const auto definition = champion.champion();
    if (RewardsLoaderUI* list = _rewardLoader.get())
        list->setReward(std::move(reward), true, definition.get());
    say(signTitle, TextManager::getText("ascension_congratulation_title"));
    say(signSubtitle, TextManager::getText("ascension_congratulation_subtitle"));
    present("reward");
}

void AscensionRewardAnimation::setupCardReward(Reward& reward) {
    say(signSubtitle, "New Spell");
    const auto item = reward.getItemOfType<Item>(ItemType::Card, nullptr);
    const auto card = item ? JsonCardsManager::getCard(item->idString) : nullptr;
    CardFactory* factory = CardFactory::instance();
    engine::GameObject* parent = rewardContent.get();
    // The card view is built only if the user's collection holds the card; otherwise cardObject
    // stays unset and showCardReward has nothing to reveal.
    if (card && factory && parent && UserServices::collection().getUserCard(card->idString)) {
        if (CardInfoRefs* view = factory->instantiateCarBookNormal(card, parent, true)) {
            // Hidden until the animation asks for the content.
            view->gameObject().setActive(false);
            cardObject = &view->gameObject();
        }
    }
    present("card");
}

// Tries a trigger parameter first, then a state of the same name on layer 0. If neither starts,
// both animation callbacks run at once; without them finishAnim would stay false and onClick could
// never close the popup.
void AscensionRewardAnimation::present(const char* trigger) {
    trigger_ = trigger;
    auto* animator = getComponent<engine::anim::Animator>();
    if (animator && animator->hasParameter(trigger)) {
        animator->setTrigger(trigger);
        return;
    }
    if (animator && animator->hasState(0, trigger) && animator->play(trigger))
        return;
    animatorReadyToShowContent();
    animatorFinished();
}

void AscensionRewardAnimation::showAbilityReward() {
    if (engine::Image* icon = abilityIcon.get())
        icon->gameObject().setActive(true);
}

void AscensionRewardAnimation::showCardReward() {
    engine::GameObject* card = cardObject.get();
    engine::GameObject* glow = cardGlow.get();
    if (!card || !glow)
        return;
    card->setActive(true);
    // The world position is copied from the glow first, and the shift is then added in the card's
    // own parent space: a local x of 10 becomes 13. The other order would lose the shift.
    card->transform().setPosition(glow->transform().position());
    const engine::Vector3 local = card->transform().localPosition();
    card->transform().setLocalPosition({local.x + kCardShift, local.y, local.z});
}

// The two checks are independent, so an ability popup that also carries a reward goes through
// both. showCardReward returns early when no card was built.
void AscensionRewardAnimation::animatorReadyToShowContent() {
    if (getAbilityUnlocked() != 0)
        showAbilityReward();
    if (_reward)
        showCardReward();
}

// Opens the gate that onClick checks; clicks before this are ignored.
void AscensionRewardAnimation::animatorFinished() {
    finishAnim = true;
    if (AudioManager* audio = AudioManager::instance())
        audio->startPlayLoopSFXSlowly(SHIMMER_LOOP, kShimmerFadeIn);
}

void AscensionRewardAnimation::onClick() {
    if (finishAnim)
        close();
}

void AscensionRewardAnimation::close() {
    // Repeated clicks while the exit plays must not start it again.
    if (closing_)
        return;
    closing_ = true;
    exitDialog(*this);
}

// Posting here and not in close() means the battle result moves on however the popup is destroyed,
// including when it had nothing to show.
void AscensionRewardAnimation::onDestroy() {
    NotificationManager::post(NotificationManager::NEXT_BATTLE_RESULT_STEP);
    if (AudioManager* audio = AudioManager::instance()) {
        audio->PlaySFXClip(SOUND_CLOSE, SFXCategory::UI_GAME);
        audio->stopLoopSFX(SHIMMER_LOOP, kShimmerFadeOut);
    }
}

// The strings must match the event names sent by the animation. Any other message returns false to
// mark it as not handled here.
bool AscensionRewardAnimation::receiveMessage(std::string_view message,
                                              const engine::anim::MessageArg&) {
    if (message == "animatorReadyToShowContent")
        animatorReadyToShowContent();
    else if (message == "animatorFinished")
        animatorFinished();
    else
        return false;
    return true;
}

}  // namespace qm
