// The intent record of a transaction: which staged file becomes which game file, which
// files go, and the restore point published with them, with a checksum of every staged
// content, of every file the point keeps and of the record itself. Recovery can then
// tell a complete record from a torn one, and a staged file or a point that was made
// durable from one that was not.
//
// The record names only what the store itself writes: plain game-file names (one path
// component), staged names of the store's own pattern and restore points by number.
// Where a file really is (a game file may be a link into another folder) is found again
// through the game directory's own name, never through a path kept in the record, so a
// record written by someone else cannot make the suite act outside the directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ContentSum.h"

namespace pzl {

// The names under which a transaction keeps its files until they take their place. They
// begin with a full stop and never match a name of the game.
inline constexpr std::string_view kJournalPrefix = ".pzljournal.";
inline constexpr std::string_view kStagePrefix = ".pzlstage.";

// A name of one path component that the game could use: not empty, no '/', no NUL, and
// not beginning with a full stop (which also rules out "." and "..").
bool isPlainName(std::string_view name);
// ".pzlstage.<plain name>.XXXXXX", the pattern of the store's staged files.
bool isStagedName(std::string_view name);
// The staged name's pattern for the file `fileName` ("TIRZO.DAT"), as mkstemp wants it.
std::string stagedPattern(std::string_view fileName);

struct StagedPut {
    std::string staged;  // ".pzlstage.TIRZO.DAT.a1b2c3", beside the file it replaces
    std::string target;  // "TIRZO.DAT", the game directory's own name
    ContentSum sum;      // of the staged content
    // Of the file it replaces, when the commit exchanges the two names: after the
    // exchange the old file lies under the staged name, and this tells it from the new.
    std::optional<ContentSum> displaced = std::nullopt;

    bool operator==(const StagedPut&) const = default;
};

struct KeptFile {
    std::string name;  // the game file whose old content the point keeps
    ContentSum sum;

    bool operator==(const KeptFile&) const = default;
};

// The restore point the change publishes: its folder "<id>.new" becomes "<id>".
struct PointRecord {
    std::uint64_t id = 0;
    std::vector<KeptFile> kept;
    ContentSum manifest;

    bool operator==(const PointRecord&) const = default;
};

struct Journal {
    std::string operation;  // as the operator knows it: "set rotation", "import"
    std::vector<StagedPut> puts;
    std::vector<std::string> deletions;  // game-file names
    std::optional<PointRecord> point;

    bool operator==(const Journal&) const = default;
};

std::string encodeJournal(const Journal& journal);

// What a journal file turned out to be.
struct DecodedJournal {
    enum class State {
        Torn,     // not sealed: cut short or damaged, as a crash while writing it leaves it
        Foreign,  // sealed, but naming what the store never writes: not the suite's
        Whole,
    };
    State state = State::Torn;
    Journal journal;      // Whole only
    std::string problem;  // Foreign only: what it names, for the operator
};
DecodedJournal decodeJournal(std::string_view text);

}  // namespace pzl
