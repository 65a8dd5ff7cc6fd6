#pragma once
// The last stop of failures no caller handled: failed and timed-out requests (the global error
// sink of the reply handlers, reached through SessionHooks::onGlobalError), failed asset
// downloads, the content download, start-up data checks and, when switched on, exception entries
// of the engine's log. Without network (or when the host name cannot be resolved) it opens the
// connectivity popup and checks maintenance instead of showing an error; otherwise it shows the
// error popup with the title and description of the code and a recovery action. While the error
// popup or the connectivity popup shows, a further failure is only logged.
//
// One component in the main scene; creating it installs its session hooks (the connectivity
// popup, the maintenance check after failed reconnections, the global error sink) and its log
// listener; destroying it restores the hooks it replaced. The operations are static and work
// without an instance (nothing is shown then, but everything is logged). Main thread only.
//
// Body of a report: the code line ("Code:<code hex>_<hash hex>\n", the hash being the 32-bit
// FNV-1a of the message followed by the details) when asked for, a blank, then the message and
// the description (or only the description).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/log_console.h"
#include "engine/task.h"
#include "net/error_action.h"
#include "net/game_errors.h"
#include "net/maintenance_check.h"
#include "net/session_hooks.h"
#include "net/ws_message.h"

namespace qm {

using GameErrors::ErrorCodes;

// The enumeration name of a code ("ERR_GETTING_JSONS"); the number for an unknown one.
std::string errorCodeName(ErrorCodes code);

struct TitleError {
    // The entry in upper case, or "ERROR".
    static std::string get(ErrorCodes code);
};

struct DescriptionError {
    // The entry, or an empty text.
    static std::string get(ErrorCodes code);
};

class ErrorManager : public engine::Component {
  public:
    static constexpr std::string_view ERROR_RESOLVE_HOST = "Cannot resolve destination host";
    // A download error this many milliseconds or fewer after the application came back reloads
    // the game.
    static constexpr std::int64_t RESUME_RELOAD_WINDOW_MS = 99;
    static constexpr double RELOAD_DELAY = 0.1;

    // The asset manager's download-error listener: called with true to add
    // onErrorDownloadingAssets, false to take it away (default: nothing to listen to).
    static inline std::function<void(bool listen)> assetErrorListener;

    ErrorManager();
    ~ErrorManager() override;

    void awake() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

    static ErrorManager* instance() { return _instance; }

    static void addErrorListeners();
    static void setErrorDownloadingListener(bool set);

    // The short form: an "OK" popup with the message.
    static void onError(ErrorCodes code, const std::string& message, const std::string& details,
                        bool showErrorDialog);
    static void onError(ErrorCodes code, const std::string& message, const std::string& details,
                        std::shared_ptr<const ErrorAction> errorAction, bool showCode,
                        bool showErrorDialog, bool showMessage);
    static void showErrorPopup(const std::string& title, const std::string& body,
                               const std::string& details,
                               std::shared_ptr<const ErrorAction> errorAction, bool forceShow);
    static void onErrorServiceBase(ErrorCodes code, const std::string& error,
                                   const std::string& details, const WSMessagePtr& message);
    static void onErrorServiceProvier(const std::string& error, const std::string& details);
    static void onErrorDownloadingAssets(const std::string& errorMessage,
                                         const std::string& details);
    static void onHandleException(std::string_view condition, std::string_view stackTrace,
                                  engine::LogType type);

    static bool checkShowConnectionProblemPopup(const std::string& error);
    static bool hasInternetConnection(const std::string& error);
    static void showConnectivityPopup();
    static void removeConnectivityPopup();
    static void finishShowConnectivityPopup();
    static bool isShowingError();
    static void checkMaintenanceMode();
    static void onFinishCheckMaintenance(MaintenanceCheck::state state);
    // Reloads once RELOAD_DELAY of game time has passed; a second call meanwhile starts over.
    static void reloadGame();
    static void disable();
    static void logError(const std::string& text);
    // Written to the engine's log as an exception entry at the next frame.
    static void addExceptionToThrow(std::string exception);

    // Whole milliseconds since the application last came back (monotonic); none before.
    static std::optional<std::int64_t> millisecondsSinceUnPause();

    static std::uint32_t hash(std::string_view message, std::string_view details);
    static std::string codeLine(ErrorCodes code, std::uint32_t hash);

    // The process-wide state back to its start (no popup flag, no pending exception).
    static void restoreDefaults();

    bool _showExceptions = true;
    bool _showExceptionsDetails = true;

  private:
    static inline bool _isExceptionHandlingSetup = false;
    static inline ErrorManager* _instance = nullptr;
    static inline bool _pausedApp = false;
    static inline std::optional<double> timeLastUnPause;
    static inline engine::TaskHandle reloadGameRoutine;
    static inline bool _showingConnectionPopup = false;
    static inline std::optional<std::string> _exceptionToThrow;
    static inline bool _listensToAssetErrors = false;

    // The hooks this instance replaced.
    std::function<void()> previousShowConnectivity_;
    std::function<void()> previousCheckMaintenance_;
    decltype(SessionHooks::onGlobalError) previousGlobalError_;
    bool installedHooks_ = false;
};

}  // namespace qm
