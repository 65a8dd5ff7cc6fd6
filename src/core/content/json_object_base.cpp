/*
 * Instantiates the shared record code for the root record class.
 */
#include "core/content/json_object_base.h"
#include "core/content/record_json.h"

namespace qm {

QM_RECORD_DEFINE(JsonObjectBase)

}  // namespace qm
