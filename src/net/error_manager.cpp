/*
 * Turns a reported failure into popup texts, a recovery action and a log entry. The service and
 * download entry points first ask checkShowConnectionProblemPopup and stop if it took over;
 * otherwise onError builds the texts, offers them to showErrorPopup and writes the log whether or
 * not a popup appeared. The state is static and shared by all callers: the current instance, the
 * connectivity flag that holds back further popups, one pending reload and one pending exception
 * text.
 */
#include "net/error_manager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/services/logger.h"
#include "core/services/secret_masker.h"
#include "engine/device_state.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "net/guarded.h"
#include "net/net_popups.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "ErrorManager";
constexpr std::string_view kNoNetwork =
    "Unable to connect with the server. Please make sure your device is connected to the "
    "internet.";

// One row per known code. An empty title falls back to "Error", while an empty description stays
// empty.
struct ErrorText {
    ErrorCodes code;
    std::string_view name;
    std::string_view title;  // empty: no entry
    std::string_view description;
};

// Filled once; read only through TitleError::get and DescriptionError::get.
constexpr std::array<ErrorText, 8> kErrorTexts{{
    {ErrorCodes::ERR_CONNECTION, "ERR_CONNECTION", "Connection Failed", kNoNetwork},
    {ErrorCodes::ERR_SERVICE_TIMEOUT, "ERR_SERVICE_TIMEOUT", "", kNoNetwork},
    {ErrorCodes::ERR_RETURNED_SERVICE, "ERR_RETURNED_SERVICE", "",
     "There was a problem with the server response. Please try again"},
    {ErrorCodes::ERR_UNHANDLE_EXCEPTION, "ERR_UNHANDLE_EXCEPTION", "", "Unexpected Exception "},
    {ErrorCodes::ERR_DOWNLOAD_ASSET_TIMEOUT, "ERR_DOWNLOAD_ASSET_TIMEOUT", "",
     "Oops! There was a problem downloading assets."},
    {ErrorCodes::ERR_GETTING_JSONS, "ERR_GETTING_JSONS", "Connection Failed", kNoNetwork},
    {ErrorCodes::ERR_DOWNLOAD_ASSEST_FROM_PAUSE, "ERR_DOWNLOAD_ASSEST_FROM_PAUSE",
     "Resume Downloading Assets?", "Resume"},
    {ErrorCodes::ERR_USER_DATA, "ERR_USER_DATA", "", ""},
}};

// Gives null for a code without a row, so callers have to check before reading.
const ErrorText* entryOf(ErrorCodes code) {
    for (const auto& e : kErrorTexts)
        if (e.code == code)
            return &e;
    return nullptr;
}

// The parameter is unsigned char because toupper is undefined for negative values, which plain
// char can have for bytes above 127.
std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// A 32-bit value needs at most 8 digits and the terminator, so the buffer cannot overflow. There
// is no padding: 255 becomes "ff".
std::string hex(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", value);
    return buffer;
}

NetPopups& popups() {
    return NetPopups::current();
}
}  // namespace

// An unknown code is written in decimal here, whereas codeLine writes the same code in
// hexadecimal.
std::string errorCodeName(ErrorCodes code) {
    if (const ErrorText* e = entryOf(code))
        return std::string(e->name);
    return std::to_string(static_cast<std::uint32_t>(code));
}

// ERR_CONNECTION gives "CONNECTION FAILED". ERR_SERVICE_TIMEOUT has a row but no title, so it
// gives "ERROR" just as an unknown code does.
std::string TitleError::get(ErrorCodes code) {
    const ErrorText* e = entryOf(code);
    return upper(e && !e->title.empty() ? e->title : std::string_view("Error"));
}

std::string DescriptionError::get(ErrorCodes code) {
    const ErrorText* e = entryOf(code);
    return e ? std::string(e->description) : std::string();
}

// The component.

ErrorManager::ErrorManager() : _showExceptions(true), _showExceptionsDetails(true) {}

// The comparison keeps an old component from clearing the pointer of a newer one that has already
// taken its place.
ErrorManager::~ErrorManager() {
    if (_instance == this)
        _instance = nullptr;
}

void ErrorManager::awake() {
    _instance = this;
    addErrorListeners();
    // Overrides the constructor's value: exception entries of the log are ignored until this flag
    // is set again after awake.
    _showExceptions = false;
    auto& hooks = SessionHooks::current();
    // The previous hooks must be saved before the assignments below, because onDestroy puts these
    // copies back.
    previousShowConnectivity_ = hooks.showConnectivityPopup;
    previousCheckMaintenance_ = hooks.checkMaintenance;
    previousGlobalError_ = hooks.onGlobalError;
    installedHooks_ = true;
    hooks.showConnectivityPopup = &ErrorManager::showConnectivityPopup;
    hooks.checkMaintenance = &ErrorManager::checkMaintenanceMode;
    hooks.onGlobalError = [](ErrorCodes code, const std::string& error,
                             const WSMessagePtr& request) {
        // The reply handlers leave the error text empty; the result or time-out text is the
        // details.
        onErrorServiceBase(code, std::string(), error, request);
    };
}

// The reload handle is static, so it is stopped here explicitly. The flag guards the hooks: if
// awake never ran, the saved functions are empty and would wipe the installed ones, and after one
// restore they are moved from and must not be used again.
void ErrorManager::onDestroy() {
    if (_instance == this)
        _instance = nullptr;
    reloadGameRoutine.stop();
    if (installedHooks_) {
        auto& hooks = SessionHooks::current();
        hooks.showConnectivityPopup = std::move(previousShowConnectivity_);
        hooks.checkMaintenance = std::move(previousCheckMaintenance_);
        hooks.onGlobalError = std::move(previousGlobalError_);
        installedHooks_ = false;
    }
}

// The slot is emptied before the write, so a text queued while the write runs is kept for the next
// frame.
void ErrorManager::update() {
    if (!_exceptionToThrow)
        return;
    const std::string text = std::move(*_exceptionToThrow);
    _exceptionToThrow.reset();
    engine::writeException(text);
}

// Only coming back sets the time. Going into pause leaves the earlier value in place.
void ErrorManager::onApplicationPause(bool paused) {
    _pausedApp = paused;
    if (!paused)
        timeLastUnPause = engine::Time::realtimeSinceStartup();
}

std::optional<std::int64_t> ErrorManager::millisecondsSinceUnPause() {
    if (!timeLastUnPause)
        return std::nullopt;
    const double seconds = engine::Time::realtimeSinceStartup() - *timeLastUnPause;
    // The clock's seconds are binary fractions: 0.099 s must count as 99 ms, not 99.000001.
    return static_cast<std::int64_t>(std::floor(seconds * 1000.0 + 1e-6));
}

// Leaves _isExceptionHandlingSetup and the instance alone: the log listener stays registered, and
// clearing its flag would let the next awake add it a second time.
void ErrorManager::restoreDefaults() {
    _pausedApp = false;
    timeLastUnPause.reset();
    reloadGameRoutine.stop();
    reloadGameRoutine = {};
    _showingConnectionPopup = false;
    _exceptionToThrow.reset();
    _listensToAssetErrors = false;
    assetErrorListener = {};
}

// Listeners.

void ErrorManager::addErrorListeners() {
    // The flag is static, so a later instance does not register the listener again, which would
    // report each exception twice.
    if (!_isExceptionHandlingSetup) {
        _isExceptionHandlingSetup = true;
        engine::addLogListener(&ErrorManager::onHandleException);
    }
    setErrorDownloadingListener(true);
}

void ErrorManager::setErrorDownloadingListener(bool set) {
    _listensToAssetErrors = set;
    if (assetErrorListener)
        assetErrorListener(set);
}

// Reporting.

std::uint32_t ErrorManager::hash(std::string_view message, std::string_view details) {
    std::uint32_t h = 2166136261u;
    for (const std::string_view part : {message, details})
        for (const unsigned char c : part) {
            h ^= c;
            h *= 16777619u;
        }
    return h;
}

// Code 26 with hash 255 gives "Code:1a_ff" and a line break.
std::string ErrorManager::codeLine(ErrorCodes code, std::uint32_t hash) {
    return "Code:" + hex(static_cast<std::uint32_t>(code)) + "_" + hex(hash) + "\n";
}

void ErrorManager::onError(ErrorCodes code, const std::string& message, const std::string& details,
                           bool showErrorDialog) {
    onError(code, message, details, std::make_shared<ErrorActionContinue>(), showErrorDialog, true,
            true);
}

void ErrorManager::onError(ErrorCodes code, const std::string& message, const std::string& details,
                           std::shared_ptr<const ErrorAction> errorAction, bool showCode,
                           bool showErrorDialog, bool showMessage) {
    // The hash is taken from the texts before masking, so a change in maskSecrets does not alter
    // it.
    const std::string line = codeLine(code, hash(message, details));
    const std::string description = DescriptionError::get(code);
    // What reaches the screen or the log never carries a secret of a logged frame.
    const std::string shownMessage = maskSecrets(message);
    // Message "m" and description "d" give "m", a line break and "d". An empty message is treated
    // like a hidden one, so the text does not start with a blank line.
    const std::string text =
        (!showMessage || message.empty()) ? description : shownMessage + "\n" + description;
    // The details name the code and carry the message even if the body leaves them out, as it does
    // for service errors, which pass false for both.
    const std::string detailsText =
        errorCodeName(code) + "\n" + line + "\n" + shownMessage + " " + maskSecrets(details);
    const std::string body = (showCode ? line : std::string()) + " " + text;
    if (showErrorDialog)
        showErrorPopup(TitleError::get(code), body, detailsText, std::move(errorAction), false);
    logError(text);
}

// forceShow only skips the test for a popup already showing; the need for an active instance
// remains.
void ErrorManager::showErrorPopup(const std::string& title, const std::string& body,
                                  const std::string& details,
                                  std::shared_ptr<const ErrorAction> errorAction, bool forceShow) {
    if (isShowingError() && !forceShow)
        return;
    // The popup belongs to the error manager's object: none, or switched off, shows nothing.
    if (!_instance || !_instance->gameObject().activeInHierarchy()) {
        Logger::warn(kPrefix, "No error popup to show '{0}'", title);
        return;
    }
    // A null action would leave the popup without a button definition, so it becomes the plain
    // "OK".
    if (!errorAction)
        errorAction = std::make_shared<ErrorActionContinue>();
    popups().showError(title, body, details, std::move(errorAction));
}

// A time-out offers reloading or exiting; other codes offer to send the request again, which is
// why the message is passed along.
void ErrorManager::onErrorServiceBase(ErrorCodes code, const std::string& error,
                                      const std::string& details, const WSMessagePtr& message) {
    if (checkShowConnectionProblemPopup(error))
        return;
    std::shared_ptr<const ErrorAction> action;
    if (code == ErrorCodes::ERR_SERVICE_TIMEOUT)
        action = std::make_shared<ErrorActionReloadOrExit>();
    else
        action = std::make_shared<ErrorActionResendMessage>(message);
    onError(code, error, details, std::move(action), false, true, false);
    // onError was told to hide the message, so its own log entry holds just the description. This
    // entry adds the code name and both texts.
    Logger::error(kPrefix, "{0} {1} {2}", errorCodeName(code), maskSecrets(error),
                  maskSecrets(details));
}

// There is no request at hand to send again, so the choice is reloading or exiting.
void ErrorManager::onErrorServiceProvier(const std::string& error, const std::string& details) {
    if (checkShowConnectionProblemPopup(error))
        return;
    onError(ErrorCodes::ERR_SERVICE_TIMEOUT, error, details,
            std::make_shared<ErrorActionReloadOrExit>(), false, true, false);
}

void ErrorManager::onErrorDownloadingAssets(const std::string& errorMessage,
                                            const std::string& details) {
    if (checkShowConnectionProblemPopup(errorMessage))
        return;
    // Milliseconds are rounded down, so 99.9 ms after the return still counts as 99 and reloads,
    // while 100 ms does not. The reload is merely scheduled when an instance exists, and the
    // report below goes on either way.
    if (const auto since = millisecondsSinceUnPause(); since && *since <= RESUME_RELOAD_WINDOW_MS)
        reloadGame();
    onError(ErrorCodes::ERR_DOWNLOAD_ASSET_TIMEOUT, errorMessage, details,
            std::make_shared<ErrorActionReloadOrExit>(), false, true, false);
    // What the download raised reaches the log as an exception; nothing is thrown.
    engine::writeException(errorMessage + " " + details);
}

// Entries of other types are dropped. onError writes an error entry itself, and accepting those
// would make each report cause another.
void ErrorManager::onHandleException(std::string_view condition, std::string_view stackTrace,
                                     engine::LogType type) {
    if (type != engine::LogType::Exception || !_instance || !_instance->_showExceptions)
        return;
    const std::string trace =
        _instance->_showExceptionsDetails ? std::string(stackTrace) : std::string();
    guarded(
        kPrefix,
        [&] { onError(ErrorCodes::ERR_UNHANDLE_EXCEPTION, std::string(condition), trace, true); },
        "Reporting an exception failed");
}

// Connectivity and maintenance.

bool ErrorManager::hasInternetConnection(const std::string& error) {
    // Reachability is decided first. With a reachable network, only the phrase about the host name
    // counts as offline, so an empty error text means connected.
    if (engine::DeviceState::internetReachability() == engine::NetworkReachability::NotReachable)
        return false;
    return error.find(ERROR_RESOLVE_HOST) == std::string::npos;
}

// True tells the caller that the failure is dealt with and must not be reported again. Maintenance
// is checked here as well because showConnectivityPopup returns before its own check while an
// error is showing.
bool ErrorManager::checkShowConnectionProblemPopup(const std::string& error) {
    if (hasInternetConnection(error))
        return false;
    checkMaintenanceMode();
    showConnectivityPopup();
    return true;
}

void ErrorManager::showConnectivityPopup() {
    if (isShowingError())
        return;
    checkMaintenanceMode();
    _showingConnectionPopup = true;
    // Removing first means a view still open is replaced, not joined by a second one.
    popups().removeView(NetView::CONNECTIVITY);
    popups().openView(NetView::CONNECTIVITY);
}

void ErrorManager::removeConnectivityPopup() {
    popups().removeView(NetView::CONNECTIVITY);
}

// removeConnectivityPopup does not touch the flag itself. Until this call isShowingError stays
// true and popups without forceShow are held back.
void ErrorManager::finishShowConnectivityPopup() {
    _showingConnectionPopup = false;
}

bool ErrorManager::isShowingError() {
    return popups().isErrorShowing() || _showingConnectionPopup;
}

void ErrorManager::checkMaintenanceMode() {
    MaintenanceCheck* check = MaintenanceCheck::Instance;
    // The start-up's check sleeps with its object once start-up is over: a task cannot start
    // there, so the error manager's own object hosts the check from then on.
    if ((!check || !check->gameObject().activeInHierarchy()) && _instance)
        check = _instance->gameObject().getOrAddComponent<MaintenanceCheck>();
    if (!check) {
        Logger::warn(kPrefix, "No maintenance check to start");
        return;
    }
    check->startCheck(&ErrorManager::onFinishCheckMaintenance);
}

// Only the state On opens a view; any other result passes silently.
void ErrorManager::onFinishCheckMaintenance(MaintenanceCheck::state state) {
    if (state == MaintenanceCheck::state::On)
        popups().openView(NetView::MAINTENANCE);
}

// A task needs a component to run on, so without an instance the reload happens at once instead of
// after the delay.
void ErrorManager::reloadGame() {
    reloadGameRoutine.stop();
    if (!_instance) {
        ErrorAction::reloadGame();
        return;
    }
    // The lambda captures nothing on purpose: the coroutine outlives the temporary lambda, and
    // captures would be gone when it resumes.
    reloadGameRoutine = _instance->startTask([]() -> engine::Task {
        co_await engine::seconds(RELOAD_DELAY);
        ErrorAction::reloadGame();
    });
}

// With the object inactive, showErrorPopup refuses to show anything, but onError still logs.
void ErrorManager::disable() {
    if (_instance)
        _instance->gameObject().setActive(false);
}

// Masks here too, so callers that come directly, not through onError, are covered.
void ErrorManager::logError(const std::string& text) {
    engine::writeLog(engine::LogSeverity::Error, maskSecrets(text));
}

// Holds one text: a second call before the next update replaces the first. It is written by
// update, so it waits until a component is running.
void ErrorManager::addExceptionToThrow(std::string exception) {
    _exceptionToThrow = std::move(exception);
}

}  // namespace qm
