#pragma once
// The tutorial's records on the server, through the backend: a hint seen ("tutorialAddHint"),
// the hints forgotten ("tutorialResetHints"), the tutorial skipped ("tutorialSkip"). Failures go
// to the global error handling. Main thread only.
#include <functional>
#include <string>

namespace qm {

class TutorialService {
  public:
    static void addHint(const std::string& hint);
    static void skip(std::function<void()> callback);
    static void resetHints();
};

}  // namespace qm
