// One operation's changes to the game directory, committed all together or not at all.
//
// While a Transaction is open on a GameDir, its replace, append and remove are staged
// in memory and its reads see them. commit() then writes every new content as a staged
// file beside its target, writes the journal (which staged file becomes which game file,
// which files go, with checksums), and makes all of them durable with one flush: that is
// the commit point. Then the renames and deletions, one flush of the directory, and the
// journal is removed. A crash before the commit point leaves the old state (recovery
// removes the staged files); after it, recovery finishes the change from the journal.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameDir.h"
#include "Staging.h"

namespace pzl {

// Whether the committed transaction keeps what it replaced as a restore point: every
// operation of the operator's does; the suite's own bookkeeping (writeBookkeeping) not,
// and it depends on nothing it read, so its commit checks no file read.
enum class RestorePointKept { Yes, No };

// The program named in the restore points this process leaves ("PZLCHANG").
void setProgramName(std::string_view name);

class Transaction {
public:
    // `operation` names it for the operator ("set rotation", "import"). Only one
    // transaction is open on a directory at a time.
    Transaction(const GameDir& dir, std::string operation, RestorePointKept kept = RestorePointKept::Yes,
                OnChange onChange = OnChange::KeepWork);
    // A transaction never committed leaves no trace: nothing was written.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws OperatorError whose message ends by saying what is true now: that no file
    // was changed (a failure before the commit point) or that the change is recorded
    // whole and will be finished at the next start (a failure after it); and
    // FilesChangedError, with nothing changed, when a file the operation read changed
    // before the commit point. Returns a line for each file that was written to in the
    // moment between that check and the file's replacement: what was written then is
    // not in the new file (the restore point keeps it).
    std::vector<std::string> commit();

private:
    const GameDir& dir_;
};

// Makes the changes in one transaction named `operation` and commits it.
template <typename Changes>
std::vector<std::string> commitAs(const GameDir& dir, std::string operation, Changes&& changes,
                                  RestorePointKept kept = RestorePointKept::Yes,
                                  OnChange onChange = OnChange::KeepWork) {
    Transaction transaction(dir, std::move(operation), kept, onChange);
    changes();
    return transaction.commit();
}

// The one kind of change outside the operator's operations: the suite's own bookkeeping
// (the control file that names the game's configuration, the hold on the scheduled
// rotation), the replacement (or, with no
// content, the deletion) of one file that keeps no restore point and depends on nothing
// read. Nothing is written when the file holds the content already.
void writeBookkeeping(const GameDir& dir, std::string_view name, std::optional<std::string_view> content);

// How often an operation is computed from fresh reads while the files it read keep
// changing under it, before it is refused.
inline constexpr int kAttemptsWhileFilesChange = 4;

// Runs `attempt(onChange, first)`, which reads what it needs and commits one
// transaction, again while a file it read changes before its commit. Each later attempt
// starts with no file counted as read: it reads afresh what it depends on, and only that
// is checked. The last attempt keeps the operator's work when refused (`onChange`).
// Returns what the attempt that committed returned.
template <typename Attempt>
auto retryWhileFilesChange(const GameDir& dir, Attempt&& attempt) {
    for (int tries = 1;; ++tries) {
        const bool last = tries == kAttemptsWhileFilesChange;
        if (tries > 1) dir.forgetReads();
        try {
            return attempt(last ? OnChange::KeepWork : OnChange::Recompute, tries == 1);
        } catch (const FilesChangedError&) {
            if (last) throw;
        }
    }
}

}  // namespace pzl
