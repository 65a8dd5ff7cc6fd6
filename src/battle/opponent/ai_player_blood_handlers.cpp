#include "battle/opponent/ai_player.h"

namespace qm {

// Measures of the blood-ability handlers.

}  // namespace qm
