#pragma once
// Puts the market's managers behind the lookups lower layers call: the item, pack, cosmetic,
// favourite and offer catalogue of the user records, cosmetic ownership and offers of the content
// records, the owned champions of the card records, the card views' cosmetic lookup and the
// collection screen's champion questions. The start-up calls install() once; tests call it in
// their fixture and restore the defaults after.
namespace qm {

class MarketServices {
  public:
    static void install();
    // The lookups back at their defaults (the card views' cosmetic lookup as it was before).
    static void uninstall();
};

}  // namespace qm
