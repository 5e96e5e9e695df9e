/*
 * Opens a session on the game directory. A root run in a foreign directory is refused first, then
 * the lock is sought. Only the lock holder finishes or discards an interrupted change; without the
 * lock it is merely noted as pending. The script variants turn those outcomes into messages on
 * `err`, and runScriptOption keeps the session open while the work runs, mapping refusals and
 * OperatorError to status 1.
 */
#include "Session.h"

#include "Error.h"
#include "Printable.h"
#include "Recovery.h"

namespace pzl {

Session openSession(const GameDir& dir, std::string_view program) {
    SessionLock::refuseRootInForeignDirectory(dir, program);
    Session session;
    if (auto lock = SessionLock::acquire(dir)) session.lock.emplace(std::move(*lock));
    // Recovery runs only with the lock held; without it, the change is only checked for.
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

void scriptMessage(std::ostream& err, std::string_view program, std::string_view message) {
    err << program << ": " << controlsEscaped(message) << '\n';
    err.flush();
}

std::optional<Session> openScriptSession(const GameDir& dir, std::string_view program, ScriptAccess access,
                                         std::ostream& err) {
    Session session = openSession(dir, program);
    const bool changes = access == ScriptAccess::Changes;
    // A change needs the lock. A read needs only that no interrupted change is pending, so it can
    // run while another session holds the lock.
    if (changes ? !session.lock : session.changePending) {
        scriptMessage(err, program, changes ? inUseMessage(dir) : changePendingMessage(dir));
        return std::nullopt;
    }
    // A change finished or discarded by recovery is reported, but the script still goes on.
    if (session.recovered) scriptMessage(err, program, *session.recovered);
    return session;
}

int runScriptOption(const GameDir& dir, std::string_view program, ScriptAccess access, std::ostream& err,
                    const std::function<int()>& work) {
    constexpr int kRefused = 1;
    try {
        // `session`, and any lock in it, stays alive until work() has returned.
        const auto session = openScriptSession(dir, program, access, err);
        return session ? work() : kRefused;
    } catch (const OperatorError& e) {
        scriptMessage(err, program, e.what());
        return kRefused;
    }
}

}  // namespace pzl
