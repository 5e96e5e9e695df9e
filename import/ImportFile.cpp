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
    for (char c : data.substr(0, dataEnd(data))) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '\n') ++line;
        if ((code < 32 && c != '\r' && c != '\n') || code == 127) return std::pair{line, static_cast<int>(code)};
    }
    return std::nullopt;
}

}  // namespace

ImportReading readImportFile(const GameDir& dir, const std::string& fileName,
                             const std::function<void(int number)>& onRecord) {
    ImportReading reading;
    std::string data;
    try {
        data = dir.read(fileName, kImportLimit);
    } catch (const OperatorError& e) {
        reading.problem = std::string(e.what()) + ". Nothing was imported; check the file name and try again.";
        return reading;
    }
    auto text = importedText(data);
    if (const auto* odd = std::get_if<UnconvertibleCharacter>(&text)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(odd->character));
        reading.problem = "The import file " + fileName + " is written in UTF-8 and holds on line " +
                          std::to_string(odd->line) + " the character " + code +
                          ", which the game's character set (code page 437) cannot show. Nothing was imported; "
                          "replace that character and try again.";
        return reading;
    }
    if (const auto* mixed = std::get_if<MixedEncoding>(&text)) {
        reading.problem = "The import file " + fileName +
                          " mixes two character sets: it holds UTF-8 characters, and "
                          "on line " +
                          std::to_string(mixed->line) +
                          " a byte that is not UTF-8, so neither reading keeps every character. Nothing was "
                          "imported; save the file in one character set (UTF-8) and try again.";
        return reading;
    }
    data = std::get<std::string>(std::move(text));
    if (auto control = firstControlByte(data)) {
        reading.problem = "The import file " + fileName + " holds a control character (code " +
                          std::to_string(control->second) + ") on line " + std::to_string(control->first) +
                          ", which the game cannot show. Nothing was imported; remove it and try again.";
        return reading;
    }
    if (auto line = lineOfDataAfterMark(data)) {
        reading.problem = "The import file " + fileName + " has an end-of-file mark (character 26) on line " +
                          std::to_string(*line) +
                          " with more after it, which would not be imported. Nothing was imported; remove the "
                          "mark and try again.";
        return reading;
    }
    if (onRecord) onRecord(0);
    ItemReader reader(data, BlankLines::AreSkipped);
    while (auto pair = readPair(reader)) {
        const int number = static_cast<int>(reading.records.size()) + 1;
        if (onRecord) onRecord(number);
        PuzzleRecord record{std::move(pair->first), std::move(pair->second)};
        if (!pair->complete) {
            reading.problem = "The import file " + fileName + " ends in the middle of record " +
                              std::to_string(number) + ": the puzzle \"" + record.text +
                              "\" has no category after it. Nothing was imported; please correct the file and "
                              "try again.";
            return reading;
        }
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

int roomLeft(const PuzzleDatabase& db) { return db.limit() - db.count(); }

PuzzleDatabase saveImport(const GameDir& dir, const PuzzleDatabase& db, const std::vector<PuzzleRecord>& records) {
    std::vector<PuzzleRecord> additions;
    additions.reserve(records.size());
    for (const PuzzleRecord& record : records) additions.push_back({upperAscii(record.text), record.category});
    PuzzleDatabase merged = db;
    for (const PuzzleRecord& record : additions) merged.append(record);
    return saveAdditions(dir, merged, additions, "import");
}

}  // namespace pzl
