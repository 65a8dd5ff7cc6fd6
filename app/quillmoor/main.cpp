#include "core/services/logger.h"

int main() {
    qm::Logger::info("Quillmoor", "client starting");
    return 0;
}
