/*
 * Resolves a tip's text key through TextManager at each call, with or without icon handling; an
 * empty or unknown key gives an empty string instead of reaching getText.
 */
#include "tutorial/game_tip.h"

#include "core/text/text_manager.h"
#include "core/content/record_json.h"

namespace qm {

std::string GameTip::description() const {
    if (descriptionKey.empty() || !TextManager::hasText(descriptionKey))
        return {};
    return TextManager::getText(descriptionKey);
}

std::string GameTip::descriptionWithIcons() const {
    if (descriptionKey.empty() || !TextManager::hasText(descriptionKey))
        return {};
    return TextManager::getText(descriptionKey, StyleText::Icons);
}

QM_RECORD_LIST_DEFINE(GameTip);

}  // namespace qm
