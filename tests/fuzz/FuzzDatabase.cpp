// A database loaded from any bytes, saved and loaded again, holds the same puzzles.
#include <cstdlib>
#include <string_view>

#include "FuzzTarget.h"
#include "PuzzleDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pzl::PuzzleDatabase db(pzl::PuzzleKind::Bonus, 100);
    db.loadFrom(bytes);
    if (db.count() > 101) std::abort();
    pzl::PuzzleDatabase again(pzl::PuzzleKind::Bonus, 100);
    again.loadFrom(pzl::databaseContent(db.records()));
    if (again.records() != db.records()) std::abort();
    return 0;
}
