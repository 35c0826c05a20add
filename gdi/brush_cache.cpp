// Guarded by its own lock, which is always taken before the handle table's
// and never held while a brush is released (a release may report).
#include "gdi/brush_cache.h"

#include "gdi/gdi_objects.h"

namespace From_OWL {
namespace BrushCache {
namespace {

struct Entry {
    HBRUSH brush;
    COLORREF color;
};

SRWLOCK cacheLock = SRWLOCK_INIT;
Entry entries[Size] = {};

class CacheGuard {
public:
    CacheGuard() { AcquireSRWLockExclusive(&cacheLock); }
    ~CacheGuard() { ReleaseSRWLockExclusive(&cacheLock); }
};

} // namespace

HBRUSH Lookup(COLORREF color)
{
    CacheGuard guard;
    for (int i = 0; i < Size && entries[i].brush; ++i) {
        if (entries[i].color != color)
            continue;
        const Entry found = entries[i];
        for (int j = i; j > 0; --j)
            entries[j] = entries[j - 1];
        entries[0] = found;
        return found.brush;
    }
    return nullptr;
}

void Insert(HBRUSH brush, COLORREF color)
{
    if (!brush)
        return; // a null entry would end the list and orphan the rest
    HBRUSH evicted;
    {
        CacheGuard guard;
        // Registered before the entries move, so that a failure changes nothing.
        try {
            TGdiObject::RefAdd(brush, GDI_KIND_BRUSH);
        } catch (...) {
            DeleteObject(brush);
            throw;
        }
        evicted = entries[Size - 1].brush;
        for (int j = Size - 1; j > 0; --j)
            entries[j] = entries[j - 1];
        entries[0] = Entry{brush, color};
    }
    if (evicted)
        TGdiObject::RefDec(evicted);
}

void Clear()
{
    Entry old[Size];
    {
        CacheGuard guard;
        for (int i = 0; i < Size; ++i) {
            old[i] = entries[i];
            entries[i] = Entry{};
        }
    }
    for (const Entry& e : old)
        if (e.brush)
            TGdiObject::RefDec(e.brush);
}

bool EntryAt(int index, HBRUSH* brush, COLORREF* color)
{
    CacheGuard guard;
    if (index < 0 || index >= Size || !entries[index].brush)
        return false;
    *brush = entries[index].brush;
    *color = entries[index].color;
    return true;
}

} // namespace BrushCache
} // namespace From_OWL
