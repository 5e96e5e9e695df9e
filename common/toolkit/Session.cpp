#include "Session.h"

#include "Recovery.h"

namespace pzl {

Session openSession(const GameDir& dir, std::string_view program) {
    SessionLock::refuseRootInForeignDirectory(dir, program);
    Session session;
    if (auto lock = SessionLock::acquire(dir)) session.lock.emplace(std::move(*lock));
    if (session.lock)
        session.recovered = recoverInterruptedChanges(dir);
    else
        session.changePending = hasInterruptedChange(dir);
    return session;
}

std::string inUseMessage(const GameDir& dir) {
    return "the game files in " + dir.path().string() +
           " are in use by an operator session or by PZLEVENT. Nothing was changed; try again when it has ended.";
}

std::string changePendingMessage(const GameDir& dir) {
    return "the game files in " + dir.path().string() +
           " are in use, and a change interrupted before is still to be completed: what they hold now is not what "
           "they will hold. Try again when the session has ended.";
}

}  // namespace pzl
