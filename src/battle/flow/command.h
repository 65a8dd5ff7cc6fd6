#pragma once
// A step of the battle's command queue, as far as the rules' test context needs one: it runs and
// it can say what it is. The queue's full command (completion callbacks, re-run guard) grows here.
#include <string>

#include "battle/rules/context/battle_context.h"

namespace qm {

class Command {
  public:
    virtual ~Command() = default;
    virtual void Execute() {}
    // A short description: kind and arguments.
    virtual std::string ToString() const = 0;
};

}  // namespace qm
