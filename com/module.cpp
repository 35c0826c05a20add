/*
 * Holds two module-wide values: a lock count changed only by interlocked calls, and the instance
 * handle, null until SetInstance stores one.
 */
#include "com/module.h"

namespace RwModule {
namespace {
volatile LONG lockCount = 0;
HINSTANCE instance = nullptr;
} // namespace

void Lock()
{
    InterlockedIncrement(&lockCount);
}

void Unlock()
{
    InterlockedDecrement(&lockCount);
}

LONG LockCount()
{
    // Exchanging 0 for 0 changes nothing, but reads the count atomically.
    return InterlockedCompareExchange(&lockCount, 0, 0);
}

HINSTANCE Instance()
{
    return instance;
}

void SetInstance(HINSTANCE module)
{
    instance = module;
}

} // namespace RwModule
