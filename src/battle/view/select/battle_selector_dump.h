#pragma once
// Tree-dump fields of the prompts: a card selector's state, mode and items ("selector=PRESENTED
// mode=DISCARD items=id*|id", a star for a marked card), a target selector's state and targets,
// and the aiming arrow's distance and opacity ("arrow=length:alpha" while it shows).

namespace qm {

void registerSelectorDumpFields();

}  // namespace qm
