// The process-wide reference counts of the GDI handles that wrappers created
// or adopted. Flat calls may come from any thread, so every table operation
// runs under one lock; the lock is never held while GDI deletes an object or
// the error handler runs. Counts are 32 bits wide so that many holders of one
// handle can never wrap to 0 and delete a selected object.
#include "engine/error_report.h"
#include "gdi/gdi_objects.h"

#include <atomic>
#include <vector>

namespace From_OWL {
namespace {

struct Entry {
    HGDIOBJ handle;
    eGdiKind kind;
    uint32_t count;
};

// Every character takes and drops the lock a dozen times, for a few
// instructions each: a spin lock costs a fraction of an SRW lock here.
std::atomic_flag tableLock = ATOMIC_FLAG_INIT;

// The table empties after almost every character; its storage is kept so
// that refilling it allocates nothing. `table` is null while it is empty.
std::vector<Entry> storage;
std::vector<Entry>* table = nullptr;

class TableGuard {
public:
    TableGuard()
    {
        while (tableLock.test_and_set(std::memory_order_acquire))
            YieldProcessor();
    }
    ~TableGuard() { tableLock.clear(std::memory_order_release); }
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
    if (!table)
        table = &storage;
    table->push_back(Entry{h, kind, 1});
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
