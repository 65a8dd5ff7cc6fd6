#include "core/content/json_object_base.h"

namespace qm {

QM_RECORD_DEFINE(JsonObjectBase)

}  // namespace qm
