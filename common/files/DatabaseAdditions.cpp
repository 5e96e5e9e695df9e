/*
 * Saves puzzles added to a loaded database as one committed transaction. On the first attempt it
 * writes the database as the caller holds it. On any later attempt it rereads the file and appends
 * the additions to what the file holds now. When they no longer fit, it stops with an
 * OperatorError after saving them elsewhere through keepUnsavedWork.
 */
#include "DatabaseAdditions.h"

#include "Transaction.h"
#include "UnsavedWork.h"

namespace pzl {
namespace {

// The file as it is now with the additions at its end; refused, the additions kept,
// when they no longer fit.
PuzzleDatabase withAdditionsAgain(const GameDir& dir, const PuzzleDatabase& loaded,
                                  const std::vector<PuzzleRecord>& additions) {
    // Same kind and limit as the loaded copy, so the room check uses the limit the caller loaded
    // under.
    PuzzleDatabase fresh(loaded.kind(), loaded.limit());
    // With a limit of 500, a file now holding 495 and 6 additions gives 501, which is refused. A
    // file that cannot be read is refused too.
    if (readDatabase(dir, fresh) && fresh.count() + static_cast<int>(additions.size()) <= fresh.limit()) {
        for (const PuzzleRecord& record : additions) fresh.append(record);
        return fresh;
    }
    const auto file = dir.locate(loaded.fileName());
    // The message includes keepUnsavedWork's sentence about where the additions went, written as a
    // database of the additions alone.
    throw OperatorError(std::string(loaded.fileName()) + " in " + dir.path().string() +
                        " changed since it was loaded and has no room left for the " +
                        std::to_string(additions.size()) + " new puzzles. " +
                        keepUnsavedWork(dir, {file}, {{file, databaseContent(additions)}}) + ". No file was changed.");
}

}  // namespace

PuzzleDatabase saveAdditions(const GameDir& dir, const PuzzleDatabase& current,
                             const std::vector<PuzzleRecord>& additions, const std::string& operation,
                             std::string_view fileName) {
    return retryWhileFilesChange(dir, [&](OnChange onChange, bool first) {
        // `first` picks the caller's copy; later rounds rebuild from disk so that puzzles written
        // by others are not lost.
        PuzzleDatabase db = first ? current : withAdditionsAgain(dir, current, additions);
        commitAs(
            dir, operation, [&] { saveDatabase(dir, db, fileName); }, RestorePointKept::Yes, onChange);
        return db;
    });
}

}  // namespace pzl
