/*
 * Reads zip archives from memory and builds them in memory through libzip, turning its error codes
 * into ZipError. Reading starts at openZipFromMemory, whose LibzipReader checks the limits and
 * lists the directory while it is constructed, and then hands out a LibzipEntryReader for an
 * opened entry. The entry readers add to one byte count held by the archive reader, so they must
 * not outlive it. Writing goes through buildZip, and writeZipFile puts the result on disk. Much of
 * the order below follows from who owns a libzip source after a success or a failure.
 */
#include "platform/zip_archive.h"

#include <zip.h>

#include <ctime>
#include <fstream>
#include <system_error>

namespace qm::platform {
namespace {

// 2020-01-01 00:00:00 UTC: every written entry carries it, so archives are reproducible.
constexpr std::time_t kFixedModificationTime = 1577836800;

// Copies the text into a string, because libzip's pointer belongs to the error and is gone after
// zip_error_fini.
std::string libzipMessage(zip_error_t* error) {
    const char* text = zip_error_strerror(error);
    return text ? text : "unknown error";
}

class LibzipEntryReader final : public ZipEntryReader {
  public:
    LibzipEntryReader(zip_file_t* file, ZipEntryInfo info, std::uint64_t& totalRead,
                      std::uint64_t maxTotal)
        : file_(file), info_(std::move(info)), totalRead_(totalRead), maxTotal_(maxTotal) {}
    ~LibzipEntryReader() override { zip_fclose(file_); }
    LibzipEntryReader(const LibzipEntryReader&) = delete;
    LibzipEntryReader& operator=(const LibzipEntryReader&) = delete;

    // Counts what libzip delivers against both the entry's declared size and the archive's total.
    // The size must be above zero: a zero-length read before the end would look like an entry that
    // stopped early.
    std::size_t read(char* out, std::size_t size) override {
        const zip_int64_t n = zip_fread(file_, out, size);
        if (n < 0) {
            const char* text = zip_file_strerror(file_);
            throw ZipError("Cannot read entry " + info_.name + ": " +
                           (text ? text : "unknown error"));
        }
        const auto got = static_cast<std::uint64_t>(n);
        // An end of data is accepted only once the declared size is reached. With 100 bytes
        // declared and 60 read so far, a result of 0 is an error and not the end.
        if (got == 0 && read_ < info_.declaredSize)
            throw ZipError("Entry " + info_.name + " is shorter than its header says");
        read_ += got;
        totalRead_ += got;
        if (read_ > info_.declaredSize)
            throw ZipError("Entry " + info_.name + " is longer than its header says");
        if (totalRead_ > maxTotal_)
            throw ZipError("The archive unpacks to more than " + std::to_string(maxTotal_) +
                           " bytes");
        return static_cast<std::size_t>(got);
    }

  private:
    zip_file_t* file_;
    ZipEntryInfo info_;
    std::uint64_t read_ = 0;
    // Shared with the LibzipReader and its other entry readers, and never reset. Reading a
    // 6400-byte entry twice adds 12800 to it.
    std::uint64_t& totalRead_;
    std::uint64_t maxTotal_;
};

class LibzipReader final : public ZipReader {
  public:
    LibzipReader(std::string_view bytes, const ZipLimits& limits) : limits_(limits) {
        if (bytes.empty())
            throw ZipError("Cannot open the archive: it is empty");
        if (bytes.size() > limits.maxArchiveBytes)
            throw ZipError("The archive is larger than " + std::to_string(limits.maxArchiveBytes) +
                           " bytes");
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to free the buffer, which stays the caller's and is read in
        // place.
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source != nullptr) {
            // ZIP_CHECKCONS asks for extra consistency checks of the archive's structure. On
            // success the archive owns the source; on failure it is still ours to free.
            archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
            if (archive_ == nullptr)
                zip_source_free(source);
        }
        if (archive_ == nullptr) {
            // The message is built before zip_error_fini releases the error it comes from.
            std::string message = "Cannot open the archive: " + libzipMessage(&error);
            zip_error_fini(&error);
            throw ZipError(message);
        }
        zip_error_fini(&error);
        // A constructor that throws does not get its destructor run, so the archive has to be
        // discarded here.
        try {
            readDirectory();
        } catch (...) {
            zip_discard(archive_);
            throw;
        }
    }
    ~LibzipReader() override { zip_discard(archive_); }
    LibzipReader(const LibzipReader&) = delete;
    LibzipReader& operator=(const LibzipReader&) = delete;

    std::size_t entryCount() const override { return entries_.size(); }
    ZipEntryInfo entry(std::size_t index) const override { return entries_.at(index); }

    std::unique_ptr<ZipEntryReader> open(std::size_t index) override {
        // The bounds check of at() comes first, so an index past the end throws std::out_of_range
        // before libzip is asked.
        const ZipEntryInfo& info = entries_.at(index);
        zip_file_t* file = zip_fopen_index(archive_, index, 0);
        if (file == nullptr)
            throw ZipError("Cannot open entry " + info.name + ": " + zip_strerror(archive_));
        return std::make_unique<LibzipEntryReader>(file, info, totalRead_,
                                                   limits_.maxTotalUnpackedBytes);
    }

  private:
    // Fills entries_ in libzip's own order, so an index into it is also the index that open()
    // passes to zip_fopen_index. The entry count is checked before anything is reserved.
    void readDirectory() {
        const zip_int64_t count = zip_get_num_entries(archive_, 0);
        if (count < 0)
            throw ZipError("Cannot read the archive's directory");
        if (static_cast<std::uint64_t>(count) > limits_.maxEntries)
            throw ZipError("The archive has more than " + std::to_string(limits_.maxEntries) +
                           " entries");
        std::uint64_t declaredTotal = 0;
        entries_.reserve(static_cast<std::size_t>(count));
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            // Both the name and the size must be marked valid, because the later checks rest on
            // them.
            if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
                !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
                throw ZipError("Cannot read entry " + std::to_string(i) + ": " +
                               zip_strerror(archive_));
            ZipEntryInfo info;
            info.name = st.name;
            info.declaredSize = st.size;
            info.isDirectory = !info.name.empty() && info.name.back() == '/';
            // Written as a subtraction so that huge declared sizes cannot overflow a sum. With a
            // limit of 100 and 60 already declared, 40 still fits and 41 is refused. The total
            // never passes the limit, so the difference cannot wrap.
            if (st.size > limits_.maxTotalUnpackedBytes - declaredTotal)
                throw ZipError("The archive unpacks to more than " +
                               std::to_string(limits_.maxTotalUnpackedBytes) + " bytes");
            declaredTotal += st.size;
            entries_.push_back(std::move(info));
        }
    }

    ZipLimits limits_;
    zip_t* archive_ = nullptr;
    std::vector<ZipEntryInfo> entries_;
    std::uint64_t totalRead_ = 0;
};

// The end-of-central-directory record alone: libzip writes nothing for an archive without
// entries, but an empty archive is still a valid one.
std::string emptyZip() {
    // 4 signature bytes and 18 zero bytes make the 22-byte record, with no entries and no comment.
    return std::string("PK\x05\x06", 4) + std::string(18, '\0');
}

std::string readWholeSource(zip_source_t* source) {
    if (zip_source_open(source) != 0)
        throw ZipError(std::string("Cannot read the written archive: ") +
                       libzipMessage(zip_source_error(source)));
    std::string out;
    char chunk[16384];
    zip_int64_t n;
    while ((n = zip_source_read(source, chunk, sizeof chunk)) > 0)
        out.append(chunk, static_cast<std::size_t>(n));
    // Closed before the result is judged, so a failed read closes the source too.
    zip_source_close(source);
    if (n < 0)
        throw ZipError(std::string("Cannot read the written archive: ") +
                       libzipMessage(zip_source_error(source)));
    return out;
}

}  // namespace

std::unique_ptr<ZipReader> openZipFromMemory(std::string_view bytes, const ZipLimits& limits) {
    return std::make_unique<LibzipReader>(bytes, limits);
}

std::string readZipEntry(ZipReader& reader, std::size_t index) {
    auto entry = reader.open(index);
    std::string out;
    char chunk[16384];
    // A return of 0 ends the loop; a damaged or oversized entry leaves it by ZipError, and the
    // entry is closed either way.
    while (const std::size_t n = entry->read(chunk, sizeof chunk))
        out.append(chunk, n);
    return out;
}

std::string buildZip(const std::vector<ZipEntry>& entries) {
    if (entries.empty())
        return emptyZip();
    zip_error_t error;
    zip_error_init(&error);
    // An empty growing buffer that libzip writes the archive into. As in the reader, it has to be
    // freed here only if opening the archive on it fails.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = target ? zip_open_from_source(target, ZIP_TRUNCATE, &error) : nullptr;
    if (archive == nullptr) {
        if (target)
            zip_source_free(target);
        std::string message = "Cannot create an archive: " + libzipMessage(&error);
        zip_error_fini(&error);
        throw ZipError(message);
    }
    zip_error_fini(&error);
    zip_source_keep(target);  // the written bytes are read back after zip_close

    // Releases both references to the target, the archive's through zip_discard and the one kept
    // above. Callers build the message first, as zip_strerror needs the archive alive.
    auto fail = [&](const std::string& message) {
        zip_discard(archive);
        zip_source_free(target);
        throw ZipError(message);
    };
    for (const ZipEntry& e : entries) {
        if (e.name.empty())
            fail("An archive entry needs a name");
        // The entry's bytes are not copied and are read when zip_close compresses them, so the
        // caller's entries must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, e.data.data(), e.data.size(), 0);
        if (data == nullptr)
            fail("Cannot add entry " + e.name + ": " + zip_strerror(archive));
        // Without ZIP_FL_OVERWRITE a name that is already present makes this fail, which is how
        // repeated names are refused. The archive takes over the data source only on success.
        const zip_int64_t index = zip_file_add(archive, e.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            fail("Cannot add entry " + e.name + ": " + zip_strerror(archive));
        }
        const auto i = static_cast<zip_uint64_t>(index);
        if (zip_file_set_mtime(archive, i, kFixedModificationTime, 0) != 0 ||
            zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 9) != 0)
            fail("Cannot add entry " + e.name + ": " + zip_strerror(archive));
    }
    // The archive is written here. After a failed close it is still open, so fail() may discard
    // it; after a success only the kept reference to the target is left.
    if (zip_close(archive) != 0)
        fail(std::string("Cannot write the archive: ") + zip_strerror(archive));
    try {
        std::string out = readWholeSource(target);
        zip_source_free(target);
        return out;
    } catch (...) {
        zip_source_free(target);
        throw;
    }
}

void writeZipFile(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
    // Built before any file is touched, so a refused entry leaves the disk as it was.
    const std::string bytes = buildZip(entries);
    std::filesystem::path temporary = path;
    // The temporary file sits beside the target, which keeps the rename within one directory.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the last bytes, so the stream is tested only afterwards; a full disk may
        // show up just here. A file that could not be opened ends in the same check.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw ZipError("Cannot write " + temporary.string());
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // A failed removal is ignored so that the error reported is the one from the rename.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw ZipError("Cannot write " + path.string() + ": " + ec.message());
    }
}

}  // namespace qm::platform
