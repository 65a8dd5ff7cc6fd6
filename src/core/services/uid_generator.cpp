/*
 * Pre-increments a shared atomic counter, so the first id is "1".
 */
#include "core/services/uid_generator.h"

namespace qm {

std::string UIDGenerator::getID() {
    return std::to_string(++lastId);
}

void UIDGenerator::reset() {
    lastId = 0;
}

}  // namespace qm
