/*
 * Keeps the fault seam's state in file-local globals: each arming resets the step count and
 * installs countStep as the file step hook, which counts every step and, at the armed one, returns
 * the errno, throws Crash or runs the act.
 */
#include "FileFaults.h"

#include "FileSteps.h"

namespace pzl {
namespace {

enum class Fault { None, Fail, FailFrom, Crash, Act };
int g_faultAt = 0, g_faultErrno = 0, g_steps = 0;
Fault g_fault = Fault::None;
std::function<void()> g_act;

int countStep() {
    ++g_steps;
    if (g_fault == Fault::Act) {
        if (g_steps == g_faultAt) g_act();
        return 0;
    }
    // With failAt(3), steps 1 and 2 return 0, step 3 returns the errno and step 4 on return 0;
    // with failFrom(3), every step from 3 returns it.
    if (g_fault == Fault::None || g_steps < g_faultAt || (g_steps > g_faultAt && g_fault != Fault::FailFrom)) return 0;
    if (g_fault == Fault::Crash) throw FileFaults::Crash{};
    return g_faultErrno;
}

void arm(int n, int err, Fault fault) {
    g_faultAt = n;
    g_faultErrno = err;
    // n of 0 disarms, as clear does, while steps are still counted.
    g_fault = n == 0 ? Fault::None : fault;
    g_steps = 0;
    setFileStepHook(countStep);
}

}  // namespace

void FileFaults::failAt(int n, int err) { arm(n, err, Fault::Fail); }
void FileFaults::failFrom(int n, int err) { arm(n, err, Fault::FailFrom); }
void FileFaults::crashAt(int n) { arm(n, 0, Fault::Crash); }
void FileFaults::actAt(int n, std::function<void()> act) {
    g_act = std::move(act);
    arm(n, 0, Fault::Act);
}
void FileFaults::clear() { arm(0, 0, Fault::None); }
int FileFaults::stepsSoFar() { return g_steps; }

}  // namespace pzl
