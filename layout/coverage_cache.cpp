/*
 * Keeps recently used cluster coverages for the whole process, under a byte string built from what
 * shaped their pixels. Callers build a key, ask FindSharedCoverage, and on a miss render the
 * coverage and hand it to ShareCoverage. Both work on copies under one mutex, so no caller holds a
 * reference into the store.
 */
#include "layout/coverage_cache.h"

#include <cstring>
#include <cwchar>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

// About 8 MB of coverage (a 20-pixel glyph holds about 300 bytes).
constexpr std::size_t MaxBytes = std::size_t(8) << 20;
constexpr std::size_t MaxEntries = 16384;

template <typename T>
void Append(std::vector<uint8_t>& bytes, const T& value)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof value);
}

struct sKeyHash {
    std::size_t operator()(const sCoverageKey& key) const { return key.Hash(); }
};

// order_ owns the entries, most recently used first, and index_ finds them by key. Both must
// change together under mutex_, and bytes_ must equal the sum of the alpha sizes in order_.
class sSharedCoverages {
public:
    bool Find(const sCoverageKey& key, sClusterCoverage* out)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = index_.find(key);
        if (it == index_.end())
            return false;
        // splice moves the node without copying it, so the iterator kept in index_ stays valid.
        order_.splice(order_.begin(), order_, it->second); // most recently used first
        *out = it->second->second;
        return true;
    }

    void Put(const sCoverageKey& key, const sClusterCoverage& coverage)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Two threads can miss the same key and both render it; the first result stays and bytes_
        // is not counted twice.
        if (index_.count(key))
            return;
        order_.emplace_front(key, coverage);
        index_.emplace(key, order_.begin());
        bytes_ += coverage.alpha.size();
        // Blank coverages add nothing to bytes_, so the entry limit is what bounds them. A
        // coverage larger than MaxBytes empties the whole list, itself included.
        while (!order_.empty() && (bytes_ > MaxBytes || order_.size() > MaxEntries)) {
            bytes_ -= order_.back().second.alpha.size();
            // The index entry goes first, because the key used to find it lives in the node that
            // pop_back destroys.
            index_.erase(order_.back().first);
            order_.pop_back();
        }
    }

private:
    using sEntry = std::pair<sCoverageKey, sClusterCoverage>;
    std::mutex mutex_;
    std::list<sEntry> order_;
    std::unordered_map<sCoverageKey, std::list<sEntry>::iterator, sKeyHash> index_;
    std::size_t bytes_ = 0;
};

sSharedCoverages& Shared()
{
    static sSharedCoverages shared;
    return shared;
}

} // namespace

sCoverageKey::sCoverageKey(const sShapedText& shaped, const sLayoutCluster& cluster, int tenths)
{
    // The font field by field, its face name up to its end: the bytes after
    // the terminator are whatever the LOGFONTW was filled with.
    const LOGFONTW& f = shaped.Fonts[static_cast<std::size_t>(cluster.font)];
    Append(bytes_, f.lfHeight);
    Append(bytes_, f.lfWidth);
    Append(bytes_, f.lfWeight);
    const uint8_t flags[] = {f.lfItalic,       f.lfUnderline,     f.lfStrikeOut, f.lfCharSet,
                             f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,   f.lfPitchAndFamily};
    bytes_.insert(bytes_.end(), flags, flags + sizeof flags);
    const std::size_t face = wcsnlen(f.lfFaceName, LF_FACESIZE);
    // The length goes in before the name, so the bytes of a shorter or longer name cannot be taken
    // for the fields that follow.
    Append(bytes_, face);
    for (std::size_t i = 0; i < face; ++i)
        Append(bytes_, f.lfFaceName[i]);
    Append(bytes_, tenths);
    for (int32_t g = cluster.glyphStart; g < cluster.glyphEnd; ++g) {
        const std::size_t i = static_cast<std::size_t>(g);
        Append(bytes_, shaped.Glyphs[i]);
        Append(bytes_, shaped.Advances[i]);
        Append(bytes_, shaped.Offsets[i].du);
        Append(bytes_, shaped.Offsets[i].dv);
    }
}

std::size_t sCoverageKey::Hash() const
{
    // FNV-1a.
    uint64_t h = 14695981039346656037ull;
    for (const uint8_t b : bytes_)
        h = (h ^ b) * 1099511628211ull;
    // Where size_t has 32 bits only the low half is kept. Collisions do no harm, as operator==
    // compares all the bytes.
    return static_cast<std::size_t>(h);
}

bool FindSharedCoverage(const sCoverageKey& key, sClusterCoverage* out)
{
    return Shared().Find(key, out);
}

void ShareCoverage(const sCoverageKey& key, const sClusterCoverage& coverage)
{
    Shared().Put(key, coverage);
}
