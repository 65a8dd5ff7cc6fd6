#pragma once
// The client's own error codes, reported to the global error sink next to the server's codes.
#include <cstdint>

namespace qm::GameErrors {

enum class ErrorCodes : std::uint32_t {
    ERR_CONNECTION = 10000,
    ERR_SERVICE_TIMEOUT = 10001,
    ERR_RETURNED_SERVICE = 10003,
    ERR_UNHANDLE_EXCEPTION = 10004,
    ERR_DOWNLOAD_ASSET_TIMEOUT = 10005,
    ERR_GETTING_JSONS = 10006,
    ERR_DOWNLOAD_ASSEST_FROM_PAUSE = 10007,
    ERR_USER_DATA = 10008,
};

}  // namespace qm::GameErrors
