#pragma once
// The content tool's market queries, run against the content in force and the session left by
// the status files, one line per entry:
//   champions [Name|Ascension]   the listed champions in the sort order asked (Name by default)
//   cosmetics TYPE               CardBack, Skin or Badge: ownership, favourite, market, sprite
//   pack ID LEVEL                the pack's availability at that user level, rows and texts
//   offers SECTION               the user's offers of that section as a market tab lists them
#include <string>
#include <vector>

#include "content_tool.h"

namespace qm::tools {

// `words` are the query's words after "market"; false for a query that is not one of the four
// (the caller prints the usage).
bool runMarketQuery(const std::vector<std::string>& words, ContentToolResult& result);

}  // namespace qm::tools
