#pragma once
// One offer of the market: a reward bundle sold for a price, shown in a section in an order,
// possibly only between two dates.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/json_experiment.h"
#include "core/content/monetization.h"
#include "core/services/format.h"
#include "core/user/reward.h"

namespace qm {

class MonetizationPack : public JsonExperiment {
    QM_RECORD(MonetizationPack)
public:
    static constexpr std::string_view BUY_TYPE = "MONETIZATION_PACK";
    QM_NESTED_ENUM(Section, MarketCurrency = 0, MarketOffer = 1, MarketPack = 2, MarketChampion = 3, Tutorial = 4)

    int bonus = 0;
    std::string descriptionKey;
    std::vector<std::string> descriptionParam;
    std::vector<std::string> descriptionLongParam;
    std::string descriptionLongKey;
    std::string nameKey;
    std::string icon;
    std::optional<Monetization> monetization;
    int order = 0;
    std::string platform;
    bool ftuePack = false;
    bool disable = false;
    int maxPurchases = 0;
    int duration = 0;
    std::int64_t startDate = 0;  // 0: no start limit
    std::int64_t endDate = 0;    // 0: no end date
    std::shared_ptr<Reward> reward;
    Section section = Section::MarketCurrency;

    std::string description() const;
    std::string getDescription() const;
    std::string descriptionLong() const;
    std::string nameTranslation() const;
    std::string ToString() const { return name; }

    // The currency of the price; Emeralds (with an error line) without a price.
    MonetizationType getMonetizationType() const;

    DateTime validStartDate() const;
    DateTime validEndDate() const;
    bool hasStarted() const;
    // An offer without an end date counts as ended.
    bool hasEnded() const;

    int getAmountForSection() const;
    int GetAmountResource(std::string_view resourceName) const;
    std::optional<std::string> getFirstRewardResource() const;
    int getBundlePackAmount(const Item& packDefinition) const;
    std::optional<std::string> getBundleCardsPackId() const;
    bool givesFirstPurchase3CorePacks() const;

    // The first offer of the content list whose idString equals `id`, or null.
    static std::shared_ptr<MonetizationPack> getById(std::string_view id);

    template <class V>
    void fields(V& v) {
        v("bonus", bonus);
        v("descriptionKey", descriptionKey);
        v("descriptionParam", descriptionParam);
        v("descriptionLongParam", descriptionLongParam);
        v("descriptionLongKey", descriptionLongKey);
        v("nameKey", nameKey);
        v("icon", icon);
        v("monetization", monetization);
        v("order", order);
        v("platform", platform);
        v("ftuePack", ftuePack);
        v("disable", disable);
        v("maxPurchases", maxPurchases);
        v("duration", duration);
        v("startDate", startDate);
        v("endDate", endDate);
        v("reward", reward);
        v("section", section);
        v.ignored("_startDate");
        v.ignored("_endDate");
        v("datesInitialized", datesInitialized);
        JsonExperiment::fields(v);
    }

private:
    std::string descriptionFormat() const;
    void initDates() const;

    mutable DateTime _startDate;
    mutable DateTime _endDate;
    mutable bool datesInitialized = false;
};

class MonetizationPackReference {
public:
    std::string id;

    const std::string& refId() const { return id; }
    void setRefId(std::string value) { id = std::move(value); }
    // getById on first use, then the cached offer; a miss is looked up again next time.
    std::shared_ptr<MonetizationPack> monetizationPack() const;

    template <class V>
    void fields(V& v) {
        v("id", id);
        v.ignored("_monetizationPack");
        v.property("refId", [this] { return id; }, [this](std::string s) { setRefId(std::move(s)); });
    }

private:
    mutable std::shared_ptr<MonetizationPack> _monetizationPack;
};

}  // namespace qm
