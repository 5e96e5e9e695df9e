/*
 * Keeps content that a commit could not use in time-stamped files beside the game files, and
 * returns the sentence that tells the operator where it went or why it could not be kept.
 * keepLateWrite saves what the game wrote into a displaced file; keepUnsavedWork saves the new
 * contents of a refused commit.
 */
#include "UnsavedWork.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Blocks.h"
#include "FileSteps.h"
#include "SystemClock.h"

namespace pzl {

namespace {

// The suffix is a dot, the kind, then the local date and time to the second, so two copies of one
// file made within the same second get the same name.
std::string stamp(const char* kind) {
    const DateTime now = localNow();
    char text[48];
    std::snprintf(text, sizeof text, ".%s-%04d%02d%02d-%02d%02d%02d", kind, now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return text;
}

}  // namespace

std::string keepLateWrite(const GameDir& dir, const std::string& name, int fd) {
    const std::filesystem::path copy = dir.path() / (name + stamp("late"));
    std::string content;
    // The late content is read through the descriptor held open since the check, not by the file's
    // name.
    if (!forEachBlock(fd, [&content](std::string_view block) {
            content += block;
            return true;
        }))
        return "It could not be kept: " + fileErrorMessage("read", copy, errno);
    auto written = NewFile::create(copy, content, 0600);
    if (!written || !written->flush()) return "It could not be kept: " + fileErrorMessage("write", copy, errno);
    return "The file it went into is kept as " + copy.filename().string() + " in " + dir.path().string() + ".";
}

std::string keepUnsavedWork(const GameDir& dir, const std::vector<std::filesystem::path>& order,
                            const std::map<std::filesystem::path, std::optional<std::string>>& changes) {
    const std::string suffix = stamp("unsaved");
    std::string kept;
    for (const std::filesystem::path& file : order) {
        const auto& content = changes.at(file);
        // A deletion has no content to keep, so an operation that only deletes reports that
        // nothing was kept.
        if (!content) continue;
        const std::filesystem::path copy = dir.path() / (file.filename().string() + suffix);
        auto written = NewFile::create(copy, *content, 0600);
        // The first failed copy ends the loop; copies already made stay on disk but go unnamed in
        // the message.
        if (!written || !written->flush())
            return "The new contents could not be kept either: " + fileErrorMessage("write", copy, errno);
        kept += (kept.empty() ? "" : ", ") + copy.filename().string();
    }
    if (kept.empty()) return "Nothing was written to the game files";
    return "Nothing was written to the game files; the new contents are kept in " + kept + " in " +
           dir.path().string() + ", to be looked at and put in place by hand";
}

}  // namespace pzl
