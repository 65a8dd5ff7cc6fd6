/*
 * Finds emotes in the content list and gets their words by extending textKey and asking
 * TextManager; a key can also be recognised by its prefix alone, without reading the list.
 */
#include "core/text/emote.h"

#include "core/content/json_tools.h"
#include "core/content/record_json.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "core/text/unicode_text.h"

namespace qm {

QM_RECORD_DEFINE(Emote)

std::shared_ptr<Emote> Emote::find(std::string_view key) {
    // Matching is case-sensitive and the first record with the key wins. An unreadable list is
    // logged and ends in null, just like an unknown key.
    try {
        if (const auto list = JsonTools::getList<Emote>())
            for (const auto& e : *list)
                if (e && e->key == key)
                    return e;
    } catch (const std::exception& e) {
        Logger::error("Emote", "The emote list could not be read", e);
    }
    return nullptr;
}

bool Emote::isEmoteKey(const std::string* text) {
    return text != nullptr && isEmoteKey(std::string_view(*text));
}

bool Emote::isEmoteKey(std::string_view text) {
    // This length check keeps text[i] in range in the loop below.
    if (text.size() < EMOTES_PREFIX.size())
        return false;
    for (std::size_t i = 0; i < EMOTES_PREFIX.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        if (c != EMOTES_PREFIX[i])
            return false;
    }
    return true;
}

std::string Emote::getBubbleText() const {
    return TextManager::getText(textKey + "_bubble");
}

std::string Emote::getDisplayText(const std::string* championName) const {
    if (championName != nullptr) {
        // With textKey "emotes_hello" and champion "Dark Lord" the key is "emotes_hello_dark
        // lord": lower-cased, the space kept.
        const std::string championKey = textKey + "_" + text::toLower(*championName);
        std::string text = TextManager::getText(championKey);
        if (!text.empty())
            return text;
        Logger::warn(*this, "Could not find text for key {0}, complete champion key = {1}", key,
                     championKey);
    }
    return TextManager::getText(textKey);
}

QM_RECORD_LIST_DEFINE(Emote);

}  // namespace qm
