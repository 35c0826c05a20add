// splitmix64: a tiny, well-mixed generator whose sequence depends only on its
// seed, unlike the standard library's distributions, which differ between
// implementations. Seeded runs replay alike in every build.
#pragma once

#include <cstdint>
#include <vector>

class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : state_(seed) {}
    uint64_t Next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    // A whole number in [low, high].
    int Between(int low, int high) { return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1)); }
    bool Percent(int p) { return Below(100) < p; }
    template <class T>
    const T& Pick(const std::vector<T>& table)
    {
        return table[static_cast<size_t>(Below(static_cast<int>(table.size())))];
    }

private:
    uint64_t state_;
};
