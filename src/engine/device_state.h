#pragma once
// Device state the platform feeds (or a test sets): fingers on the screen and network
// reachability. Process-wide, readable from any thread.
#include <atomic>

namespace qm::engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class DeviceState {
  public:
    static int touchCount() { return touchCount_; }
    static void setTouchCount(int count) { touchCount_ = count < 0 ? 0 : count; }

    static NetworkReachability internetReachability() { return reachability_; }
    static void setInternetReachability(NetworkReachability value) { reachability_ = value; }

  private:
    static inline std::atomic<int> touchCount_{0};
    static inline std::atomic<NetworkReachability> reachability_{
        NetworkReachability::ReachableViaLocalAreaNetwork};
};

}  // namespace qm::engine
