/*
 * Turns relative names into paths below one data folder and does whole-file work there through
 * POSIX calls. Every operation that takes a name passes it through resolve() first, which refuses
 * bad names before the disk is touched; the writing ones then create missing parent folders.
 * Replacing a file goes through writeFileAtomically, whose temporary copies removeTemporaryCopies
 * recognises by the shared prefix. The only state is the optional override path. Failures come
 * back as false, none or an uncounted removal, with the reason put in `error`.
 */
#include "platform/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace qm::platform {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path>& overridePath() {
    static std::optional<fs::path> folder;
    return folder;
}

// Always returns false, so a caller can set the message and leave in one statement; a null `error`
// drops the message.
bool fail(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
    return false;
}

// Reads errno, so it must run before any other call that could change it, such as close() or
// unlink().
std::string systemError(std::string_view what, const fs::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

// Creates every missing folder of `dir` with owner-only access; existing folders are left as
// they are.
bool makeFolders(const fs::path& dir, std::string* error) {
    // Grows the path part by part: "/a/b" is checked as "/", "/a", then "/a/b". An empty path has
    // no parts and succeeds.
    fs::path current;
    for (const auto& part : dir) {
        current /= part;
        struct stat st {};
        if (::stat(current.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return fail(error, current.string() + " is not a folder");
            continue;
        }
        // EEXIST is no failure: another process may have made the folder after the stat() above.
        if (::mkdir(current.c_str(), 0700) != 0 && errno != EEXIST)
            return fail(error, systemError("Cannot create folder", current));
    }
    return true;
}

// A rename is an entry in the folder, not in the file, so it takes an fsync of the folder itself
// to make it last through a power loss.
bool syncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        // write() may take only part of the data: if 4 of 10 bytes go out, the loop comes back
        // with the other 6. A signal before any byte is written gives EINTR, and the same bytes
        // are tried again.
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The name of a write's temporary copy, before mkstemp's six characters: hidden, beside the file.
std::string temporaryPrefix(const fs::path& file) {
    return "." + file.filename().string() + ".tmp-";
}

}  // namespace

fs::path DataFolder::defaultPath() {
    // For each variable an empty value counts as unset.
    if (const char* dir = std::getenv("QM_DATA_DIR"); dir && *dir)
        return fs::path(dir);
    // A relative XDG_DATA_HOME is skipped, as it would make the folder depend on the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "quillmoor";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Without HOME the user database gives the home folder, and failing that the current
        // folder stands in for it.
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    return (home ? fs::path(home) : fs::current_path()) / ".local" / "share" / "quillmoor";
}

fs::path DataFolder::path() {
    return overridePath() ? *overridePath() : defaultPath();
}

void DataFolder::setPath(fs::path folder) {
    if (folder.empty())
        overridePath().reset();
    else
        overridePath() = std::move(folder);
}

// Purely a check of the name's text; the file need not exist. Any ".." part is refused, even in
// "a/../b", which would stay inside, while "." parts pass and are kept in the result.
std::optional<fs::path> DataFolder::resolve(std::string_view name) {
    const fs::path relative(name);
    if (name.empty() || relative.is_absolute() || relative.has_root_name())
        return std::nullopt;
    for (const auto& part : relative)
        if (part == "..")
            return std::nullopt;
    return path() / relative;
}

bool DataFolder::ensureFolder(std::string_view name, std::string* error) {
    // The empty name means the data folder itself here; resolve() would refuse it.
    if (name.empty())
        return makeFolders(path(), error);
    const auto dir = resolve(name);
    if (!dir)
        return fail(error, "Unsafe name " + std::string(name));
    return makeFolders(*dir, error);
}

std::optional<std::string> DataFolder::readFile(std::string_view name, std::string* error) {
    const auto file = resolve(name);
    if (!file) {
        fail(error, "Unsafe name " + std::string(name));
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        fail(error, systemError("Cannot open", *file));
        return std::nullopt;
    }
    std::ostringstream text;
    // With an empty file this sets the fail bit of `text`, not the bad bit of `in`, so the result
    // is an empty string rather than none.
    text << in.rdbuf();
    if (in.bad()) {
        fail(error, systemError("Cannot read", *file));
        return std::nullopt;
    }
    return std::move(text).str();
}

int DataFolder::removeTemporaryCopies(std::string_view name, std::string* error) {
    const auto file = resolve(name);
    if (!file) {
        fail(error, "Unsafe name " + std::string(name));
        return 0;
    }
    // For "a.txt" the prefix is ".a.txt.tmp-", 11 characters, so only names of exactly 17
    // characters can match.
    const std::string prefix = temporaryPrefix(*file);
    std::error_code ec;
    int removed = 0;
    // A folder that can't be opened, for example because it doesn't exist yet, sets `ec` and ends
    // the loop at once: 0 removed and no error text.
    for (fs::directory_iterator it(file->parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string leaf = it->path().filename().string();
        // mkstemp's six characters after the prefix, and a plain file: nothing else is ours.
        if (leaf.size() != prefix.size() + 6 || !leaf.starts_with(prefix) ||
            !it->is_regular_file() || it->is_symlink())
            continue;
        // A copy that can't be removed doesn't stop the loop, so `error` can be set although
        // others were removed and counted; it keeps the last reason.
        if (::unlink(it->path().c_str()) == 0)
            ++removed;
        else
            fail(error, systemError("Cannot remove", it->path()));
    }
    return removed;
}

bool writeFileAtomically(const fs::path& file, std::string_view content, std::string* error,
                         unsigned mode) {
    // The copy must lie in the target's own folder, because rename() can't move a file to another
    // file system. A bare file name has no parent, hence ".".
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::string pattern = (dir / temporaryPrefix(file)).string() + "XXXXXX";
    // mkstemp writes the chosen characters over the X's, so it needs a writable, null-terminated
    // buffer; the real name is read back from it below.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());  // created with owner-only access
    if (fd < 0)
        return fail(error, systemError("Cannot create a temporary file in", dir));
    const fs::path temp(buffer.data());

    // fchmod sets the exact mode whatever the umask is. The fsync has to come before the rename,
    // or a power loss could leave the new name on a file whose data never reached the disk.
    const bool written = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && writeAll(fd, content) &&
                         ::fsync(fd) == 0;
    // Built before close(), which could change errno.
    const std::string writeError = written ? "" : systemError("Cannot write", temp);
    // close() can report a late write error, so its failure also keeps the old file in place.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        return fail(error, written ? systemError("Cannot close", temp) : writeError);
    }
    // The switch happens in one step: a reader opening `file` gets either the old content or the
    // new, never a mix.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const std::string reason = systemError("Cannot replace", file);
        ::unlink(temp.c_str());
        return fail(error, reason);
    }
    // The new content is already in place by now, so the outcome of this sync doesn't change the
    // result.
    syncFolder(dir);
    return true;
}

bool DataFolder::writeFile(std::string_view name, std::string_view content, std::string* error) {
    const auto file = resolve(name);
    if (!file)
        return fail(error, "Unsafe name " + std::string(name));
    if (!makeFolders(file->parent_path(), error))
        return false;
    return writeFileAtomically(*file, content, error, 0600);
}

bool DataFolder::appendFile(std::string_view name, std::string_view content, std::string* error) {
    const auto file = resolve(name);
    if (!file)
        return fail(error, "Unsafe name " + std::string(name));
    if (!makeFolders(file->parent_path(), error))
        return false;
    // O_APPEND puts each write at the current end of the file. The mode counts only when the file
    // is created; an existing file keeps its own permissions.
    const int fd = ::open(file->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(error, systemError("Cannot open", *file));
    // A failure part way can leave the first bytes of `content` in the file.
    const bool written = writeAll(fd, content);
    const std::string writeError = written ? "" : systemError("Cannot write", *file);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed)
        return fail(error, written ? systemError("Cannot close", *file) : writeError);
    return true;
}

bool DataFolder::deleteFile(std::string_view name, std::string* error) {
    const auto file = resolve(name);
    if (!file)
        return fail(error, "Unsafe name " + std::string(name));
    // A missing file is a failure too, not a silent success.
    if (::unlink(file->c_str()) != 0)
        return fail(error, systemError("Cannot delete", *file));
    return true;
}

bool DataFolder::renameFile(std::string_view from, std::string_view to, std::string* error) {
    const auto source = resolve(from);
    const auto target = resolve(to);
    // When both names are bad, the message names `from`.
    if (!source || !target)
        return fail(error, "Unsafe name " + std::string(source ? to : from));
    if (!makeFolders(target->parent_path(), error))
        return false;
    // An existing file at the target is replaced.
    if (::rename(source->c_str(), target->c_str()) != 0)
        return fail(error, systemError("Cannot rename", *source));
    return true;
}

bool DataFolder::exists(std::string_view name) {
    const auto file = resolve(name);
    // With an error code, exists() gives false instead of throwing when the path can't be
    // examined. A folder counts as existing too.
    std::error_code ec;
    return file && fs::exists(*file, ec);
}

}  // namespace qm::platform
