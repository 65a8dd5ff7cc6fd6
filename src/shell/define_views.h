#pragma once
// The view table: one row per ViewType that can be opened (92 of the 95; MARKET_GOLD,
// MARKET_SPECIAL_OFFERS and NULL have none), built once on first use and kept for the run. Rows
// keep their run-time state (the live instance of a cached view) for the whole process.
// Main thread only.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "shell/view_data.h"

namespace qm {

// The missing-key error of the table.
class MissingViewError : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

class DefineViews {
  public:
    using Table = std::map<ViewType, std::unique_ptr<ViewData>>;

    static void init();
    // Throws MissingViewError for a value without row.
    static ViewData& getViewData(ViewType type);
    // The row, or null for a value without one (calls init).
    static ViewData* find(ViewType type);
    // Null before the first init.
    static const Table* getViewsData();
    // Forgets the table (tests: every row's run-time state back to the start).
    static void reset();

  private:
    static void addDefine(std::unique_ptr<ViewData> data);
    static void addDefineView(ViewType type, std::string path, bool useMobileVersion, bool cache,
                              bool preload, float useSpecialRatio);
    static void addDefineModal(ViewType type, std::string path, bool useMobileVersion,
                               float useSpecialRatio);
    static void addDefineMarket(ViewType key, MarketTab tab);
    static std::unique_ptr<Table>& table();
};

}  // namespace qm
