/*
 * Checks the zip reader and writer against each other and against damaged input. Archives come
 * from buildZip, and the helpers then patch header fields or bytes at known offsets of the zip
 * format to get the broken cases. readEverything opens an archive and unpacks its entries, so a
 * case passes whether the damage is noticed while opening or while reading.
 */
#include "platform/zip_archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace qm::platform {
namespace {

std::string repeated(std::string_view chunk, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += chunk;
    return out;
}

std::vector<ZipEntry> sampleEntries() {
    // The samples cover a long repetitive text (32 characters 200 times, 6400 bytes), an empty
    // entry, bytes that are not text and a name with a folder. Together they hold 6406 bytes. The
    // explicit length of 4 is needed because the third entry starts with a zero byte.
    return {{"Ally.json", repeated("{\"name\":\"Grey Warden\",\"mana\":3},", 200)},
            {"Empty.json", ""},
            {"Bytes", std::string("\0\x01\xFF\xFE", 4)},
            {"sub/Quest.json", "[]"}};
}

// Opens and reads every entry, as an unpacker would.
void readEverything(std::string_view bytes, const ZipLimits& limits = {}) {
    auto reader = openZipFromMemory(bytes, limits);
    for (std::size_t i = 0; i < reader->entryCount(); ++i)
        readZipEntry(*reader, i);
}

// Reads a little-endian number from its highest byte down: 00 19 00 00 gives 0x1900, which is
// 6400. The cast to unsigned char keeps bytes above 0x7F from being sign-extended.
std::uint32_t readU32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// The reverse of readU32, lowest byte first: 10 is stored as 0A 00 00 00.
void writeU32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Rewrites the uncompressed size that the first entry's local and central headers declare.
std::string withDeclaredSize(std::string zip, std::uint32_t size) {
    // The uncompressed size lies 22 bytes into a local header and 24 bytes into a central one.
    // Both are changed, so that the headers still agree with each other and only the data
    // contradicts them.
    writeU32(zip, 22, size);
    const std::size_t central = zip.find(std::string("PK\x01\x02", 4));
    writeU32(zip, central + 24, size);
    return zip;
}

TEST(ZipArchive, WrittenEntriesReadBackInOrderWithTheirBytes) {
    const auto entries = sampleEntries();
    const std::string zip = buildZip(entries);
    auto reader = openZipFromMemory(zip);
    ASSERT_EQ(reader->entryCount(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        const ZipEntryInfo info = reader->entry(i);
        EXPECT_EQ(info.name, entries[i].name);
        EXPECT_EQ(info.declaredSize, entries[i].data.size());
        EXPECT_FALSE(info.isDirectory);
        EXPECT_EQ(readZipEntry(*reader, i), entries[i].data);
    }
    // The limit is the first entry's 6400 bytes alone, while the archive holds four entries and
    // their headers.
    EXPECT_LT(zip.size(), entries[0].data.size()) << "entries are deflated";
    EXPECT_EQ(buildZip(entries), zip) << "the same entries give the same bytes";
}

TEST(ZipArchive, AnArchiveWithoutEntriesIsValid) {
    const std::string zip = buildZip({});
    EXPECT_EQ(openZipFromMemory(zip)->entryCount(), 0u);
}

TEST(ZipArchive, DamagedArchivesAreRefused) {
    const std::string good = buildZip(sampleEntries());
    // The data follows a 30-byte local header, the 9-byte name and an extra field, whose length is
    // stored little-endian in bytes 28 and 29.
    const std::size_t firstData =
        30 + std::string("Ally.json").size() +
        (static_cast<unsigned char>(good[28]) | static_cast<unsigned char>(good[29]) << 8);
    std::string flipped = good;
    // Inverts 36 bytes inside the compressed data and leaves the headers as they were.
    for (std::size_t i = firstData + 4; i < firstData + 40; ++i)
        flipped[i] = static_cast<char>(~flipped[i]);
    std::string badCentral = good;
    badCentral[badCentral.find(std::string("PK\x01\x02", 4))] = 'X';

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a zip", repeated("this is not an archive ", 20)},
        {"first half", good.substr(0, good.size() / 2)},
        {"last bytes cut", good.substr(0, good.size() - 5)},
        {"first bytes cut", good.substr(7)},
        {"compressed data damaged", flipped},
        {"central directory damaged", badCentral},
        {"size declared too small", withDeclaredSize(good, 10)},
        {"size declared too large", withDeclaredSize(good, readU32(good, 22) + 100)},
    };
    // openZipFromMemory may refuse some cases and readZipEntry others; both must do it with
    // ZipError.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(readEverything(c.bytes), ZipError);
    }
}

TEST(ZipArchive, ArchivesOverALimitAreRefused) {
    const auto entries = sampleEntries();
    const std::string zip = buildZip(entries);
    std::uint64_t total = 0;
    for (const auto& e : entries)
        total += e.data.size();

    const struct {
        const char* name;
        ZipLimits limits;
        bool refused;
    } cases[] = {
        {"at every limit", {zip.size(), entries.size(), total}, false},
        {"archive bytes", {zip.size() - 1, entries.size(), total}, true},
        {"entry count", {zip.size(), entries.size() - 1, total}, true},
        {"unpacked bytes", {zip.size(), entries.size(), total - 1}, true},
    };
    // A limit equal to the real value is allowed and one less is refused. With 6405 unpacked bytes
    // allowed, the first three entries use 6404, and the last one's 2 bytes no longer fit in the 1
    // left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refused) {
            EXPECT_THROW(readEverything(zip, c.limits), ZipError);
        } else {
            EXPECT_NO_THROW(readEverything(zip, c.limits));
        }
    }
}

TEST(ZipArchive, UnpackedBytesAreCountedNotTakenFromTheHeaders) {
    // The header claims a few bytes; the entry inflates to far more than the limit.
    const std::string big(1 << 20, 'a');
    // 16 bytes are declared for an entry of 1048576, so opening under the 4096-byte limit succeeds
    // and only reading can find the difference.
    const std::string zip = withDeclaredSize(buildZip({{"Big.json", big}}), 16);
    ZipLimits limits;
    limits.maxTotalUnpackedBytes = 4096;
    auto reader = openZipFromMemory(zip, limits);  // the declared sizes pass
    EXPECT_THROW(readZipEntry(*reader, 0), ZipError);
}

TEST(ZipArchive, WriterRefusesEmptyAndRepeatedNames) {
    EXPECT_THROW(buildZip({{"", "x"}}), ZipError);
    EXPECT_THROW(buildZip({{"Ally.json", "1"}, {"Ally.json", "2"}}), ZipError);
}

TEST(ZipArchive, WritesAnArchiveFileOrFailsCleanly) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("qm_zip_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "all.zip";
    writeZipFile(path, sampleEntries());
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Comparing with a second build works because the same entries give the same bytes.
    EXPECT_EQ(bytes, buildZip(sampleEntries()));
    EXPECT_FALSE(std::filesystem::exists(dir / "all.zip.tmp"));

    // The parent folder does not exist, so the temporary file cannot be created and the write
    // fails before any rename.
    EXPECT_THROW(writeZipFile(dir / "missing" / "all.zip", sampleEntries()), ZipError);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qm::platform
