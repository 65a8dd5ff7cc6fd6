#pragma once
// Tells the rest of the client that the application has started to quit, so that nothing new
// (no singleton, no session) is created while everything is being torn down. One of these sits
// in the first scene; its quit callback raises the flag.
#include <atomic>

#include "engine/component.h"

namespace qm {

class IsQuitingApp : public engine::Behaviour {
  public:
    // False at start; read from any thread.
    static inline std::atomic<bool> QuittingApplication{false};

    static void reset() { QuittingApplication = false; }

    void onApplicationQuit() override { QuittingApplication = true; }
};

}  // namespace qm
