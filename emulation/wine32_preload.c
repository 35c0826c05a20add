/* Preloaded into the 32-bit Wine loader when it runs under qemu's user-mode
   emulation (emulation/wine32.sh): small corrections where qemu 7.2 answers a
   system call or a signal differently from a kernel running 32-bit code, and
   where Wine starts a 32-bit loader the kernel will not execute. Built as a
   32-bit Linux library by emulation/setup.sh; each function below names the
   behaviour it answers. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#ifndef MAP_FIXED_NOREPLACE
#define MAP_FIXED_NOREPLACE 0x100000
#endif

#define EXPORT __attribute__((visibility("default")))

typedef void* (*mmap64_fn)(void*, size_t, int, int, int, off64_t);

/* Whether any mapping of this process overlaps [start, end), read from
   /proc/self/maps (qemu shows the guest's own mappings there). Unreadable
   maps count as an overlap: the caller then fails as the kernel would. */
static int range_is_mapped(uintptr_t start, uintptr_t end)
{
    FILE* maps = fopen("/proc/self/maps", "re");
    if (!maps)
        return 1;
    char line[512];
    int mapped = 0;
    while (!mapped && fgets(line, sizeof line, maps)) {
        unsigned long long lo, hi;
        if (sscanf(line, "%llx-%llx", &lo, &hi) == 2 && lo < end && start < hi)
            mapped = 1;
    }
    fclose(maps);
    return mapped;
}

/* Workaround 1, the address space. qemu 7.2 takes MAP_FIXED_NOREPLACE as a
   mere hint: an occupied range yields a mapping elsewhere, so Wine's
   reservation of its 32-bit address space, which probes range after range,
   crawls for minutes. Here a taken range fails with EEXIST, as the kernel
   says, and a free one is mapped exactly where asked.
   A file mapped at an offset that is not a multiple of the page size is
   refused with EINVAL here, as the kernel refuses it, whatever the
   emulator's own mapping would make of it: Wine counts on that refusal to
   read a PE image whose sections are not page-aligned (every mingw image)
   instead of mapping it (an earlier trial saw mingw images load corrupted
   without this; where checked since, qemu 7.2 refused the offset itself). */
static void* checked_mmap(mmap64_fn real, void* addr, size_t length, int prot, int flags, int fd, off64_t offset)
{
    if (!(flags & MAP_ANONYMOUS) && fd != -1 && (offset & (sysconf(_SC_PAGESIZE) - 1))) {
        errno = EINVAL;
        return MAP_FAILED;
    }
    if ((flags & MAP_FIXED_NOREPLACE) && addr && length) {
        uintptr_t start = (uintptr_t)addr;
        uintptr_t end = start + length;
        if (end < start || range_is_mapped(start, end)) {
            errno = EEXIST;
            return MAP_FAILED;
        }
        flags = (flags & ~MAP_FIXED_NOREPLACE) | MAP_FIXED;
    }
    return real(addr, length, prot, flags, fd, offset);
}

EXPORT void* mmap64(void* addr, size_t length, int prot, int flags, int fd, off64_t offset)
{
    static mmap64_fn real;
    if (!real)
        real = (mmap64_fn)dlsym(RTLD_NEXT, "mmap64");
    return checked_mmap(real, addr, length, prot, flags, fd, offset);
}

EXPORT void* mmap(void* addr, size_t length, int prot, int flags, int fd, off_t offset)
{
    static mmap64_fn real;
    if (!real)
        real = (mmap64_fn)dlsym(RTLD_NEXT, "mmap64");
    return checked_mmap(real, addr, length, prot, flags, fd, (off64_t)offset);
}

/* Workaround 2, the fault's trap number. qemu delivers SIGSEGV with the trap
   number of the signal context left at -1, where the kernel puts 14 (page
   fault); Wine's handler then reports "unexpected trap -1" and raises an
   illegal instruction (c000001d) instead of an access violation that the
   program's own handler would take. Wine's SIGSEGV handler is kept here and
   called through one that first sets the trap number. */
static void (*wine_segv_handler)(int, siginfo_t*, void*);

static void segv_with_trap_number(int sig, siginfo_t* info, void* context)
{
    ucontext_t* uc = context;
    if (uc && uc->uc_mcontext.gregs[REG_TRAPNO] == -1)
        uc->uc_mcontext.gregs[REG_TRAPNO] = 14;
    wine_segv_handler(sig, info, context);
}

EXPORT int sigaction(int sig, const struct sigaction* act, struct sigaction* old)
{
    static int (*real)(int, const struct sigaction*, struct sigaction*);
    if (!real)
        real = (int (*)(int, const struct sigaction*, struct sigaction*))dlsym(RTLD_NEXT, "sigaction");
    if (sig != SIGSEGV || !act || !(act->sa_flags & SA_SIGINFO) || act->sa_sigaction == segv_with_trap_number)
        return real(sig, act, old);
    struct sigaction wrapped = *act;
    wrapped.sa_sigaction = segv_with_trap_number;
    wine_segv_handler = act->sa_sigaction;
    return real(sig, &wrapped, old);
}

/* Whether the file is a 32-bit x86 ELF program. */
static int is_elf_i386(const char* path)
{
    unsigned char header[20];
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    ssize_t got = read(fd, header, sizeof header);
    close(fd);
    return got == (ssize_t)sizeof header && memcmp(header, "\177ELF", 4) == 0 && header[4] == 1 /* ELFCLASS32 */ &&
           header[18] == 3 /* EM_386 */ && header[19] == 0;
}

/* Workaround 6, a 32-bit child. Wine starts a 32-bit process by executing
   its 32-bit loader directly, which this kernel refuses (qemu passes the
   exec to it): that exec goes to the wrapper that started this process
   (RW_WINE32_WRAPPER) instead, with the same arguments. Whatever is started
   natively (the wrapper, a 64-bit loader) does not inherit this 32-bit
   library in LD_PRELOAD, which its loader would refuse with a warning on
   stderr; the wrapper sets it again for its own 32-bit process. */
EXPORT int execv(const char* path, char* const argv[])
{
    static int (*real)(const char*, char* const[]);
    if (!real)
        real = (int (*)(const char*, char* const[]))dlsym(RTLD_NEXT, "execv");
    const char* wrapper = getenv("RW_WINE32_WRAPPER");
    int emulated = is_elf_i386(path);
    if (emulated && !(wrapper && *wrapper))
        return real(path, argv);
    const char* target = emulated ? wrapper : path;
    char* preload = getenv("LD_PRELOAD");
    char* saved = preload ? strdup(preload) : NULL;
    unsetenv("LD_PRELOAD");
    int result = real(target, argv);
    int error = errno;
    if (saved) {
        setenv("LD_PRELOAD", saved, 1);
        free(saved);
    }
    errno = error;
    return result;
}
