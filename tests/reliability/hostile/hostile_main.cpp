// The hostile run's executable: GoogleTest's main, or, when started by the
// test itself with --hostile-child, the child process that makes the calls.
#include "reliability/hostile/hostile_child.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 6 && strcmp(argv[1], "--hostile-child") == 0)
        return Hostile::RunChild(strtoull(argv[2], nullptr, 10), strtoull(argv[3], nullptr, 10),
                                 strtoull(argv[4], nullptr, 10), argv[5]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
