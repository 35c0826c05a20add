// A process-wide store of immutable values under byte-string keys, shared by
// every thread, bounded by the bytes it really holds (keys and bookkeeping
// included): past the bound the least recently used values go first. Values
// are handed out as shared pointers, so one dropped from the store lives on
// while a caller still uses it.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

template <typename Value>
class LruCache {
public:
    explicit LruCache(std::size_t maxBytes) : maxBytes_(maxBytes) {}
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    std::shared_ptr<const Value> Find(const std::string& key)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = index_.find(key);
        if (it == index_.end())
            return nullptr;
        order_.splice(order_.begin(), order_, it->second.place);
        return it->second.value;
    }

    // Keeps value under key (valueBytes: what it holds beyond its own size);
    // a value already kept under key stays. std::bad_alloc passes on.
    void Keep(const std::string& key, std::shared_ptr<const Value> value, std::size_t valueBytes)
    {
        const std::size_t bytes = EntryBytes(key, valueBytes);
        std::lock_guard<std::mutex> lock(mutex_);
        if (bytes > maxBytes_ || index_.count(key))
            return;
        order_.push_front(key);
        try {
            index_.emplace(key, sEntry{std::move(value), order_.begin(), bytes});
        } catch (...) {
            order_.pop_front();
            throw;
        }
        bytes_ += bytes;
        while (bytes_ > maxBytes_) {
            const auto old = index_.find(order_.back());
            bytes_ -= old->second.bytes;
            index_.erase(old);
            order_.pop_back();
        }
    }

    std::size_t Bytes()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return bytes_;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        index_.clear();
        order_.clear();
        bytes_ = 0;
    }

private:
    struct sEntry {
        std::shared_ptr<const Value> value;
        std::list<std::string>::iterator place;
        std::size_t bytes;
    };

    // The value, its shared pointer's control block, the key twice (in the
    // index and in the order) with their heap buffers, and the nodes.
    static std::size_t EntryBytes(const std::string& key, std::size_t valueBytes)
    {
        const std::size_t keyBytes = sizeof(std::string) + (key.size() > 15 ? key.size() + 1 : 0);
        return sizeof(Value) + valueBytes + 4 * sizeof(void*)  // value and control block
               + keyBytes + sizeof(sEntry) + 3 * sizeof(void*) // index node and bucket
               + keyBytes + 2 * sizeof(void*);                 // order node
    }

    std::mutex mutex_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::list<std::string> order_; // most recently used first
    std::unordered_map<std::string, sEntry> index_;
};
