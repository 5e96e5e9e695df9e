// Writing, publishing and pruning restore points: the transaction's side of them.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "RestorePointFolder.h"
#include "SystemClock.h"

namespace pzl {
namespace {

namespace fs = std::filesystem;

std::string timestamp() { return formatStamp(localNow()); }

OperatorError pointError(std::string_view action, const fs::path& folder, int err) {
    return OperatorError("Cannot " + std::string(action) + " in " + folder.string() + ": " + std::strerror(err));
}

fs::path unfinishedFolder(const GameDir& dir, std::uint64_t id) {
    return restoreFolder(dir) / (std::to_string(id) + std::string(kUnfinishedSuffix));
}

// The old content's sum: the one the operation read, while the file is still that one;
// otherwise read again from the point's own name for it.
ContentSum keptSum(const GameDir& dir, const ChangedFile& change, const struct stat& st, const fs::path& kept) {
    if (const GameDir::FileRead* read = dir.lastRead(change.located);
        read && read->whole && read->identity == identityOf(st))
        return read->sum;
    return sumOfOwnFile(kept).value_or(contentSum(""));
}

// A second name for the old file in the point; a file system without hard links gets a
// copy, with the old file's permissions.
void keepOldFile(const fs::path& old, const struct stat& st, const fs::path& kept, StagedPoint& staged) {
    if (linkFile(old, kept)) return;
    auto content = readOwnFile(old);
    auto copy = NewFile::create(kept, content.value_or(std::string()), st.st_mode & 0666);
    if (!copy) throw OperatorError(fileErrorMessage("keep the old", old, errno));
    staged.files.push_back(std::move(*copy));
}

void keepFiles(const GameDir& dir, const std::vector<ChangedFile>& changes, std::string program, std::string operation,
               StagedPoint& staged);

}  // namespace

StagedPoint stageRestorePoint(const GameDir& dir, const std::vector<ChangedFile>& changes, std::string program,
                              std::string operation) {
    const struct stat owner = gameDirStatus(dir);
    if (!makeFolder(restoreFolder(dir))) throw pointError("make the folder of the restore points", dir.path(), errno);
    refuseUntrustedRestoreFolder(dir, owner);
    const auto ids = scanRestorePoints(dir).ids;
    StagedPoint staged;
    staged.record.id = ids.empty() ? 1 : ids.front() + 1;
    staged.folder = unfinishedFolder(dir, staged.record.id);
    if (!makeFolder(staged.folder, FolderMayExist::No)) {
        const int err = errno;
        throw pointError("make a restore point", restoreFolder(dir), err);
    }
    try {
        keepFiles(dir, changes, std::move(program), std::move(operation), staged);
    } catch (const OperatorError&) {
        // Nothing of a point that was not made whole stays behind.
        staged.files.clear();
        removeTree(staged.folder);
        throw;
    }
    return staged;
}

namespace {

void keepFiles(const GameDir& dir, const std::vector<ChangedFile>& changes, std::string program, std::string operation,
               StagedPoint& staged) {
    RestorePoint point{staged.record.id, timestamp(), std::move(program), std::move(operation), {}, {}, {}, {}};
    for (const ChangedFile& change : changes) {
        const std::string name = change.located.filename().string();
        struct stat st {};
        if (::stat(change.actual.c_str(), &st) != 0) {
            if (change.written) point.created.push_back(name);
            continue;
        }
        const fs::path kept = staged.folder / name;
        keepOldFile(change.actual, st, kept, staged);
        const ContentSum sum = keptSum(dir, change, st, kept);
        point.kept.push_back(name);
        point.sums[name] = sum;
        staged.record.kept.push_back({name, sum});
    }
    const std::string record = manifestText(point);
    auto manifest = NewFile::create(staged.folder / std::string(kManifestName), record, 0644);
    if (!manifest) throw pointError("write a restore point", staged.folder, errno);
    staged.files.push_back(std::move(*manifest));
    staged.record.manifest = contentSum(record);
}

}  // namespace

bool pointIsWhole(const GameDir& dir, const PointRecord& record) {
    fs::path folder = unfinishedFolder(dir, record.id);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(folder, ec))) folder = restorePointFolder(dir, record.id);
    try {
        const struct stat owner = gameDirStatus(dir);
        refuseUntrustedRestoreFolder(dir, owner);
        if (untrustedFolder(folder, owner)) return false;
        if (sumOfOwnFile(folder / std::string(kManifestName)) != record.manifest) return false;
        for (const KeptFile& kept : record.kept)
            if (sumOfOwnFile(folder / kept.name) != kept.sum) return false;
    } catch (const OperatorError&) {
        return false;
    }
    return true;
}

bool publishPoint(const GameDir& dir, const PointRecord& record, bool whole) {
    const fs::path unfinished = unfinishedFolder(dir, record.id);
    const fs::path final = restorePointFolder(dir, record.id);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(unfinished, ec))) return true;  // published before
    // The number is marked as lost before the unfinished point goes: a crash between the
    // two must not leave the number free for the next point.
    if (!whole) return makeFolder(final) && removeTree(unfinished);
    if (renameFile(unfinished, final)) return true;
    // A folder of that number that the suite did not make: this point is lost, not the change.
    if (errno == EEXIST || errno == ENOTEMPTY) return removeTree(unfinished);
    return false;
}

void pruneRestorePoints(const GameDir& dir, int kept) {
    if (kept <= 0) return;
    const auto ids = scanRestorePoints(dir).ids;
    for (std::size_t i = static_cast<std::size_t>(kept); i < ids.size(); ++i)
        if (!removeTree(restorePointFolder(dir, ids[i]))) return;
}

}  // namespace pzl
