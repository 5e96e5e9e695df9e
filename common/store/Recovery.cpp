#include "Recovery.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include "FileSteps.h"
#include "GameFiles.h"
#include "Journal.h"
#include "JournalFinish.h"
#include "RestorePoints.h"

namespace pzl {
namespace {

namespace fs = std::filesystem;

// The temporary files of earlier versions of the suite: ".TIRZO.DAT.x3Fq9Z" beside TIRZO.DAT.
bool isOldTemporary(std::string_view name) {
    if (name.size() < 9 || name.front() != '.' || name[name.size() - 7] != '.') return false;
    std::string middle(name.substr(1, name.size() - 8));
    std::transform(middle.begin(), middle.end(), middle.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return std::find(std::begin(kGameFiles), std::end(kGameFiles), middle) != std::end(kGameFiles);
}

bool isThere(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

// The file holds the content: a regular file of its own with that size and checksum.
bool holds(const fs::path& file, const ContentSum& sum) {
    try {
        return sumOfOwnFile(file) == sum;
    } catch (const OperatorError&) {
        return false;
    }
}

// The targets whose new content has taken its place already: renamed (the staged file
// is gone; the game may have written the target since), or exchanged with the old file,
// which then lies under the staged name. Nothing when a staged file is neither whole nor
// the displaced old file: the change was never committed whole and cannot be finished.
std::optional<std::set<std::string>> contentsInPlace(const GameDir& dir, const Journal& journal) {
    std::set<std::string> inPlace;
    for (const StagedPut& put : journal.puts) {
        const PutPlaces places = putPlaces(dir, put);
        if (!isThere(places.staged)) {
            inPlace.insert(put.target);
            continue;
        }
        if (holds(places.staged, put.sum)) continue;
        if (!put.displaced || !holds(places.staged, *put.displaced)) return std::nullopt;
        inPlace.insert(put.target);
    }
    return inPlace;
}

// What an interrupted run may have left: journals and staged files in the game
// directory, staged files beside the files its links lead to, temporaries of earlier
// versions, and restore points being written.
struct Leftovers {
    std::vector<fs::path> journals;
    std::vector<fs::path> files;
    std::vector<fs::path> points;
};

// Staged files beside the file a link of the game directory leads to, in another folder.
void stagedBesideLink(const fs::path& link, const fs::path& gameDir, std::vector<fs::path>& out) {
    const fs::path target = GameDir::followLink(link);
    if (target == link || target.parent_path() == gameDir) return;
    const std::string prefix = std::string(kStagePrefix) + target.filename().string() + ".";
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && isStagedName(name)) out.push_back(it->path());
    }
}

Leftovers findLeftovers(const GameDir& dir) {
    Leftovers found;
    for (const GameDir::DirEntry& entry : dir.entries()) {
        const fs::path file = dir.path() / entry.name;
        if (entry.name.starts_with(kJournalPrefix))
            found.journals.push_back(file);
        else if (entry.name.starts_with(kStagePrefix) || isOldTemporary(entry.name))
            found.files.push_back(file);
        else if (entry.link)
            stagedBesideLink(file, dir.path(), found.files);
    }
    std::error_code ec;
    std::sort(found.journals.begin(), found.journals.end());
    for (fs::directory_iterator it(dir.path() / std::string(kRestoreFolder), ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename().string().ends_with(kUnfinishedSuffix)) found.points.push_back(it->path());
    return found;
}

// Every journal read and checked before any is carried out: one that is not the suite's
// stops recovery with nothing done. Torn ones come back with no journal.
std::vector<std::pair<fs::path, std::optional<Journal>>> readJournals(const GameDir& dir,
                                                                      const std::vector<fs::path>& files) {
    std::vector<std::pair<fs::path, std::optional<Journal>>> journals;
    for (const fs::path& file : files) {
        std::optional<std::string> text;
        std::string problem;
        try {
            text = readOwnFile(file, std::size_t{1} << 20);
        } catch (const OperatorError& e) {
            problem = e.what();
        }
        DecodedJournal decoded = text ? decodeJournal(*text) : DecodedJournal{};
        if (decoded.state == DecodedJournal::State::Foreign) problem = "it names " + decoded.problem;
        if (!problem.empty())
            throw OperatorError("The journal " + file.filename().string() + " in " + dir.path().string() +
                                " was not written by the suite (" + problem +
                                "), so nothing of it was carried out. Look at it and at who wrote it, delete it, and "
                                "start again; no game file is read until then.");
        journals.emplace_back(file, decoded.state == DecodedJournal::State::Whole
                                        ? std::optional<Journal>(std::move(decoded.journal))
                                        : std::nullopt);
    }
    return journals;
}

// "An interrupted set rotation was completed", "... discarded", joined in one line.
std::string report(const std::vector<std::string>& finished, const std::vector<std::string>& discarded) {
    std::string line;
    for (const std::string& operation : finished)
        line += "An interrupted " + operation + " was completed from its journal. ";
    for (const std::string& operation : discarded)
        line += "An interrupted " + operation +
                " had not been committed and was discarded: its files are as they "
                "were before it. ";
    line.pop_back();
    return line;
}

// Removes what no finished journal took into place; true when anything went.
bool removeLeftovers(const GameDir& dir, const Leftovers& found) {
    bool removed = false;
    for (const fs::path& file : found.files)
        if (isThere(file)) {
            if (!removeFile(file))
                throw OperatorError(fileErrorMessage("delete the leftover file", file, errno) +
                                    ". Delete it by hand and start again.");
            removed = true;
        }
    for (const fs::path& folder : found.points)
        if (isThere(folder)) {
            if (!removeTree(folder)) {
                const int err = errno;
                throw OperatorError("Cannot delete the unfinished restore point " + folder.string() + ": " +
                                    std::strerror(err) + ". Delete it by hand and start again.");
            }
            removed = true;
        }
    if (removed && !flushDirectory(dir.path())) {
        const int err = errno;
        throw OperatorError("Cannot flush " + dir.path().string() + ": " + std::strerror(err));
    }
    return removed;
}

}  // namespace

bool hasInterruptedChange(const GameDir& dir) {
    try {
        for (const GameDir::DirEntry& entry : dir.entries())
            if (entry.name.starts_with(kJournalPrefix) || entry.name.starts_with(kStagePrefix)) return true;
    } catch (const OperatorError&) {
    }
    return false;
}

std::optional<std::string> recoverInterruptedChanges(const GameDir& dir) {
    Leftovers found = findLeftovers(dir);
    std::vector<std::string> finished, discarded;
    for (auto& [file, journal] : readJournals(dir, found.journals)) {
        const auto inPlace = journal ? contentsInPlace(dir, *journal) : std::nullopt;
        if (inPlace) {
            const bool pointWhole = journal->point && pointIsWhole(dir, *journal->point);
            if (!finishJournal(dir, *journal, file, pointWhole, *inPlace)) {
                const int err = errno;
                throw OperatorError("An interrupted " + journal->operation + " in " + dir.path().string() +
                                    " is recorded whole but cannot be completed: " + std::strerror(err) +
                                    ". Mend the cause and start again; no game file is read until then.");
            }
            finished.push_back(journal->operation);
            continue;
        }
        discarded.push_back(journal ? journal->operation : std::string("change"));
        if (journal)
            for (const StagedPut& put : journal->puts) found.files.push_back(putPlaces(dir, put).staged);
        // Its restore point, if any, is among the unfinished ones removed below.
        found.files.push_back(file);
    }
    // Staged files whose journal was finished have taken their places; these are what is left.
    if (removeLeftovers(dir, found) && discarded.empty()) discarded.push_back("change");
    if (finished.empty() && discarded.empty()) return std::nullopt;
    dir.forgetReads();  // what was read before is not what the files hold now
    return report(finished, discarded);
}

}  // namespace pzl
