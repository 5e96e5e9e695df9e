#include "Transaction.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <stdexcept>

#include "FileSteps.h"
#include "Journal.h"
#include "Recovery.h"
#include "RestorePoints.h"
#include "SystemClock.h"

namespace pzl {
namespace {

namespace fs = std::filesystem;

// A file the name reaches through a link is written where the link points.
fs::path writtenPath(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_symlink(file, ec)) return file;
    fs::path resolved = fs::canonical(file, ec);
    return ec ? file : resolved;
}

OperatorError folderError(std::string_view action, const fs::path& folder, int err) {
    return OperatorError("Cannot " + std::string(action) + " in " + folder.string() + ": " + std::strerror(err));
}

std::string g_programName;

std::string timestamp() {
    const DateTime now = localNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return text;
}

}  // namespace

void setProgramName(std::string_view name) { g_programName = name; }

Transaction::Transaction(const GameDir& dir, std::string operation, RestorePointKept kept) : dir_(dir) {
    GameDir::Staging& staging = *dir_.staging_;
    if (staging.open) throw std::logic_error("a transaction is open on " + dir_.path().string() + " already");
    staging.open = true;
    staging.keepsRestorePoint = kept == RestorePointKept::Yes;
    staging.operation = std::move(operation);
}

Transaction::~Transaction() { *dir_.staging_ = GameDir::Staging{}; }

void Transaction::commit() {
    GameDir::Staging staging = std::move(*dir_.staging_);
    *dir_.staging_ = GameDir::Staging{};
    if (staging.order.empty()) return;

    const fs::path& gameDir = dir_.path();
    Journal journal{staging.operation, {}};
    std::vector<NewFile> written;
    std::set<fs::path> folders{gameDir};
    bool outside = false;  // a target on another file system, reached through a link
    fs::path pointStaged;  // the restore point being written
    // Everything written so far is removed; the old state stands.
    auto abandon = [&](const OperatorError& cause) {
        for (NewFile& file : written) {
            file.close();
            ::unlink(file.path().c_str());
        }
        std::error_code ignored;
        if (!pointStaged.empty()) fs::remove_all(pointStaged, ignored);
        throw OperatorError(std::string(cause.what()) + ". No file was changed.");
    };

    // Stage every new content beside its target, with the target's permissions and owner.
    for (const fs::path& file : staging.order) {
        const auto& content = staging.changes.at(file);
        if (!content) {
            journal.entries.push_back({JournalEntry::Kind::Delete, {}, file, 0, 0});
            continue;
        }
        const fs::path target = writtenPath(file);
        struct stat st {};
        const bool existed = ::stat(target.c_str(), &st) == 0;
        // A rename over a folder would fail after the commit point: refuse it before.
        if (existed && !S_ISREG(st.st_mode)) abandon(OperatorError(fileErrorMessage("write", target, EISDIR)));
        std::string pattern = target.parent_path().string();
        pattern += '/';
        pattern += kStagePrefix;
        pattern += target.filename().string();
        pattern += ".XXXXXX";
        auto staged = NewFile::write(std::move(pattern), *content, existed ? st.st_mode & 07777 : 0644,
                                     existed ? std::optional(std::pair(st.st_uid, st.st_gid)) : std::nullopt);
        if (!staged) abandon(OperatorError(fileErrorMessage("write", target, errno)));
        journal.entries.push_back(
            {JournalEntry::Kind::Put, staged->path(), target, content->size(), contentChecksum(*content)});
        folders.insert(target.parent_path());
        outside = outside || target.parent_path() != gameDir;
        written.push_back(std::move(*staged));
    }

    // The restore point: a second name for each file the change replaces or deletes, and
    // the manifest, in a folder that takes its final name with the change.
    const int kept = restorePointsKept();
    if (staging.keepsRestorePoint && kept > 0) {
        const fs::path points = gameDir / std::string(kRestoreFolder);
        if (!makeFolder(points)) abandon(folderError("make the folder of the restore points", gameDir, errno));
        const std::vector<int> ids = restorePointIds(dir_);
        RestorePoint point{ids.empty() ? 1 : ids.front() + 1, timestamp(), g_programName, staging.operation, {}, {}};
        const fs::path final = points / std::to_string(point.id);
        pointStaged = final.string() + std::string(kUnfinishedSuffix);
        if (!makeFolder(pointStaged)) abandon(folderError("make a restore point", points, errno));
        for (const fs::path& file : staging.order) {
            const std::string name = file.filename().string();
            const fs::path old = writtenPath(file);
            struct stat st {};
            if (::stat(old.c_str(), &st) != 0) {
                if (staging.changes.at(file)) point.created.push_back(name);
                continue;
            }
            // A file system without hard links gets a copy.
            if (!linkFile(old, pointStaged / name)) {
                std::optional<std::string> content;
                try {
                    content = GameDir(old.parent_path()).readIfExists(old.filename().string());
                } catch (const OperatorError& e) {
                    abandon(e);
                }
                auto copy = NewFile::create(pointStaged / name, content.value_or(""), 0644);
                if (!copy) abandon(OperatorError(fileErrorMessage("keep the old", old, errno)));
                written.push_back(std::move(*copy));
            }
            point.kept.push_back(name);
        }
        auto manifest = NewFile::create(pointStaged / std::string(kManifestName), manifestText(point), 0644);
        if (!manifest) abandon(folderError("write a restore point", pointStaged, errno));
        written.push_back(std::move(*manifest));
        folders.insert(points);
        folders.insert(pointStaged);
        journal.entries.push_back({JournalEntry::Kind::Publish, pointStaged, final, 0, 0});
        // The oldest go, so that the newest `kept` remain with this one.
        for (std::size_t i = static_cast<std::size_t>(kept) - 1; i < ids.size(); ++i)
            journal.entries.push_back({JournalEntry::Kind::Prune, {}, points / std::to_string(ids[i]), 0, 0});
    }

    std::string journalPattern = (gameDir / std::string(kJournalPrefix)).string() + "XXXXXX";
    auto journalFile = NewFile::write(std::move(journalPattern), encodeJournal(journal, gameDir), 0600);
    if (!journalFile) abandon(folderError("write the journal", gameDir, errno));
    const fs::path journalPath = journalFile->path();
    written.push_back(std::move(*journalFile));

    // One flush makes the staged contents and the journal durable together. Recovery
    // checks every staged file against its checksum before it finishes a journal, so a
    // journal that reached the disk without its files is never carried out. Files outside
    // the game directory's file system, or a system without syncfs, are flushed one by one.
    bool flushed = !outside && flushFileSystem(gameDir);
    if (!flushed && !outside && errno != ENOSYS) abandon(folderError("flush the new files", gameDir, errno));
    if (!flushed) {
        for (const NewFile& file : written)
            if (!file.flush()) abandon(OperatorError(fileErrorMessage("flush", file.path(), errno)));
        for (const fs::path& folder : folders)
            if (!flushDirectory(folder)) abandon(folderError("flush the new files", folder, errno));
    }
    for (NewFile& file : written) file.close();

    // The commit point is passed: the change is carried out now, or by the next start.
    if (finishJournal(journal, journalPath) || finishJournal(journal, journalPath)) return;
    throw OperatorError("The " + staging.operation +
                        " is recorded whole, but the files could not take their "
                        "places: " +
                        std::string(std::strerror(errno)) +
                        ". It will be completed when a program "
                        "of the suite next starts in " +
                        gameDir.string() + ".");
}

}  // namespace pzl
