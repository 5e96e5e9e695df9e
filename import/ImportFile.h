// An import file read and tested, and the database with its records added: the work of
// an import without its screen, shared by the dialogue and by PZLIMPRT --regular/--bonus.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameDir.h"
#include "PuzzleDatabase.h"
#include "RecordCheck.h"

namespace pzl {

// What the file gave: every record, or why nothing can be imported. A record that fails
// its test is named with its fault; any other problem is a message alone.
struct ImportReading {
    std::vector<PuzzleRecord> records;
    std::optional<std::string> problem;        // the whole message, ending "Nothing was imported; ..."
    std::optional<PuzzleRecord> faultyRecord;  // with a record's fault
    std::optional<RecordFault> fault;
    int faultyNumber = 0;  // from 1
};

// Reads the file once (a regular file of at most 16 MB; UTF-8 converted to code page
// 437) and tests every record. `onRecord` hears 0 once the file is found readable, then
// the number of each record as it is read.
ImportReading readImportFile(const GameDir& dir, const std::string& fileName,
                             const std::function<void(int number)>& onRecord = {});

// The room a database has left; below 0 for one over its limit.
int roomLeft(const PuzzleDatabase& db);

// The database with the records added (texts in capitals), written as one transaction
// named "import". Throws OperatorError ending in "No file was changed." when it cannot be.
PuzzleDatabase saveImport(const GameDir& dir, const PuzzleDatabase& db, const std::vector<PuzzleRecord>& records);

}  // namespace pzl
