/* A host linked by LLVM's lld-link against rwlib100.lib, the import library
 * made for the Microsoft linker: an independent linker of that format reads
 * it. Compiled by clang for the Microsoft ABI with no platform headers and no
 * C runtime, so everything it calls is declared here. Exit code 0 when the
 * calls answered as documented. */
int _fltused; /* the compiler marks floating-point use; the C runtime would define it */
typedef void* HANDLE;
typedef void* HDC;
typedef void* HRGN;
typedef unsigned short WCHAR;
typedef int INT32;
__declspec(dllimport) const char* __stdcall RunewayAPIVersion(void);
__declspec(dllimport) INT32
    __stdcall RunewayByLineW(HDC, INT32, INT32, double, INT32, INT32, INT32, INT32, HRGN*, const WCHAR*, INT32);
__declspec(dllimport) HDC __stdcall CreateCompatibleDC(HDC);
__declspec(dllimport) int __stdcall DeleteDC(HDC);
__declspec(dllimport) void __stdcall ExitProcess(unsigned);
__declspec(dllimport) HANDLE __stdcall GetStdHandle(unsigned);
__declspec(dllimport) int __stdcall WriteFile(HANDLE, const void*, unsigned, unsigned*, void*);

static unsigned Length(const char* s)
{
    unsigned n = 0;
    while (s[n])
        ++n;
    return n;
}
static void Say(const char* s)
{
    unsigned w;
    WriteFile(GetStdHandle((unsigned)-11), s, Length(s), &w, 0);
}

void __stdcall start(void)
{
    static const WCHAR text[] = {0x0633, 0x0644, 0x0627, 0x0645, ' ', 'a', 'b', 0};
    HDC dc = CreateCompatibleDC(0);
    INT32 drawn = RunewayByLineW(dc, 10, 10, 0.0, 0, 0, 0, 0, 0, text, -1);
    INT32 refused = RunewayByLineW(dc, 10, 10, 0.0, 0, 0, 0, 0, 0, 0, -1);
    DeleteDC(dc);
    Say("linked by lld-link: rwlib100 ");
    Say(RunewayAPIVersion());
    Say(drawn == 0 && refused == 2 ? ", RunewayByLineW answered 0 and 2\n" : ", unexpected results\n");
    ExitProcess(drawn == 0 && refused == 2 ? 0 : 1);
}
