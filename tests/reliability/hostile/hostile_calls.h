// One hostile call, drawn from the seed and its index: described in the
// journal before it is made (so a call that ends the process names itself),
// then made, then its answer checked against the documented ones.
#pragma once

#include "reliability/hostile/hostile_world.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace Hostile {

class Journal {
public:
    explicit Journal(FILE* file) : file_(file) {}
    // Written and flushed before the call is made.
    void Call(uint64_t index, const std::string& description);
    // An answer outside the documented ones; the run goes on.
    void Bad(const std::string& what);
    void Note(const std::string& line);
    uint64_t CurrentCall() const { return current_; }
    // How often each documented flat answer came, to show the run reached drawing.
    void CountFlat(int result) { ++flatAnswers_[result]; }
    const int* FlatAnswers() const { return flatAnswers_; }
    // Layouts made and drawn (or turned into regions), to show the run reached them.
    void CountLayoutMade() { ++layoutsMade_; }
    void CountLayoutDrawn() { ++layoutsDrawn_; }
    int LayoutsMade() const { return layoutsMade_; }
    int LayoutsDrawn() const { return layoutsDrawn_; }

private:
    FILE* file_;
    uint64_t current_ = 0;
    int flatAnswers_[4] = {};
    int layoutsMade_ = 0, layoutsDrawn_ = 0;
};

void RunCall(uint64_t seed, uint64_t index, World& world, Journal& journal);

std::string Format(const char* format, ...);

} // namespace Hostile
