// The process-wide reference counts of the GDI handles that wrappers created
// or adopted. Flat calls may come from any thread, so every table operation
// runs under one lock; the lock is never held while GDI deletes an object or
// the error handler runs. Counts are 32 bits wide so that many holders of one
// handle can never wrap to 0 and delete a selected object.
#include "base/error_report.h"
#include "gdi/gdi_objects.h"

#include <vector>

namespace From_OWL {
namespace {

// Held for a few hundred instructions at most: a short spin on another core
// usually outlasts the holder; beyond it the waiter sleeps.
constexpr DWORD SpinBeforeSleep = 1000;

struct Entry {
    HGDIOBJ handle;
    eGdiKind kind;
    uint32_t count;
};

// A lock that sleeps: with more drawing threads than cores, a waiter must
// give its time slice to the holder instead of spinning through it. A
// critical section, because under Wine an uncontended SRW lock costs about
// three times as much, and every character takes this lock ten times.
// Never deleted: a release may still come while the module unloads.
CRITICAL_SECTION& TableLock()
{
    static struct Lock {
        CRITICAL_SECTION section;
        Lock() { InitializeCriticalSectionEx(&section, SpinBeforeSleep, CRITICAL_SECTION_NO_DEBUG_INFO); }
    } lock;
    return lock.section;
}

// The table empties after almost every character; its storage is kept so
// that refilling it allocates nothing. `table` is null while it is empty.
std::vector<Entry> storage;
std::vector<Entry>* table = nullptr;

class TableGuard {
public:
    TableGuard() { EnterCriticalSection(&TableLock()); }
    ~TableGuard() { LeaveCriticalSection(&TableLock()); }
};

Entry* Find(HGDIOBJ h)
{
    if (!table)
        return nullptr;
    for (Entry& e : *table)
        if (e.handle == h)
            return &e;
    return nullptr;
}

} // namespace

void TGdiObject::RefAdd(HGDIOBJ h, eGdiKind kind)
{
    if (!h)
        return;
    TableGuard guard;
    if (Entry* e = Find(h)) {
        ++e->count;
        return;
    }
    storage.push_back(Entry{h, kind, 1}); // when this throws, nothing is registered
    table = &storage;
}

void TGdiObject::RegisterOwned(eGdiKind kind)
{
    try {
        RefAdd(handle, kind);
    } catch (...) {
        // Forgotten as well as deleted: the value may soon name another
        // thread's object, which this wrapper must never release.
        DeleteObject(handle);
        handle = nullptr;
        throw;
    }
}

void TGdiObject::RefInc(HGDIOBJ h)
{
    TableGuard guard;
    if (Entry* e = Find(h))
        ++e->count;
}

void TGdiObject::RefDec(HGDIOBJ h)
{
    {
        TableGuard guard;
        Entry* e = Find(h);
        if (!e || --e->count > 0)
            return;
        table->erase(table->begin() + (e - table->data()));
        if (table->empty())
            table = nullptr;
    }
    if (!DeleteObject(h)) {
        try {
            ErrorHandler(ErrorFormat::RefDecDeleteFailed, static_cast<unsigned>(reinterpret_cast<UINT_PTR>(h)));
        } catch (...) {
            // A release cannot be abandoned halfway; the report has been made.
        }
    }
}

uint32_t TGdiObject::RefCount(HGDIOBJ h)
{
    TableGuard guard;
    const Entry* e = Find(h);
    return e ? e->count : 0;
}

size_t TGdiObject::TableSize()
{
    TableGuard guard;
    return table ? table->size() : 0;
}

bool TGdiObject::TableExists()
{
    TableGuard guard;
    return table != nullptr;
}

} // namespace From_OWL
