#pragma once
// The restrictions of a user level: a record that carries no keys.

namespace qm {

struct Restrictions {
    template <class V>
    void fields(V&) {}

    bool operator==(const Restrictions&) const = default;
};

}  // namespace qm
