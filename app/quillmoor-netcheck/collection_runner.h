#pragma once
// The network check's collection mode: with the collection managers in charge, logs in, then
// runs the steps of a JSON file in order, [{"step": "craft", "card": "ally_griffon"}, ...],
// each until its reply when one is due, and prints what it asked and what happened:
//   collection                    the owned entries and the essence
//   card {"card"}                 one card: copies, new, obtained, prices, whether it can be
//                                 crafted or broken and why not
//   decks [{"screen"}]            the decks in the list's sort order ("collection" or "default")
//   sort {"mode"[, "screen"]}     the list's sort mode, saved
//   select {"deck"[, "solo"]}     the selected deck, saved
//   edit {"deck"} | {"champion"}  a stored deck, or a new one of the champion, into the editor
//   add, remove {"card"}          one copy in or out of the deck under edit
//   rename {"name"}               the deck under edit's name
//   complete                      automatic completion (drawn from --seed S, default 1)
//   save                          the deck under edit sent, until the server confirms
//   craft, break, markSeen {"card"}, breakAll, surplus
// Besides each step's lines: "sent: MESSAGE" for each request it sent, "pref: KEY = VALUE" for
// each preference it saved (the key without the environment's suffix) and "event: NAME" for
// "REMOVED_CARDS_FROM_DECK". A step that cannot be read prints "STEP: bad step: WHY". The exit
// code is 1 when the file cannot be read or the login fails.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "net_check.h"

namespace qm {

struct CollectionRunOptions {
    NetCheckOptions session;
    std::string file;
    std::string content;  // the content folder or archive the cards come from
    std::uint64_t seed = 1;
    double stepSeconds = 35;
};

// "collection --url URL --data DIR FILE [--seed S] [--content SOURCE]" and the network check's
// other options;
// argv[1] is "collection". False with a message in `error`; true with `help` (when given) set
// to the usage for --help.
bool parseCollectionRunArguments(int argc, const char* const* argv, CollectionRunOptions& options,
                                 std::string& error, std::string* help = nullptr);

int runCollection(const CollectionRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qm
