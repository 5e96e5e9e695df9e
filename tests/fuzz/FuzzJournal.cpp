// The journal decoder on any bytes: torn, not the suite's, or a journal that names only
// what the store writes and reads back as it was written.
#include <string_view>

#include "FuzzTarget.h"
#include "Journal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const pzl::DecodedJournal decoded = pzl::decodeJournal(bytes);
    if (decoded.state != pzl::DecodedJournal::State::Whole) return 0;
    for (const pzl::StagedPut& put : decoded.journal.puts)
        if (!pzl::isStagedName(put.staged) || !pzl::isPlainName(put.target)) __builtin_trap();
    for (const std::string& target : decoded.journal.deletions)
        if (!pzl::isPlainName(target)) __builtin_trap();
    if (decoded.journal.point)
        for (const pzl::KeptFile& kept : decoded.journal.point->kept)
            if (!pzl::isPlainName(kept.name)) __builtin_trap();
    const pzl::DecodedJournal again = pzl::decodeJournal(pzl::encodeJournal(decoded.journal));
    if (again.state != pzl::DecodedJournal::State::Whole || !(again.journal == decoded.journal)) __builtin_trap();
    return 0;
}
