// A database loaded from any bytes, saved and loaded again, holds the same puzzles. A
// record no form can store (a text that begins with the bytes of a byte-order mark and
// holds a double quote) is refused by the save, never written to read back otherwise.
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "ItemReader.h"
#include "PuzzleDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pzl::PuzzleDatabase db(pzl::PuzzleKind::Bonus, 100);
    db.loadFrom(bytes);
    if (db.count() > 101) std::abort();
    std::string content;
    try {
        content = pzl::databaseContent(db.records());
    } catch (const pzl::OperatorError&) {
        for (const auto& record : db.records())
            if (!pzl::isStorable(record.text) || !pzl::isStorable(record.category)) return 0;
        std::abort();  // refused though every record can be stored
    }
    pzl::PuzzleDatabase again(pzl::PuzzleKind::Bonus, 100);
    again.loadFrom(content);
    if (again.records() != db.records()) std::abort();
    return 0;
}
