#pragma once
// Process-wide instance ids: "1", "2", ... in the order asked for. Card instances of local
// battles, ability instances and champion instance data take their ids from here.
#include <atomic>
#include <cstdint>
#include <string>

namespace qm {

class UIDGenerator {
  public:
    static std::string getID();
    static void reset();

  private:
    static inline std::atomic<std::int64_t> lastId{0};
};

}  // namespace qm
