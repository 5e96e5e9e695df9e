#include "GameDir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "Blocks.h"
#include "FileTail.h"
#include "Staging.h"

namespace pzl {
namespace {

namespace fs = std::filesystem;

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string fileErrorMessage(std::string_view action, const fs::path& file, int err) {
    return "Cannot " + std::string(action) + " " + file.filename().string() + " in " + file.parent_path().string() +
           ": " + std::strerror(err);
}

// A scan is used again while the directory has the same identity and time. A directory
// changed within the last moments is scanned again at every lookup: its time may not
// have moved on since a change made in the same tick of the clock.
struct GameDir::Listing {
    FileIdentity scanned;
    bool trusted = false;
    std::vector<DirEntry> entries;
};

GameDir::GameDir(fs::path dir)
    : dir_(std::move(dir)),
      staging_(std::make_shared<Staging>()),
      reads_(std::make_shared<std::map<fs::path, FileRead>>()),
      listing_(std::make_shared<Listing>()) {}

const std::vector<GameDir::DirEntry>& GameDir::entries() const {
    constexpr std::int64_t kSettledNs = 100'000'000;
    struct stat st {};
    const bool known = ::stat(dir_.c_str(), &st) == 0;
    Listing& listing = *listing_;
    if (known && listing.trusted && identityOf(st) == listing.scanned) return listing.entries;
    listing.entries.clear();
    // Read straight from the system: a path object for each of many unrelated names
    // would cost more than the reading.
    DIR* folder = ::opendir(dir_.c_str());
    if (folder == nullptr) {
        const int err = errno;
        throw OperatorError(fileErrorMessage("list the files of", dir_ / ".", err));
    }
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        bool link = entry->d_type == DT_LNK;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat own {};
            link = ::fstatat(::dirfd(folder), entry->d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode);
        }
        listing.entries.push_back({std::string(name), link});
    }
    const int err = errno;
    ::closedir(folder);
    if (err != 0) throw OperatorError(fileErrorMessage("list the files of", dir_ / ".", err));
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    listing.scanned = identityOf(st);
    listing.trusted =
        known &&
        static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec - listing.scanned.modifiedNs > kSettledNs;
    return listing.entries;
}

GameDir GameDir::working() {
    std::error_code ec;
    fs::path full = fs::current_path(ec);
    return GameDir(ec ? fs::path(".") : full);
}

fs::path GameDir::locate(std::string_view name) const {
    // Every spelling is looked at, the exact one included: with two, a program could read
    // one and write the other, and whichever it chose, the other's puzzles would be lost.
    std::vector<fs::path> matches;
    for (const DirEntry& entry : entries())
        if (sameIgnoringCase(entry.name, name)) matches.push_back(dir_ / entry.name);
    // A file the open transaction creates counts as if it were there already.
    for (const fs::path& staged : staging_->order)
        if (sameIgnoringCase(staged.filename().string(), name) &&
            std::find(matches.begin(), matches.end(), staged) == matches.end())
            matches.push_back(staged);
    if (matches.size() == 1) return matches.front();
    if (matches.size() > 1) {
        std::sort(matches.begin(), matches.end());
        std::string spellings;
        for (const fs::path& match : matches) spellings += (spellings.empty() ? "" : ", ") + match.filename().string();
        throw OperatorError("The file " + std::string(name) + " is in " + dir_.string() + " under " +
                            std::to_string(matches.size()) + " spellings (" + spellings +
                            "). Keep one of them, with the contents to keep, and start again. No file was changed.");
    }
    return dir_ / std::string(name);
}

fs::path GameDir::whereWritten(std::string_view name) const { return followLink(locate(name)); }

fs::path GameDir::followLink(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_symlink(file, ec)) return file;
    fs::path resolved = fs::canonical(file, ec);
    return ec ? file : resolved;
}

std::optional<std::string> GameDir::sameFileProblem(const std::vector<fs::path>& files) const {
    std::map<std::pair<dev_t, ino_t>, std::string> seen;
    for (const fs::path& file : files) {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) continue;
        auto [first, added] = seen.try_emplace({st.st_dev, st.st_ino}, file.filename().string());
        const std::string name = file.filename().string();
        if (!added && first->second != name)
            return "The files " + std::min(first->second, name) + " and " + std::max(first->second, name) + " in " +
                   dir_.string() +
                   " are one and the same file (one is a link to the other): whatever is written to one would "
                   "change the other. Make each a file of its own, with the contents it should hold, and start "
                   "again";
    }
    return std::nullopt;
}

void GameDir::rememberWritten(const fs::path& file, const std::optional<ContentSum>& written) const {
    struct stat st {};
    if (!written || ::stat(file.c_str(), &st) != 0)
        (*reads_)[file] = FileRead{false, {}, {}};
    else
        (*reads_)[file] = FileRead{true, identityOf(st), *written};
}

const GameDir::FileRead* GameDir::lastRead(const fs::path& file) const {
    auto found = reads_->find(file);
    return found == reads_->end() ? nullptr : &found->second;
}

bool GameDir::exists(std::string_view name) const {
    fs::path file = locate(name);
    materialize(file);
    if (auto staged = staging_->changes.find(file); staged != staging_->changes.end())
        return staged->second.has_value();
    std::error_code ec;
    return fs::exists(file, ec);
}

namespace {

std::string_view kindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// "Cannot read <file> in <dir>: <why>".
OperatorError readError(const fs::path& file, std::string_view why) {
    return OperatorError("Cannot read " + file.filename().string() + " in " + file.parent_path().string() + ": " +
                         std::string(why));
}

// The file opened for reading, checked to be a regular file (a device, a pipe or a
// folder would hang the program or never end); no descriptor when it does not exist.
// `st` gets the file as it was opened.
Descriptor openToRead(const fs::path& file, int flags, struct stat* st = nullptr) {
    // Not blocking: opening a pipe with no writer would wait for ever.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags));
    if (!fd) {
        if (errno == ENOENT) return fd;
        if (errno == ELOOP) throw readError(file, "it is a link, where the suite keeps only files of its own");
        throw OperatorError(fileErrorMessage("read", file, errno));
    }
    struct stat own {};
    if (st == nullptr) st = &own;
    if (::fstat(fd.get(), st) != 0 || !S_ISREG(st->st_mode))
        throw readError(file, "it is " + std::string(kindOfFile(st->st_mode)) + ", not a file of the game's kind");
    return fd;
}

// Reads the regular file once, whole up to `limit` bytes, or until `needMore`, asked
// each time what was read has doubled, says enough. The content is reserved at the file's size, so that
// a whole read holds the file once, not up to twice while the string grows. `st` gets
// the file as it was opened; `stable` says whether it was still so when read.
std::optional<std::string> readOnce(const fs::path& file, std::size_t limit,
                                    const std::function<bool(std::string_view)>& needMore, struct stat& st, int flags,
                                    bool& stable) {
    const Descriptor fd(openToRead(file, flags, &st));
    if (!fd) return std::nullopt;
    std::string content;
    if (!needMore) content.reserve(std::min(static_cast<std::size_t>(st.st_size), limit) + 1);
    std::size_t nextLook = kBlockSize;  // needMore is asked each time the content has doubled
    bool tooLarge = false, enough = false;
    const bool whole = forEachBlock(fd.get(), [&](std::string_view block) {
        content += block;
        tooLarge = content.size() > limit;
        if (!tooLarge && needMore && content.size() >= nextLook) {
            nextLook *= 2;
            enough = !needMore(content);
        }
        return !tooLarge && !enough;
    });
    if (tooLarge)
        throw readError(file, "it is larger than " +
                                  (limit >= (std::size_t{1} << 20) ? std::to_string(limit >> 20) + " MB"
                                                                   : std::to_string(limit) + " bytes") +
                                  ", far more than such a file ever holds");
    if (const int err = errno; !whole && !enough) throw OperatorError(fileErrorMessage("read", file, err));
    if (needMore) content.shrink_to_fit();
    struct stat after {};
    stable = ::fstat(fd.get(), &after) == 0 && identityOf(after) == identityOf(st);
    return content;
}

// A read that another writer overlapped (the game rewriting the file in place) is made
// again; one that never settles is refused rather than taken half-written. A small file
// (every play file) is read twice and taken when both reads agree: a rewrite too quick
// for the file's time to show still shows in its bytes.
std::optional<std::string> readFile(const fs::path& file, std::size_t limit,
                                    const std::function<bool(std::string_view)>& needMore, struct stat& st,
                                    int flags = 0) {
    constexpr int kTries = 5;
    constexpr std::size_t kReadTwice = std::size_t{1} << 20;
    for (int attempt = 1;; ++attempt) {
        bool stable = false;
        auto content = readOnce(file, limit, needMore, st, flags, stable);
        if (stable && content && !needMore && content->size() <= kReadTwice) {
            struct stat again {};
            bool stillStable = false;
            const auto second = readOnce(file, limit, needMore, again, flags, stillStable);
            stable = stillStable && second == content && identityOf(again) == identityOf(st);
        }
        if (stable || !content) return content;
        if (attempt == kTries)
            throw readError(file, "it kept changing while it was read (" + std::to_string(kTries) +
                                      " tries); try again when the program writing it has finished");
    }
}

}  // namespace

void GameDir::materialize(const fs::path& file) const {
    auto lines = staging_->appended.find(file);
    if (lines == staging_->appended.end()) return;
    struct stat st {};
    std::string content = withLinesAdded(readFile(file, kReadLimit, {}, st).value_or(std::string()), lines->second);
    staging_->appended.erase(lines);
    staging_->changes[file] = std::move(content);
}

std::optional<ContentSum> sumOfOwnFile(const fs::path& file) {
    const Descriptor fd(openToRead(file, O_NOFOLLOW));
    if (!fd) return std::nullopt;
    ContentSum sum;
    if (!sumOfOpenFile(fd.get(), sum)) throw OperatorError(fileErrorMessage("read", file, errno));
    return sum;
}

std::optional<std::string> readOwnFile(const fs::path& file, std::size_t limit) {
    struct stat st {};
    return readFile(file, limit, {}, st, O_NOFOLLOW);
}

bool GameDir::unchangedSinceRead(const fs::path& file, const FileRead& read) const {
    // Larger files (a long archive) are judged by their identity, size and time alone.
    constexpr std::int64_t kSummedAtCommit = std::int64_t{1} << 20;
    struct stat st {};
    const bool exists = ::stat(file.c_str(), &st) == 0;
    if (exists != read.existed) return false;
    if (!exists) return true;
    if (identityOf(st) != read.identity) return false;
    if (st.st_size > kSummedAtCommit) return true;
    try {
        struct stat again {};
        auto content = readFile(file, kReadLimit, {}, again);
        // Of a file read only in part, the part read.
        if (content && !read.whole) content->resize(std::min<std::size_t>(content->size(), read.sum.size));
        return content && identityOf(again) == read.identity && contentSum(*content) == read.sum;
    } catch (const OperatorError&) {
        return false;
    }
}

std::optional<std::string> GameDir::readIfExists(std::string_view name, std::size_t limit) const {
    fs::path file = locate(name);
    materialize(file);
    if (auto staged = staging_->changes.find(file); staged != staging_->changes.end()) return staged->second;
    struct stat st {};
    auto content = readFile(file, limit, {}, st);
    (*reads_)[file] = content ? FileRead{true, identityOf(st), contentSum(*content)} : FileRead{false, {}, {}};
    return content;
}

std::optional<std::string> GameDir::readStart(std::string_view name,
                                              const std::function<bool(std::string_view)>& needMore) const {
    fs::path file = locate(name);
    materialize(file);
    if (auto staged = staging_->changes.find(file); staged != staging_->changes.end()) return staged->second;
    struct stat st {};
    auto content = readFile(file, kReadLimit, needMore, st);
    (*reads_)[file] = content ? FileRead{true, identityOf(st), contentSum(*content), false} : FileRead{false, {}, {}};
    return content;
}

bool GameDir::readInBlocks(std::string_view name, const std::function<void(std::string_view)>& take) const {
    const fs::path file = locate(name);
    materialize(file);
    if (auto staged = staging_->changes.find(file); staged != staging_->changes.end()) {
        if (staged->second) take(*staged->second);
        return staged->second.has_value();
    }
    const Descriptor fd(openToRead(file, 0));
    if (!fd) return false;
    if (!forEachBlock(fd.get(), [&take](std::string_view block) { return take(block), true; }))
        throw OperatorError(fileErrorMessage("read", file, errno));
    return true;
}

std::string GameDir::read(std::string_view name, std::size_t limit) const {
    auto content = readIfExists(name, limit);
    if (!content) throw OperatorError(fileErrorMessage("read", locate(name), ENOENT));
    return *content;
}

GameDir::Staging& GameDir::staged(std::string_view change, std::string_view name) const {
    // A change that reached the disk on its own would have no restore point and no
    // check of what it was computed from: the suite's own bookkeeping has its function.
    if (!staging_->open)
        throw std::logic_error("attempt to " + std::string(change) + " " + std::string(name) +
                               " outside a transaction");
    return *staging_;
}

namespace {

// Records a change in the open transaction.
void stage(GameDir::Staging& staging, const fs::path& file, std::optional<std::string> content) {
    const bool appended = staging.appended.erase(file) > 0;
    auto [entry, added] = staging.changes.insert_or_assign(file, std::move(content));
    if (added && !appended) staging.order.push_back(file);
}

}  // namespace

void GameDir::replace(std::string_view name, std::string_view content) const {
    stage(staged("replace", name), locate(name), std::string(content));
}

void GameDir::append(std::string_view name, std::string_view content) const {
    Staging& staging = staged("append to", name);
    const fs::path file = locate(name);
    // Appending is a rewrite of the old content with the new lines, so that a failure
    // part-way never leaves half a line at the end of the file.
    if (staging.changes.count(file)) {
        stage(staging, file, withLinesAdded(readIfExists(name).value_or(std::string()), content));
        return;
    }
    auto [lines, added] = staging.appended.try_emplace(file);
    std::string& pending = lines->second;
    if (!pending.empty() && pending.back() != '\n') pending += pending.back() == '\r' ? "\n" : "\r\n";
    pending += content;
    if (added) staging.order.push_back(file);
}

void GameDir::appendToLog(std::string_view name, std::string_view lines) const {
    const fs::path file = locate(name);
    if (!appendToFile(file, lines, 0644)) throw OperatorError(fileErrorMessage("write", file, errno));
}

void GameDir::remove(std::string_view name) const { stage(staged("delete", name), locate(name), std::nullopt); }

}  // namespace pzl
