#pragma once
// Game keywords ("Vast", "Shield"): the content record, the lookups by internal and translated
// name, and the detector of translated keywords in a text.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct KeywordSorter {
    std::string keyword;
    std::size_t index = 0;
};

class Keyword {
  public:
    std::string keyword;
    std::string descriptionKey;
    std::string keywordKey;
    std::string image;

    std::string keywordTranslated() const;
    std::string description() const;
    std::string descriptionWithIcons() const;

    template <class V>
    void fields(V& v) {
        v("keyword", keyword);
        v("descriptionKey", descriptionKey);
        v("keywordKey", keywordKey);
        v("image", image);
    }

    static void initMap();
    static const Keyword* get(std::string_view keyword);
    static const Keyword* getTranslated(std::string_view keyword);
    static void addKeyword(std::vector<std::string>& source, std::string_view k);
    static void addKeywords(std::vector<std::string>& source,
                            const std::vector<std::string>* keywords);
    // Appends the translated names of the keywords found in `text`, by position.
    static void addKeywords(std::vector<std::string>& list, std::string_view text);
    static std::optional<std::vector<std::string>> getKeywordsTranslated(
        const std::vector<std::string>* keywords);
    static void testKeywordDetector(std::string_view text);

    // The first occurrence of `name` that no letter a to z follows, or none.
    static std::optional<std::size_t> getKeywordIndex(std::string_view text, std::string_view name);
    // Forgets both maps.
    static void resetMaps();
};

}  // namespace qm
