#pragma once
// What card records ask of areas built above them: the user's collection, owned champions,
// glory path seasons, champion levels and the localisation. Each is an interface whose default
// implementation answers as if nothing were known (no owned cards, no seasons, texts as their
// keys); the owning area installs its own at start-up with CardServices::set*. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Card;
class UserCardInfo;
class UserChampion;

// The collection's owned-card lookups (CardsManager). Default: the user owns nothing.
class CardCollectionService {
  public:
    virtual ~CardCollectionService() = default;
    virtual std::shared_ptr<UserCardInfo> getUserCard(std::string_view /*cardId*/) const {
        return nullptr;
    }
    // Total copies of the card the user owns; 0 without an entry.
    virtual int getUserCount(std::string_view /*cardId*/) const { return 0; }
    virtual bool hasObtainedCard(const Card& /*card*/) const { return false; }
};

// The owned champions (ChampionsManager). Default: none.
class ChampionService {
  public:
    virtual ~ChampionService() = default;
    virtual std::shared_ptr<UserChampion> getUserChampion(std::string_view /*championId*/) const {
        return nullptr;
    }
};

// Glory path seasons as the card records ask them (GloryPathManager; the name GloryPathService
// is the glory path requests'). Default: no season is known.
class CardSeasonService {
  public:
    virtual ~CardSeasonService() = default;
    // The `order` of the season with that id; nullopt for an unknown season.
    virtual std::optional<int> seasonOrder(std::string_view /*gloryPathId*/) const {
        return std::nullopt;
    }
    // The `order` of the user's current season.
    virtual std::optional<int> currentSeasonOrder() const { return std::nullopt; }
    // The `order` of the latest season started at server time.
    virtual std::optional<int> serverStartedSeasonOrder() const { return std::nullopt; }
    // Whether the season record of that id (looked up with warnings) has started at local time.
    virtual bool hasSeasonStarted(std::string_view /*gloryPathId*/) const { return true; }
};

// Champion ascension levels (ChampionAscension records). Default: no level is known.
class AscensionService {
  public:
    virtual ~AscensionService() = default;
    // How many blood abilities a champion may use at that level; nullopt without a level record.
    virtual std::optional<int> bloodAbilitiesAtLevel(int /*level*/) const { return std::nullopt; }
};

// The localisation's calls (TextManager, keywords, icon words). Default: a key reads as its
// ContentText, no keyword is found and texts pass unchanged.
class CardTextService {
  public:
    // Style flags of a rendered text, as the text tables define them.
    static constexpr unsigned Replace = 1, Icons = 2, IconsNamesRarity = 8, HighlightBlue = 128,
                              Bold = 256;

    virtual ~CardTextService() = default;
    virtual std::string getText(std::string_view key, const std::vector<std::string>& args,
                                unsigned style) const;
    // The keywords that the rendered text of the key named; empty when none.
    virtual std::vector<std::string> getKeywords(std::string_view /*key*/) const { return {}; }
    // Keeps signed numbers and fractions on one line ("<nobr>-2</nobr>").
    virtual std::string forceNoBreakNegativeNumber(std::string_view text) const {
        return std::string(text);
    }
};

class CardServices {
  public:
    static const CardCollectionService& collection();
    static const ChampionService& champions();
    static const CardSeasonService& gloryPath();
    static const AscensionService& ascension();
    static const CardTextService& text();

    // A null service restores the default.
    static void setCollection(std::shared_ptr<const CardCollectionService> service);
    static void setChampions(std::shared_ptr<const ChampionService> service);
    static void setGloryPath(std::shared_ptr<const CardSeasonService> service);
    static void setAscension(std::shared_ptr<const AscensionService> service);
    static void setText(std::shared_ptr<const CardTextService> service);
    static void restoreDefaults();
};

}  // namespace qm
