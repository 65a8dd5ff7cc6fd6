#pragma once
// Zip archives through libzip: reading an archive held in memory, and writing one from a set of
// named entries. A downloaded archive is outside input, so reading is bounded by ZipLimits: the
// archive size, the entry count and the declared sizes are checked when it is opened, and the
// bytes actually read are counted as well, since a header can lie.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qm::platform {

// A damaged, refused or unwritable archive.
struct ZipError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ZipLimits {
    std::uint64_t maxArchiveBytes = 64ull << 20;
    std::uint64_t maxEntries = 10'000;
    std::uint64_t maxTotalUnpackedBytes = 512ull << 20;
};

struct ZipEntryInfo {
    std::string name;  // as stored, in UTF-8
    std::uint64_t declaredSize = 0;
    bool isDirectory = false;
};

// Sequential reader of one entry's uncompressed bytes.
class ZipEntryReader {
  public:
    virtual ~ZipEntryReader() = default;
    // Copies up to `size` bytes into `out`; 0 at the end of the entry. Throws ZipError.
    virtual std::size_t read(char* out, std::size_t size) = 0;
};

class ZipReader {
  public:
    virtual ~ZipReader() = default;
    virtual std::size_t entryCount() const = 0;
    virtual ZipEntryInfo entry(std::size_t index) const = 0;
    // Throws ZipError when the entry cannot be opened (encrypted, unknown method, ...).
    virtual std::unique_ptr<ZipEntryReader> open(std::size_t index) = 0;
};

// Opens an archive held in memory; `bytes` must outlive the reader. Throws ZipError when the
// archive is damaged or over a limit.
std::unique_ptr<ZipReader> openZipFromMemory(std::string_view bytes, const ZipLimits& limits = {});

// The whole uncompressed content of one entry.
std::string readZipEntry(ZipReader& reader, std::size_t index);

struct ZipEntry {
    std::string name;
    std::string data;
};

// Builds a deflated archive of the entries in the given order, with a fixed modification time
// so that the same entries always give the same bytes. Throws ZipError on an empty or repeated
// name.
std::string buildZip(const std::vector<ZipEntry>& entries);

// Writes buildZip's archive to `path` through a temporary file and a rename, so a reader never
// sees half an archive. Throws ZipError.
void writeZipFile(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);

}  // namespace qm::platform
