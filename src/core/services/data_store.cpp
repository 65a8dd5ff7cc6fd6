#include "core/services/data_store.h"

namespace qm {

DataStore& DataStore::session() {
    static DataStore store;
    return store;
}

void DataStore::clear() {
    // Records are released outside the lock: a record's destructor may use the store.
    std::unordered_map<std::type_index, std::shared_ptr<void>> old;
    {
        std::lock_guard lock(mutex_);
        old.swap(data_);
    }
}

}  // namespace qm
