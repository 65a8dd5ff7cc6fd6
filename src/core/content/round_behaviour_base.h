#pragma once
// The rounds a per-round behaviour entry covers.
#include "core/content/record_mapping.h"

namespace qm {

class RoundBehaviourBase {
  public:
    int from = 0;
    int to = 0;
    bool tillEnd = false;  // covers every round from `from` on

    bool applies(int turn) const { return turn >= from && (turn <= to || tillEnd); }

    template <class V>
    void fields(V& v) {
        v("from", from);
        v("to", to);
        v("tillEnd", tillEnd);
    }
};

}  // namespace qm
