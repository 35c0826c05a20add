// Running out of memory while a pen, font or brush is being registered in the
// handle table: the new GDI handle must not leak, and the table and the
// brush cache must stay consistent. This executable replaces the global
// operator new so that a chosen allocation can fail; nothing else may share it.
#include "gdi/brush_cache.h"
#include "gdi/gdi_objects.h"
#include "support/gdi_slots.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

using namespace From_OWL;

namespace {

// Counts down to the allocation that fails; below 0 nothing fails.
std::atomic<long> allocationsBeforeFailure{-1};

// The nth allocation from now (1 = the next one) throws std::bad_alloc.
void FailAllocation(long n)
{
    allocationsBeforeFailure = n - 1;
}

void StopFailing()
{
    allocationsBeforeFailure = -1;
}

} // namespace

// Takes memory from malloc, as the runtime's own operator new does, so that
// the runtime's operator delete still matches it.
void* operator new(std::size_t size)
{
    if (allocationsBeforeFailure.load() >= 0 && allocationsBeforeFailure.fetch_sub(1) == 0)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

namespace {

// Wrappers kept alive to make the table grow, one entry each.
class TableFiller {
public:
    void AddOne()
    {
        const int i = static_cast<int>(pens_.size());
        pens_.push_back(std::make_unique<TGdiPen>(RGB(i & 0xFF, (i >> 8) & 0xFF, 1), 2, PS_SOLID));
    }

private:
    std::vector<std::unique_ptr<TGdiPen>> pens_;
};

struct sAcquisition {
    const char* name;
    // Makes and drops the i-th object; only its registration may allocate.
    std::function<void(int i)> make;
};

const sAcquisition Acquisitions[] = {
    {"pen", [](int i) { TGdiPen pen(RGB(i & 0xFF, 7, 9), 3, PS_DASH); }},
    {"font",
     [](int i) {
         LOGFONTA lf = {};
         lf.lfHeight = 12 + i % 20;
         TGdiFont font(lf, 0.01 * i);
     }},
    {"brush", [](int i) { TGdiBrush brush(RGB(i & 0xFF, (i >> 8) & 0xFF, 200)); }},
};

} // namespace

// Each attempt runs with its one possible allocation set to fail; it succeeds
// as long as the table has room, and a filler entry is added after each, so
// that soon the table must grow and the failure lands on the registration.
TEST(AllocationFailure, NewHandleIsNeitherLeakedNorHalfRegistered)
{
    for (const sAcquisition& a : Acquisitions) {
        SCOPED_TRACE(a.name);
        a.make(100000); // the first object of a kind may make more than it keeps
        BrushCache::Clear();
        ASSERT_FALSE(TGdiObject::TableExists());
        const size_t freeBefore = FreeGdiSlots();

        bool failed = false;
        {
            TableFiller filler;
            for (int i = 0; i < (1 << 14) && !failed; ++i) {
                FailAllocation(1);
                try {
                    a.make(i);
                } catch (const std::bad_alloc&) {
                    failed = true;
                }
                StopFailing();
                filler.AddOne();
            }
            ASSERT_TRUE(failed) << "the table never had to grow";
            for (int slot = 0; slot < BrushCache::Size; ++slot) {
                HBRUSH brush;
                COLORREF color;
                if (BrushCache::EntryAt(slot, &brush, &color)) {
                    EXPECT_EQ(TGdiObject::RefCount(brush), 1u) << "cached brush " << slot << " is not in the table";
                    EXPECT_NE(GetObjectType(brush), 0u) << "cached brush " << slot << " was deleted";
                }
            }
        }
        BrushCache::Clear();
        EXPECT_FALSE(TGdiObject::TableExists());
        EXPECT_EQ(FreeGdiSlots(), freeBefore) << "GDI handles were left behind";
    }
}
