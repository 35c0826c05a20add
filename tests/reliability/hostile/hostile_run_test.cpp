// Thousands of calls with hostile values through the real DLL: the flat
// functions and the COM members, on good and bad device contexts, half with
// the DC's own font and half with a TrueType face. The calls run in a child
// process that journals each call before making it; when a call ends the
// process, the run names it and goes on after it, so one run lists every
// killer. Seed and length: RW_HOSTILE_SEED and RW_HOSTILE_CALLS; calls on one
// metafile DC before a fresh one: RW_HOSTILE_METAFILE_CALLS (500; 0: never).
#include "support/child_process.h"
#include "support/text_encoding.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint64_t DefaultSeed = 20261215;
constexpr uint64_t DefaultCalls = 6000;
constexpr int MostCrashesListed = 40;
constexpr DWORD HangLimitMs = 240000; // a hung child is named, not waited for forever

uint64_t FromEnvironment(const char* name, uint64_t fallback)
{
    const char* v = getenv(name);
    return v && *v ? strtoull(v, nullptr, 0) : fallback;
}

struct sChildRun {
    DWORD exitCode = 0;
    bool hung = false;
    std::vector<std::string> lines;
};

sChildRun RunChild(uint64_t seed, uint64_t first, uint64_t count, const std::string& journal)
{
    const std::string command = "\"" + ThisExecutable() + "\" --hostile-child " + std::to_string(seed) + " " +
                                std::to_string(first) + " " + std::to_string(count) + " \"" + journal + "\"";
    ChildProcess child(Wide(command, CP_ACP));
    sChildRun run;
    if (!child.Started()) {
        run.exitCode = child.StartError();
        run.lines.push_back("could not start the child: " + command);
        return run;
    }
    if (!child.WaitForExit(HangLimitMs, run.exitCode)) {
        run.hung = true;
        child.End(INFINITE);
        child.WaitForExit(0, run.exitCode);
    }
    std::ifstream in(journal);
    for (std::string line; std::getline(in, line);)
        run.lines.push_back(line);
    return run;
}

bool StartsWith(const std::string& s, const char* prefix)
{
    return s.rfind(prefix, 0) == 0;
}

uint64_t CallIndex(const std::string& callLine)
{
    return strtoull(callLine.c_str() + 5, nullptr, 10);
}

std::string Hex(DWORD v)
{
    char b[16];
    snprintf(b, sizeof b, "0x%08lX", static_cast<unsigned long>(v));
    return b;
}

} // namespace

TEST(HostileRun, ThousandsOfHostileCallsThroughTheDll)
{
    const uint64_t seed = FromEnvironment("RW_HOSTILE_SEED", DefaultSeed);
    const uint64_t calls = FromEnvironment("RW_HOSTILE_CALLS", DefaultCalls);
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string journal = std::string(temp) + "rw-hostile-" + std::to_string(GetCurrentProcessId()) + ".log";
    SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun with RW_HOSTILE_SEED=" + std::to_string(seed) +
                 " RW_HOSTILE_CALLS=" + std::to_string(calls) + ")");

    std::vector<std::string> killers, wrongAnswers;
    std::string done;
    for (uint64_t first = 0; first < calls && static_cast<int>(killers.size()) < MostCrashesListed;) {
        const sChildRun run = RunChild(seed, first, calls - first, journal);
        std::string lastCall, crash;
        for (const auto& line : run.lines) {
            if (StartsWith(line, "call "))
                lastCall = line;
            else if (StartsWith(line, "CRASH"))
                crash = line;
            else if (StartsWith(line, "DONE"))
                done = line;
            else
                wrongAnswers.push_back(line);
        }
        if (!done.empty())
            break;
        if (lastCall.empty()) {
            killers.push_back("the child ended with " + Hex(run.exitCode) + " before its first call");
            break;
        }
        killers.push_back(lastCall + "\n    -> " +
                          (run.hung        ? std::string("hung")
                           : crash.empty() ? "ended with " + Hex(run.exitCode)
                                           : crash));
        first = CallIndex(lastCall) + 1; // go on after the killer
    }
    DeleteFileA(journal.c_str());

    std::ostringstream killed, wrong;
    for (const auto& k : killers)
        killed << k << "\n";
    for (const auto& w : wrongAnswers)
        wrong << w << "\n";
    EXPECT_TRUE(killers.empty()) << killers.size() << " calls ended the process:\n" << killed.str();
    EXPECT_TRUE(wrongAnswers.empty()) << wrongAnswers.size() << " findings:\n" << wrong.str();
    if (killers.empty()) {
        ASSERT_FALSE(done.empty());
        std::printf("%s\n", done.c_str());
        // A run that never drew would prove nothing.
        int drawn = 0;
        ASSERT_EQ(sscanf(done.c_str() + done.find("answers 0:") + 8, "0:%d", &drawn), 1) << done;
        EXPECT_GT(drawn, static_cast<int>(calls / 50)) << done;
        int layoutsMade = 0, layoutsDrawn = 0;
        ASSERT_EQ(
            sscanf(done.c_str() + done.find("layouts made"), "layouts made %d drawn %d", &layoutsMade, &layoutsDrawn),
            2)
            << done;
        EXPECT_GT(layoutsMade, static_cast<int>(calls / 200)) << done;
        EXPECT_GT(layoutsDrawn, static_cast<int>(calls / 200)) << done;
    }
}
