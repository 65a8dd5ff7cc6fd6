/*
 * Picks the look of a rank frame from a champion's points or from a rank. Points are first
 * resolved to a rank, and both ways end in the setFrame overload that takes one. There the frame
 * type decides between colouring the image and loading a sprite, while a selection effect kept
 * from init is tinted in either case.
 */
#include "ui/rank_frame_ui.h"

#include "core/content/mode_records.h"
#include "core/services/logger.h"
#include "core/services/utf8.h"
#include "core/user/user_champion.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "ui/anim_fade_ui.h"
#include "ui/multi_particle_effect.h"
#include "ui/ui_hooks.h"

namespace qm {

void RankFrameUI::init(const UserChampion* champion, MultiParticleEffect* selectEffect) {
    if (!champion) {
        gameObject().setActive(false);
        return;
    }
    // Stored before setFrame, which reads it to tint the effect.
    selectVFX = selectEffect;
    setFrame(champion->rankPoints);
}

void RankFrameUI::setFrame(int points) {
    points_ = points;
    const auto rank = ArenaRank::getChampionRank(points);
    setFrame(rank.get(), false);
}

std::optional<engine::Color> RankFrameUI::getColor(const ArenaRank& rank) const {
    // Orders count from 1: order 1 reads colors[0], and order 0 gives -1 and is refused.
    const int index = rank.order - 1;
    if (index < 0 || index >= static_cast<int>(colors.size())) {
        Logger::warn(*this, "no frame colour for rank order {0}", rank.order);
        return std::nullopt;
    }
    return colors[static_cast<std::size_t>(index)];
}

std::string RankFrameUI::spriteName(const ArenaRank& rank) const {
    if (_type == type::Small)
        return {};
    // A Big frame for a rank named "Gold" gives "arena_frame_gold". The brackets matter, as +
    // binds tighter than the conditional.
    return (_type == type::Big ? BIG_PREFIX : BATTLE_PREFIX) + utf8::toLower(rank.name);
}

// Falls back to an image on this component's own object, and may still return null.
engine::Image* RankFrameUI::frameImage() {
    if (engine::Image* own = image.get())
        return own;
    return getComponent<engine::Image>();
}

void RankFrameUI::setFrame(const ArenaRank* rank, bool fadeIn) {
    if (!rank) {
        Logger::warn(*this, "rank is null");
        return;
    }
    // Only a Small frame and a selection effect take the colour: a frame of art needs none.
    MultiParticleEffect* effect = selectVFX.get();
    // Other frames skip the lookup, so a missing colour logs no warning where no colour is needed.
    const auto colour =
        effect || _type == type::Small ? getColor(*rank) : std::optional<engine::Color>();
    if (effect && colour)
        effect->tint(*colour);
    engine::Image* target = frameImage();
    if (!target)
        return;
    if (_type == type::Small) {
        if (colour)
            target->setColor(*colour);
        return;
    }
    UiHooks::current().setSprite(spriteName(*rank), target, {}, true);
    if (fadeIn) {
        // Reuses a fade component already on the image's object, so repeated fades don't pile up
        // components.
        auto* fade = target->gameObject().getOrAddComponent<AnimFadeInUI>();
        fade->time = kFadeSeconds;
        fade->startFadeIn();
    }
}

}  // namespace qm
