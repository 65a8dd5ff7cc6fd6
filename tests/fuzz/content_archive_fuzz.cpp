// The content archive reader: an archive either unpacks into its entries or is refused with a
// ZipError, within small limits; each entry that names a known list is checked record by record
// as the content tool checks it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/content/content_list_registry.h"
#include "core/content/jsons_server_loader.h"
#include "fuzz/fuzz_support.h"
#include "platform/zip_archive.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::setUp();
    qm::registerContentLists();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const qm::platform::ZipLimits limits{
        .maxArchiveBytes = 1u << 20, .maxEntries = 64, .maxTotalUnpackedBytes = 8u << 20};
    qm::JsonTable table;
    try {
        table = qm::JsonsServerLoader::unzipJsons(bytes, limits);
    } catch (const qm::platform::ZipError&) {
        return 0;
    }
    for (const auto& [name, text] : table)
        if (const auto* type = qm::ContentListRegistry::find(name)) {
            std::size_t records = 0;
            (void)type->check(text, records);
        }
    return 0;
}
