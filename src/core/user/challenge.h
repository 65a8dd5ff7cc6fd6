#pragma once
// A friend challenge: who challenged whom, under the server's id.
#include <memory>
#include <string>

#include "core/user/user.h"

namespace qm {

class Challenge {
  public:
    std::string id;
    std::shared_ptr<BasicUser> sender;
    std::shared_ptr<BasicUser> receiver;

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("sender", sender);
        v("receiver", receiver);
    }
};

}  // namespace qm
