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

namespace pzl {

struct GameDir::Staging {
    bool open = false;
    bool keepsRestorePoint = true;
    std::string operation;
    std::vector<std::filesystem::path> order;  // the files changed, in the order first staged
    std::map<std::filesystem::path, std::optional<std::string>> changes;  // nothing: deleted
};

// Whether the committed transaction keeps what it replaced as a restore point: every
// operation of the operator's does; the suite's own bookkeeping (the control file) not.
enum class RestorePointKept { Yes, No };

// The program named in the restore points this process leaves ("PZLCHANG").
void setProgramName(std::string_view name);

class Transaction {
public:
    // `operation` names it for the operator ("set rotation", "import"). Only one
    // transaction is open on a directory at a time.
    Transaction(const GameDir& dir, std::string operation, RestorePointKept kept = RestorePointKept::Yes);
    // A transaction never committed leaves no trace: nothing was written.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws OperatorError whose message ends by saying what is true now: that no file
    // was changed (a failure before the commit point) or that the change is recorded
    // whole and will be finished at the next start (a failure after it).
    void commit();

private:
    const GameDir& dir_;
};

// Makes the changes in one transaction named `operation` and commits it.
template <typename Changes>
void commitAs(const GameDir& dir, std::string operation, Changes&& changes,
              RestorePointKept kept = RestorePointKept::Yes) {
    Transaction transaction(dir, std::move(operation), kept);
    changes();
    transaction.commit();
}

}  // namespace pzl
