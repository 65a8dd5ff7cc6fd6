#pragma once
// A side's pending choice among revealed cards. The card selection rules derive from it; the
// battle state only holds it and copies it with the side.
namespace qm {

class SelectCardResolver {
public:
    virtual ~SelectCardResolver() = default;

    template <class V>
    void fields(V&) {}
};

}  // namespace qm
