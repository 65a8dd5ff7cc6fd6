#pragma once
// What a simulated battle is played with: the content (a folder or archive installed as the
// record source) and the "game" body a seed makes from it, in the form the server sends.
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace qm {
class StarterDeck;
}

namespace qm::sim {

// Serves the content of a folder or archive to the record lists; clears the catalogue and the
// session store first. Raises std::runtime_error when there is no content at `source`.
void installContent(const std::filesystem::path& source);
// Drops the installed content and everything read from it.
void uninstallContent();
// The installed content's language tables serve the texts (loaded now); screens that show
// the content's texts call it after installContent.
void useContentTexts();

// The user ids of the two sides; side a is the signed-in user.
inline constexpr std::int64_t SIDE_A_USER_ID = 1;
inline constexpr std::int64_t SIDE_B_USER_ID = -2;

// A battle between two of the content's starter decks with two of its relics each, on one of its
// battle configurations, all chosen by the seed. Side a is the challenger; it begins on even
// seeds. The battle id is the seed, so the battle's random source follows it too. Raises
// std::runtime_error when the content has no starter deck or configuration.
nlohmann::json gameBody(std::uint64_t seed);

// A tutorial battle of two given decks without relics on the content's first battle
// configuration: side a (the challenger, `challengerId`) against side b, side b beginning. Raises std::runtime_error
// when a deck names no known champion or the content has no configuration.
nlohmann::json gameBody(const StarterDeck& challenger, std::int64_t challengerId,
                        const StarterDeck& challenged, std::uint64_t battleId);

}  // namespace qm::sim
