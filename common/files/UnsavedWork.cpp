/*
 * Keeps the staged contents of a change that did not reach the game files, as copies beside them,
 * and returns the sentence that tells the operator what happened. Each changed file in staging
 * order gets one copy, written with mode 0600 and flushed. The returned text lists the copies'
 * names.
 */
#include "UnsavedWork.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "FileSteps.h"
#include "SystemClock.h"

namespace pzl {

std::string keepUnsavedWork(const GameDir& dir, const std::vector<std::filesystem::path>& order,
                            const std::map<std::filesystem::path, std::optional<std::string>>& changes) {
    const DateTime now = localNow();
    char stamp[32];
    // One stamp serves every copy, so all files of one change share the suffix ".unsaved-" with
    // date and time.
    std::snprintf(stamp, sizeof stamp, ".unsaved-%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    std::string kept;
    for (const std::filesystem::path& file : order) {
        const auto& content = changes.at(file);
        // A file the change deletes has no new content to keep.
        if (!content) continue;
        const std::filesystem::path copy = dir.path() / (file.filename().string() + stamp);
        auto written = NewFile::create(copy, *content, 0600);
        // The first failure ends the loop. Copies made before it stay on disk but are not named in
        // the returned message.
        if (!written || !written->flush())
            return "The new contents could not be kept either: " + fileErrorMessage("write", copy, errno);
        kept += (kept.empty() ? "" : ", ") + copy.filename().string();
    }
    // Reached when every change was a deletion, or when `order` is empty.
    if (kept.empty()) return "Nothing was written to the game files";
    return "Nothing was written to the game files; the new contents are kept in " + kept + " in " +
           dir.path().string() + ", to be looked at and put in place by hand";
}

}  // namespace pzl
