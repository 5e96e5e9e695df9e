// An import file read and tested, and the database with its records added: the work of
// an import without its screen, shared by the dialogue and by PZLIMPRT --regular/--bonus.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

// Where the text read came from, as its messages name it.
struct ImportSource {
    std::string subject;      // "The import file in.txt"
    std::string itself;       // "the file": what the advice asks to correct
    std::string nothingDone;  // "Nothing was imported"
};

// Reads puzzle records from the bytes as the import reads its file (UTF-8 converted to
// code page 437; no control character; nothing after an end-of-file mark) and tests
// every record. `onRecord` hears 0 once the text is found readable, then the number of
// each record as it is read.
ImportReading readImportText(std::string_view bytes, const ImportSource& source,
                             const std::function<void(int number)>& onRecord = {});

// Reads the file once (a regular file of at most 16 MB) and its text as readImportText does.
ImportReading readImportFile(const GameDir& dir, const std::string& fileName,
                             const std::function<void(int number)>& onRecord = {});

// The message for the record that failed its test: `record` names it ("record 2 of
// in.txt"), then come its two items, the fault and what was not done.
std::string recordFaultMessage(const ImportReading& reading, std::string_view record, std::string_view nothingDone);

// The room a database has left; below 0 for one over its limit.
int roomLeft(const PuzzleDatabase& db);

// The database with the records added (texts in capitals), written as one transaction
// named `operation`. Throws OperatorError ending in "No file was changed." when it cannot be.
PuzzleDatabase saveImport(const GameDir& dir, const PuzzleDatabase& db, const std::vector<PuzzleRecord>& records,
                          const std::string& operation = "import");

}  // namespace pzl
