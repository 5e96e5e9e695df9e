#include "RotationHold.h"

#include "Transaction.h"

namespace pzl {

std::optional<std::string> heldSince(const GameDir& dir) {
    // Written by the suite, but read back as anyone's: only a stamp is shown as a time,
    // and whatever else it holds still holds the rotation.
    auto content = dir.readIfExists(kHoldFile);
    if (!content) return std::nullopt;
    const std::string stamp = content->substr(0, content->find_first_of("\r\n"));
    return isStamp(stamp) ? stamp : "a moment not recorded (" + std::string(kHoldFile) + " was changed by hand)";
}

std::string holdRefusal(const std::string& since) {
    return "held by the operator since " + since + ": the set was not rotated. PZLEVENT --resume ends the hold.";
}

void holdRotation(const GameDir& dir, const DateTime& now) {
    if (heldSince(dir)) return;
    writeBookkeeping(dir, kHoldFile, formatStamp(now) + "\n");
}

void resumeRotation(const GameDir& dir) { writeBookkeeping(dir, kHoldFile, std::nullopt); }

}  // namespace pzl
