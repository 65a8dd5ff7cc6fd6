#pragma once
// The host of the developer tools' waits: the session object, which outlives view changes, or
// (before a session exists, as in tests) one object of our own kept across scene loads. Main
// thread only.
#include "engine/component.h"

namespace qm {

engine::Component& devtoolsTaskHost();

}  // namespace qm
