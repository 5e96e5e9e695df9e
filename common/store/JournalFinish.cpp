#include "JournalFinish.h"

#include "FileSteps.h"
#include "RestorePoints.h"

namespace pzl {

namespace fs = std::filesystem;

PutPlaces putPlaces(const GameDir& dir, const StagedPut& put) {
    const fs::path target = GameDir::followLink(dir.path() / put.target);
    return {target, target.parent_path() / put.staged};
}

bool finishJournal(const GameDir& dir, const Journal& journal, const fs::path& journalFile, bool pointWhole,
                   const std::set<std::string>& inPlace) {
    std::set<fs::path> folders{dir.path()};
    std::error_code ec;
    for (const StagedPut& put : journal.puts) {
        const PutPlaces places = putPlaces(dir, put);
        folders.insert(places.target.parent_path());
        // Gone already: it has taken its place before.
        if (!fs::exists(fs::symlink_status(places.staged, ec))) continue;
        if (!(inPlace.count(put.target) ? removeFile(places.staged) : renameFile(places.staged, places.target)))
            return false;
    }
    for (const std::string& target : journal.deletions)
        if (!removeFile(dir.path() / target)) return false;
    if (journal.point) {
        if (!publishPoint(dir, *journal.point, pointWhole)) return false;
        folders.insert(dir.path() / std::string(kRestoreFolder));
    }
    for (const fs::path& folder : folders)
        if (!flushDirectory(folder)) return false;
    // Left behind, the journal is found complete at the next start and finished again,
    // which changes nothing: no later change can come before that start's recovery.
    return removeFile(journalFile);
}

}  // namespace pzl
