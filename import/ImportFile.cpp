/*
 * Reads an import file and turns it into tested puzzle records, or into one message that says why
 * nothing is imported. readImportFile reads at most kImportLimit bytes and hands them to
 * readImportText. That function first converts them to code page 437 through convertedText, which
 * also refuses control characters and any data after an end-of-file mark. It then reads records in
 * pairs, testing each with checkRecord and stopping at the first one that is incomplete or faulty.
 * saveImport appends the records, in capitals, to a copy of the database and writes it through
 * saveAdditions, while roomLeft and recordFaultMessage serve callers that decide and report.
 */
#include "ImportFile.h"

#include <cstdio>
#include <variant>

#include "DatabaseAdditions.h"
#include "FileTail.h"
#include "ImportEncoding.h"
#include "ItemReader.h"
#include "Numbers.h"
#include "Settings.h"

namespace pzl {
namespace {

// Far above any file of puzzles a database could take (600 puzzles are about 40 KB).
constexpr std::size_t kImportLimit = std::size_t{16} << 20;

// The line (from 1) and code of the first control character in the data a reader sees
// (a tab, an escape, a NUL...; line ends and the end-of-file mark are the file's form).
std::optional<std::pair<int, int>> firstControlByte(std::string_view data) {
    int line = 1;
    // Only the data before dataEnd(data) is scanned, so bytes after the end-of-file mark are never
    // judged here.
    for (char c : data.substr(0, dataEnd(data))) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '\n') ++line;
        if ((code < 32 && c != '\r' && c != '\n') || code == 127) return std::pair{line, static_cast<int>(code)};
    }
    return std::nullopt;
}

// The text in code page 437, or why it cannot be read as puzzle records.
struct ConvertedText {
    std::string data;
    std::optional<std::string> problem;
};
ConvertedText convertedText(std::string_view bytes, const ImportSource& source) {
    auto text = importedText(bytes);
    if (const auto* odd = std::get_if<UnconvertibleCharacter>(&text)) {
        char code[16];
        // Prints the code point in at least four hex digits, so 0x3A9 becomes "U+03A9".
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(odd->character));
        return {{},
                source.subject + " is written in UTF-8 and holds on line " + std::to_string(odd->line) +
                    " the character " + code + ", which the game's character set (code page 437) cannot show. " +
                    source.nothingDone + "; replace that character and try again."};
    }
    if (const auto* mixed = std::get_if<MixedEncoding>(&text))
        return {{},
                source.subject + " mixes two character sets: it holds UTF-8 characters, and on line " +
                    std::to_string(mixed->line) + " a byte that is not UTF-8, so neither reading keeps every " +
                    "character. " + source.nothingDone + "; save " + source.itself +
                    " in one character set (UTF-8) and try again."};
    ConvertedText converted{std::get<std::string>(std::move(text)), std::nullopt};
    // A control character is reported before an end-of-file mark with data after it, and only the
    // first of the two problems is named.
    if (auto control = firstControlByte(converted.data))
        converted.problem = source.subject + " holds a control character (code " + std::to_string(control->second) +
                            ") on line " + std::to_string(control->first) + ", which the game cannot show. " +
                            source.nothingDone + "; remove it and try again.";
    else if (auto line = lineOfDataAfterMark(converted.data))
        converted.problem = source.subject + " has an end-of-file mark (character 26) on line " +
                            std::to_string(*line) + " with more after it, which would not be imported. " +
                            source.nothingDone + "; remove the mark and try again.";
    return converted;
}

}  // namespace

ImportReading readImportText(std::string_view bytes, const ImportSource& source,
                             const std::function<void(int number)>& onRecord) {
    ImportReading reading;
    const ConvertedText text = convertedText(bytes, source);
    if (text.problem) {
        reading.problem = text.problem;
        return reading;
    }
    const std::string& data = text.data;
    // The 0 call comes only after the text has converted cleanly, so a caller's progress display
    // never starts for a refused file.
    if (onRecord) onRecord(0);
    ItemReader reader(data, BlankLines::AreSkipped);
    while (auto pair = readPair(reader)) {
        // A record's number counts from 1 and equals the records accepted so far plus one.
        const int number = static_cast<int>(reading.records.size()) + 1;
        if (onRecord) onRecord(number);
        PuzzleRecord record{std::move(pair->first), std::move(pair->second)};
        // A lone puzzle with no category is a problem rather than a fault, so it carries no
        // faultyRecord.
        if (!pair->complete) {
            reading.problem = source.subject + " ends in the middle of record " + std::to_string(number) +
                              ": the puzzle \"" + record.text + "\" has no category after it. " + source.nothingDone +
                              "; please correct " + source.itself + " and try again.";
            return reading;
        }
        // The first faulty record ends the reading; the records before it stay in `records`, and
        // callers must test `fault` before using them.
        if (auto fault = checkRecord(record.text, record.category)) {
            reading.fault = std::move(fault);
            reading.faultyRecord = std::move(record);
            reading.faultyNumber = number;
            return reading;
        }
        reading.records.push_back(std::move(record));
    }
    return reading;
}

ImportReading readImportFile(const GameDir& dir, const std::string& fileName,
                             const std::function<void(int number)>& onRecord) {
    std::string data;
    try {
        // Any OperatorError from reading, with the limit applied, becomes the reading's problem,
        // and the text is then never converted.
        data = dir.read(fileName, kImportLimit);
    } catch (const OperatorError& e) {
        ImportReading reading;
        reading.problem = std::string(e.what()) + ". Nothing was imported; check the file name and try again.";
        return reading;
    }
    return readImportText(data, {"The import file " + fileName, "the file", "Nothing was imported"}, onRecord);
}

std::string recordFaultMessage(const ImportReading& reading, std::string_view record, std::string_view nothingDone) {
    return std::string(record) + " (\"" + reading.faultyRecord->text + "\", \"" + reading.faultyRecord->category +
           "\"): " + reading.fault->message + ". " + std::string(nothingDone) + "; correct it and try again.";
}

// For example, a limit of 600 and 590 puzzles leave 10.
int roomLeft(const PuzzleDatabase& db) { return db.limit() - db.count(); }

PuzzleDatabase saveImport(const GameDir& dir, const PuzzleDatabase& db, const std::vector<PuzzleRecord>& records,
                          const std::string& operation) {
    std::vector<PuzzleRecord> additions;
    additions.reserve(records.size());
    // Only the puzzle text is put in capitals; the category goes in as read.
    for (const PuzzleRecord& record : records) additions.push_back({upperAscii(record.text), record.category});
    // The copy leaves the caller's database untouched, so if saveAdditions throws, nothing changes
    // in memory.
    PuzzleDatabase merged = db;
    for (const PuzzleRecord& record : additions) merged.append(record);
    return saveAdditions(dir, merged, additions, operation);
}

}  // namespace pzl
