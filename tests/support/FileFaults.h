// The fault seam armed for tests: counts the file steps the suite makes and makes the
// n-th from now fail (errno set, the call reports failure) or crash (FileFaults::Crash is
// thrown and nothing after it runs, no cleanup either, as after kill -9 or a power cut).
#pragma once

#include <functional>

namespace pzl {

struct FileFaults {
    struct Crash {};  // deliberately not a std::exception: no handler of the programs catches it
    static void failAt(int n, int err = 28 /* ENOSPC */);
    static void failFrom(int n, int err = 28 /* ENOSPC */);  // the n-th step and every one after it
    static void crashAt(int n);
    // Runs `act` just before the n-th step from now, which then goes on: another program
    // (the game) doing something at that moment of an operation.
    static void actAt(int n, std::function<void()> act);
    // Counts the steps from now, making none fail.
    static void clear();
    static int stepsSoFar();
};

}  // namespace pzl
