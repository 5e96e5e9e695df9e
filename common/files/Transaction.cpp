#include "Transaction.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <stdexcept>

#include "FileSteps.h"
#include "Journal.h"
#include "Recovery.h"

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

// Everything written so far is removed; the old state stands.
[[noreturn]] void abandon(std::vector<NewFile>& written, const OperatorError& cause) {
    for (NewFile& file : written) {
        file.close();
        ::unlink(file.path().c_str());
    }
    throw OperatorError(std::string(cause.what()) + ". No file was changed.");
}

}  // namespace

Transaction::Transaction(const GameDir& dir, std::string operation) : dir_(dir) {
    GameDir::Staging& staging = *dir_.staging_;
    if (staging.open) throw std::logic_error("a transaction is open on " + dir_.path().string() + " already");
    staging.open = true;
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
        if (existed && !S_ISREG(st.st_mode)) abandon(written, OperatorError(fileErrorMessage("write", target, EISDIR)));
        std::string pattern = target.parent_path().string();
        pattern += '/';
        pattern += kStagePrefix;
        pattern += target.filename().string();
        pattern += ".XXXXXX";
        auto staged = NewFile::write(std::move(pattern), *content, existed ? st.st_mode & 07777 : 0644,
                                     existed ? std::optional(std::pair(st.st_uid, st.st_gid)) : std::nullopt);
        if (!staged) abandon(written, OperatorError(fileErrorMessage("write", target, errno)));
        journal.entries.push_back(
            {JournalEntry::Kind::Put, staged->path(), target, content->size(), contentChecksum(*content)});
        folders.insert(target.parent_path());
        written.push_back(std::move(*staged));
    }

    std::string journalPattern = (gameDir / std::string(kJournalPrefix)).string() + "XXXXXX";
    auto journalFile = NewFile::write(std::move(journalPattern), encodeJournal(journal, gameDir), 0600);
    if (!journalFile) abandon(written, folderError("write the journal", gameDir, errno));
    const fs::path journalPath = journalFile->path();
    written.push_back(std::move(*journalFile));

    // One flush makes the staged contents and the journal durable together. Recovery
    // checks every staged file against its checksum before it finishes a journal, so a
    // journal that reached the disk without its files is never carried out. Files outside
    // the game directory's file system, or a system without syncfs, are flushed one by one.
    bool flushed = folders.size() == 1 && flushFileSystem(gameDir);
    if (!flushed && folders.size() == 1 && errno != ENOSYS)
        abandon(written, folderError("flush the new files", gameDir, errno));
    if (!flushed) {
        for (const NewFile& file : written)
            if (!file.flush()) abandon(written, OperatorError(fileErrorMessage("flush", file.path(), errno)));
        for (const fs::path& folder : folders)
            if (!flushDirectory(folder)) abandon(written, folderError("flush the new files", folder, errno));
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
