#pragma once
// A store of records keyed by their type, at most one record per type: the session's store of
// the current user's data, the battle state and the parsed content lists.
//
// `DataStore::session()` is the session's store; the session object owns its life (it clears it
// on a hard reset). Every operation takes the store's lock, so the content worker thread and the
// main thread may use it at once; `AddOrGetData` is the atomic check-and-add for callers that may
// race to fill the same entry.
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace qm {

class DataStore {
  public:
    static DataStore& session();

    // The record held under T, or null.
    template <class T>
    std::shared_ptr<T> GetData() const {
        std::lock_guard lock(mutex_);
        const auto it = data_.find(typeid(T));
        return it == data_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    // Stores the record under T, replacing the one held; a null record changes nothing.
    template <class T>
    void UpdateOrAddData(std::shared_ptr<T> record) {
        if (!record)
            return;
        std::lock_guard lock(mutex_);
        data_[typeid(T)] = std::move(record);
    }

    // Stores the record unless it is null or something is held under T already.
    template <class T>
    bool AddData(std::shared_ptr<T> record) {
        if (!record)
            return false;
        std::lock_guard lock(mutex_);
        return data_.try_emplace(typeid(T), std::move(record)).second;
    }

    // Stores the record when nothing is held under T, and returns what is held afterwards
    // (the given record, or the one another caller stored first).
    template <class T>
    std::shared_ptr<T> AddOrGetData(std::shared_ptr<T> record) {
        std::lock_guard lock(mutex_);
        if (!record) {
            const auto it = data_.find(typeid(T));
            return it == data_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
        }
        const auto [it, added] = data_.try_emplace(typeid(T), record);
        return added ? record : std::static_pointer_cast<T>(it->second);
    }

    template <class T>
    void RemoveData() {
        std::lock_guard lock(mutex_);
        data_.erase(typeid(T));
    }

    template <class T>
    bool ExistData() const {
        std::lock_guard lock(mutex_);
        return data_.count(typeid(T)) != 0;
    }

    void clear();

  private:
    mutable std::mutex mutex_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> data_;
};

}  // namespace qm
