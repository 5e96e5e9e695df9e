#include "SetRotation.h"

#include <string>

#include "HallOfFame.h"
#include "ItemReader.h"
#include "PeriodFiles.h"
#include "PlayFiles.h"
#include "Transaction.h"

namespace pzl {
namespace {

// Appends the first `entries` entries of a queue to its archive. A missing queue
// archives nothing, and an entry without text or category (no puzzle) is left out:
// the archive never receives an empty or invented line. The archive is created all
// the same, so that it exists after every rotation.
void archiveQueue(const GameDir& dir, std::string_view queue, std::string_view archive, int entries) {
    const std::string content = dir.readIfExists(queue).value_or(std::string());
    ItemReader reader(content, BlankLines::AreSkipped);
    std::string lines;
    for (int read = 0; read < entries; ++read) {
        auto entry = readPair(reader);
        if (!entry) break;
        if (entry->first.empty() && entry->second.empty()) continue;
        lines += puzzleLine({std::move(entry->first), std::move(entry->second)});
    }
    dir.append(archive, lines);
}

// One attempt at the ten steps from the databases given.
std::vector<std::string> rotateOnce(const GameDir& dir, const PuzzleDatabase& regular, const PuzzleDatabase& bonus,
                                    const GameConfig& config, const StepAnnouncement& announce, OnChange onChange) {
    const std::function<void()> steps[10] = {
        [&] { archiveQueue(dir, kRegularQueue, kRegularArchive, config.setSize()); },
        [&] { writeUserFile(dir); },
        [&] { archiveQueue(dir, kBonusQueue, kBonusArchive, 1); },
        [&] { updateHallOfFame(dir); },
        [&] { writeScoreFile(dir, config.scoreLineCount(), config.setSize()); },
        [&] { writeRegularQueue(dir, regular, config.setSize()); },
        [&] { rewriteRegularDatabase(dir, regular, config.setSize()); },
        [&] { writeBonusQueue(dir, bonus); },
        [&] { rewriteBonusDatabase(dir, bonus); },
        [&] { writeSavedGameFile(dir); },
    };
    // The ten steps are staged in one transaction: a step reads what an earlier one
    // staged, and the files change together once the last step is done.
    Transaction rotation(dir, "set rotation", RestorePointKept::Yes, onChange);
    for (int step = 0; step < 10; ++step) {
        announce(kRotationSteps[step]);
        try {
            steps[step]();
        } catch (const OperatorError& e) {
            throw OperatorError("The rotation stopped at step " + std::to_string(step + 1) + " (" +
                                std::string(kRotationSteps[step].substr(3)) + "): " + e.what() +
                                ". No file was changed.");
        }
    }
    try {
        return rotation.commit();
    } catch (const FilesChangedError& e) {
        throw FilesChangedError("The rotation could not be written: " + std::string(e.what()));
    } catch (const OperatorError& e) {
        throw OperatorError("The rotation could not be written: " + std::string(e.what()));
    }
}

// The database read again for a rotation computed afresh: it must still supply the set.
PuzzleDatabase reread(const GameDir& dir, const PuzzleDatabase& loaded, int needed) {
    PuzzleDatabase fresh(loaded.kind(), loaded.limit());
    if (!readDatabase(dir, fresh) || fresh.count() < needed)
        throw OperatorError("The rotation could not be written: " + std::string(fresh.fileName()) + " in " +
                            dir.path().string() +
                            " changed while the rotation was being prepared and can no longer supply the set. No "
                            "file was changed.");
    return fresh;
}

}  // namespace

std::vector<std::string> rotateSet(const GameDir& dir, const PuzzleDatabase& regular, const PuzzleDatabase& bonus,
                                   const GameConfig& config, const StepAnnouncement& announce) {
    return retryWhileFilesChange(dir, [&](OnChange onChange, bool first) {
        if (first) return rotateOnce(dir, regular, bonus, config, announce, onChange);
        // Computed again from fresh reads, without showing the steps again: a player's
        // completion written meanwhile is credited by this rotation.
        const PuzzleDatabase freshRegular = reread(dir, regular, config.setSize());
        const PuzzleDatabase freshBonus = reread(dir, bonus, 1);
        return rotateOnce(
            dir, freshRegular, freshBonus, config, [](std::string_view) {}, onChange);
    });
}

}  // namespace pzl
