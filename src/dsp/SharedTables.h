#pragma once

#include <map>
#include <memory>
#include <mutex>

// Read-only tables that depend only on a key (a sample rate, a mode and a rate), shared by every state
// of the process that asks for the same key while any of them holds one, so that sixteen voices of a
// module, and the next graph's, compute a table once. Asked for on the message thread; the audio
// thread only reads a table it was handed.
namespace tessivane
{
template <typename Table, typename Key>
class SharedTables
{
public:
    // The table made for `key`, or a new one from `make()` (returning a std::shared_ptr<const Table>)
    // when no state holds one any more.
    template <typename Make>
    static std::shared_ptr<const Table> obtain (const Key& key, Make&& make)
    {
        static std::mutex mutex;
        static std::map<Key, std::weak_ptr<const Table>> made;
        const std::scoped_lock lock (mutex);
        auto& slot = made[key];
        if (auto existing = slot.lock())
            return existing;
        std::shared_ptr<const Table> fresh = make();
        slot = fresh;
        return fresh;
    }
};
} // namespace tessivane
