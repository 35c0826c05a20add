// The module's lock count: every live object of the library and every
// LockServer(TRUE) holds one; DllCanUnloadNow answers S_OK only at 0.
// Changed atomically: objects may live on several threads' apartments.
#pragma once

#include <windows.h>

namespace RwModule {

void Lock();
void Unlock();
LONG LockCount();

// The DLL's own instance (for its file name and resources).
HINSTANCE Instance();
void SetInstance(HINSTANCE instance);

// Holds one module lock for as long as the owning object lives.
class LockHolder {
public:
    LockHolder() { Lock(); }
    ~LockHolder() { Unlock(); }
    LockHolder(const LockHolder&) : LockHolder() {}
    LockHolder& operator=(const LockHolder&) { return *this; }
};

} // namespace RwModule
