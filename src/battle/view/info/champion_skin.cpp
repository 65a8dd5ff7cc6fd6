/*
 * Finds the cosmetic behind a side's skin id, giving null without a battle or a side, or when the
 * item found is not of the cosmetic type.
 */
#include "battle/view/info/champion_skin.h"

#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/cosmetic.h"
#include "core/user/user_services.h"

namespace qm {

std::shared_ptr<Cosmetic> championSkin(const GameInstance* gameInstance, bool isPlayer) {
    const GameUser* side = gameInstance ? gameInstance->GetGameUser(isPlayer) : nullptr;
    return side ? std::dynamic_pointer_cast<Cosmetic>(
                      UserServices::items().getCosmetic(side->skinId))
                : nullptr;
}

}  // namespace qm
