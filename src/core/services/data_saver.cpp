/*
 * Saves, loads and deletes named text files in one subfolder of the platform's data folder. Public
 * operations check the name first, then the folder and file, and report each outcome to the log
 * instead of throwing. Text is reduced to ASCII on the way out and again on the way in, so other
 * characters do not survive a save. Callers learn of a failed load or delete from the return
 * value, but of a failed save only from the log.
 */
#include "core/services/data_saver.h"

#include <filesystem>

#include "engine/log_console.h"
#include "platform/data_folder.h"

namespace qm {
namespace {

using engine::LogSeverity;
using platform::DataFolder;

constexpr std::string_view kFolder = "data";

std::string relativeName(std::string_view dataFileName) {
    return std::string(kFolder) + "/" + std::string(dataFileName) + ".txt";
}

// The file's path as the log shows it, with "\" for every "/".
std::string shownPath(std::string_view dataFileName) {
    // When the name cannot be resolved, the relative name is shown so that the log line still says
    // which file was meant.
    const auto full = DataFolder::resolve(relativeName(dataFileName));
    std::string path = full ? full->generic_string() : relativeName(dataFileName);
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// Every byte outside ASCII: a whole UTF-8 sequence becomes one "?".
std::string asciiOnly(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            continue;
        }
        out += '?';
        // A lead byte also consumes its continuation bytes: C3 A9 becomes one "?". A continuation
        // byte without a lead gets its own "?". The inner loop stops on the last byte consumed,
        // and the outer `++i` then steps past it.
        if (b >= 0xC0)
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
                ++i;
    }
    return out;
}

bool folderExists() {
    // The error_code overload turns a failed file system query into false instead of an exception.
    std::error_code ec;
    const auto folder = DataFolder::resolve(kFolder);
    return folder && std::filesystem::is_directory(*folder, ec);
}

}  // namespace

// Any ".." is refused, even inside a name: "a..b" fails while "save.1" passes. The cast to
// unsigned matters where char is signed, since bytes from 0x80 up would otherwise be negative and
// be refused as control characters.
bool DataSaver::isSafeName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool DataSaver::acceptName(std::string_view name) {
    if (isSafeName(name))
        return true;
    // The name is reduced to ASCII before it is logged, as it may hold any bytes.
    engine::writeLog(LogSeverity::Error, "Refused data file name \"" + asciiOnly(name) +
                                             "\": a name is a file name, not a path");
    return false;
}

std::string DataSaver::toAsciiText(const nlohmann::json& value) {
    return asciiOnly(value.dump(4, ' ', false, nlohmann::json::error_handler_t::replace));
}

void DataSaver::reportWriteFailure(std::string_view name, std::string_view message) {
    engine::writeLog(LogSeverity::Warning, "Failed To PlayerInfo Data to: " + shownPath(name));
    engine::writeLog(LogSeverity::Warning, "Error: " + std::string(message));
}

void DataSaver::reportReadFailure(std::string_view name, std::string_view message) {
    engine::writeLog(LogSeverity::Warning, "Failed To Load Data from: " + shownPath(name));
    engine::writeLog(LogSeverity::Warning, "Error: " + std::string(message));
}

void DataSaver::saveText(std::string_view text, std::string_view name) {
    if (!acceptName(name))
        return;
    // Both calls fill the same `error`. If the folder cannot be made, the write is not tried and
    // the folder's message is the one reported.
    std::string error;
    // The file is replaced atomically, so a failed write keeps the old one.
    if (!DataFolder::ensureFolder(kFolder, &error) ||
        !DataFolder::writeFile(relativeName(name), asciiOnly(text), &error)) {
        reportWriteFailure(name, error);
        return;
    }
    engine::writeLog(LogSeverity::Log, "Saved Data to: " + shownPath(name));
}

std::optional<std::string> DataSaver::loadText(std::string_view name) {
    if (!acceptName(name))
        return std::nullopt;
    // Checked apart from the file only so that the log can tell a missing folder from a missing
    // file.
    if (!folderExists()) {
        engine::writeLog(LogSeverity::Warning, "Directory does not exist");
        return std::nullopt;
    }
    if (!DataFolder::exists(relativeName(name))) {
        engine::writeLog(LogSeverity::Log, "File does not exist");
        return std::nullopt;
    }
    engine::writeLog(LogSeverity::Log, "Loaded Data from: " + shownPath(name));
    std::string error;
    auto text = DataFolder::readFile(relativeName(name), &error);
    if (!text) {
        reportReadFailure(name, error);
        return std::nullopt;
    }
    // Filtered again because the file may have been changed by something other than `saveText`.
    return asciiOnly(*text);
}

// True means that a file existed and was removed; a file that is already absent gives false.
bool DataSaver::deleteData(std::string_view name) {
    if (!acceptName(name))
        return false;
    if (!folderExists()) {
        engine::writeLog(LogSeverity::Warning, "Directory does not exist");
        return false;
    }
    if (!DataFolder::exists(relativeName(name))) {
        engine::writeLog(LogSeverity::Log, "File does not exist");
        return false;
    }
    std::string error;
    if (!DataFolder::deleteFile(relativeName(name), &error)) {
        engine::writeLog(LogSeverity::Warning, "Failed To Delete Data: " + error);
        return false;
    }
    engine::writeLog(LogSeverity::Log, "Data deleted from: " + shownPath(name));
    return true;
}

}  // namespace qm
