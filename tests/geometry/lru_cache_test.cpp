// The process-wide store under byte-string keys: the least recently used
// value goes first past the bound, which counts keys too; a kept value is
// never replaced; a value dropped lives on with whoever holds it; threads
// share it.
#include "base/lru_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

std::shared_ptr<const std::vector<char>> Value(std::size_t bytes, char fill)
{
    return std::make_shared<const std::vector<char>>(bytes, fill);
}

} // namespace

TEST(LruCache, TheLeastRecentlyUsedGoesFirstAndKeysCount)
{
    LruCache<std::vector<char>> cache(16 * 1024);
    for (int k = 0; k < 10; ++k)
        cache.Keep("key" + std::to_string(k), Value(1000, 'a'), 1000);
    ASSERT_TRUE(cache.Find("key0")); // now the most recently used
    for (int k = 10; k < 16; ++k)
        cache.Keep("key" + std::to_string(k), Value(1000, 'a'), 1000);
    EXPECT_LE(cache.Bytes(), 16u * 1024);
    EXPECT_TRUE(cache.Find("key0"));
    EXPECT_FALSE(cache.Find("key1"));
    EXPECT_TRUE(cache.Find("key15"));

    // The same values under keys of 2,000 bytes: fewer fit.
    LruCache<std::vector<char>> longKeys(16 * 1024);
    int kept = 0;
    for (int k = 0; k < 16; ++k) {
        longKeys.Keep(std::string(2000, 'k') + std::to_string(k), Value(1000, 'a'), 1000);
        EXPECT_LE(longKeys.Bytes(), 16u * 1024);
    }
    for (int k = 0; k < 16; ++k)
        kept += longKeys.Find(std::string(2000, 'k') + std::to_string(k)) != nullptr;
    EXPECT_LE(kept, 4);
    EXPECT_GE(kept, 1);

    // Larger than the whole bound: not kept, nothing else dropped.
    cache.Keep("huge", Value(32 * 1024, 'h'), 32 * 1024);
    EXPECT_FALSE(cache.Find("huge"));
    EXPECT_TRUE(cache.Find("key15"));
}

TEST(LruCache, AKeptValueStaysAndADroppedOneLivesOnWithItsHolder)
{
    LruCache<std::vector<char>> cache(8 * 1024);
    cache.Keep("k", Value(100, 'a'), 100);
    cache.Keep("k", Value(100, 'b'), 100);
    const std::shared_ptr<const std::vector<char>> held = cache.Find("k");
    ASSERT_TRUE(held);
    EXPECT_EQ('a', held->front());
    cache.Clear();
    EXPECT_FALSE(cache.Find("k"));
    EXPECT_EQ(0u, cache.Bytes());
    EXPECT_EQ('a', held->back());
}

TEST(LruCache, ThreadsShareItWithinItsBound)
{
    LruCache<std::vector<char>> cache(64 * 1024);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&cache, t] {
            for (int k = 0; k < 5000; ++k) {
                const std::string key = "key" + std::to_string((k * 7 + t) % 300);
                if (const auto found = cache.Find(key))
                    EXPECT_EQ(static_cast<char>(key.size()), found->front());
                else
                    cache.Keep(key, Value(500, static_cast<char>(key.size())), 500);
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_LE(cache.Bytes(), 64u * 1024);
    EXPECT_GT(cache.Bytes(), 32u * 1024);
}
