#pragma once
// The restrictions of a user level: a record that carries no keys.

namespace qm {

struct Restrictions {
    bool operator==(const Restrictions&) const = default;
};

}  // namespace qm
