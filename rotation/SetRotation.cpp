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

}  // namespace

void rotateSet(const GameDir& dir, const PuzzleDatabase& regular, const PuzzleDatabase& bonus, const GameConfig& config,
               const StepAnnouncement& announce) {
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
    Transaction rotation(dir, "set rotation");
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
        rotation.commit();
    } catch (const OperatorError& e) {
        throw OperatorError("The rotation could not be written: " + std::string(e.what()));
    }
}

}  // namespace pzl
