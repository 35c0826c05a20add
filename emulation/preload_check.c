/* Checks each correction of wine32_preload.c under qemu-i386-static, as a
   plain 32-bit Linux program (emulation/setup.sh builds it; the test
   emulation.preload runs it with the library preloaded). Prints one line per
   check; the last check replaces the process, and its output ends the run. */
#define _GNU_SOURCE
#include <errno.h>
#include <setjmp.h>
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

static int failures;

static void check(int ok, const char* what)
{
    printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (!ok)
        failures++;
}

/* Workaround 1: an occupied range is refused, a free one mapped exactly. */
static void check_fixed_noreplace(void)
{
    const size_t size = 16 * 4096;
    char* taken = mmap(NULL, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (taken == MAP_FAILED) {
        check(0, "a first mapping");
        return;
    }
    void* again = mmap(taken + 4096, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    check(again == MAP_FAILED && errno == EEXIST, "MAP_FIXED_NOREPLACE on a taken range fails with EEXIST");
    if (again != MAP_FAILED)
        munmap(again, 4096);
    munmap(taken, size);
    void* exact = mmap(taken, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    check(exact == taken, "MAP_FIXED_NOREPLACE on a free range maps exactly there");
    if (exact != MAP_FAILED)
        munmap(exact, size);
}

/* Workaround 1: a file offset off the page size is refused. */
static void check_unaligned_offset(const char* self)
{
    FILE* file = fopen(self, "rb");
    if (!file) {
        check(0, "opening this program");
        return;
    }
    /* Wine maps an image's sections into its reserved view, with MAP_FIXED. */
    char* reserved = mmap(NULL, 2 * 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    void* view = mmap(reserved + 4096, 4096, PROT_READ, MAP_PRIVATE | MAP_FIXED, fileno(file), 0x200);
    check(view == MAP_FAILED && errno == EINVAL, "a file mapped at offset 0x200 fails with EINVAL");
    munmap(reserved, 2 * 4096);
    void* aligned = mmap(NULL, 4096, PROT_READ, MAP_PRIVATE, fileno(file), 0);
    check(aligned != MAP_FAILED && memcmp(aligned, "\177ELF", 4) == 0, "a file mapped at offset 0 still maps");
    if (aligned != MAP_FAILED)
        munmap(aligned, 4096);
    fclose(file);
}

/* Workaround 2: a page fault reaches a SIGINFO handler with trap number 14. */
static sigjmp_buf after_fault;
static volatile int fault_trap = -100;

static void on_fault(int sig, siginfo_t* info, void* context)
{
    (void)sig;
    (void)info;
    fault_trap = ((ucontext_t*)context)->uc_mcontext.gregs[REG_TRAPNO];
    siglongjmp(after_fault, 1);
}

static void check_trap_number(void)
{
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = on_fault;
    action.sa_flags = SA_SIGINFO;
    sigaction(SIGSEGV, &action, NULL);
    if (!sigsetjmp(after_fault, 1))
        *(volatile int*)(uintptr_t)16 = 1;
    char what[80];
    snprintf(what, sizeof what, "a page fault's trap number is 14 (saw %d)", fault_trap);
    check(fault_trap == 14, what);
}

int main(int argc, char** argv)
{
    (void)argc;
    setvbuf(stdout, NULL, _IONBF, 0);
    check_fixed_noreplace();
    check_unaligned_offset(argv[0]);
    check_trap_number();
    if (failures)
        return 1;
    /* Workaround 6: this 32-bit program started again goes to the wrapper
       (here a shell, which says what it was given), without LD_PRELOAD. */
    setenv("RW_WINE32_WRAPPER", "/bin/sh", 1);
    char* again[] = {"sh", "-c",
                     "echo \"exec of a 32-bit program: sent to the wrapper, LD_PRELOAD=${LD_PRELOAD:-unset}\"", NULL};
    execv(argv[0], again);
    printf("FAILED: execv: %s\n", strerror(errno));
    return 1;
}
