// The pieces of the JSON the script options write (PZLEVENT --status --json,
// PZLMAINT --restore-points --json): always valid UTF-8, control characters escaped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RestorePoints.h"

namespace pzl {

// A text as a JSON string. Bytes that are not UTF-8 (a path in another character set)
// become U+FFFD, so that the output is always valid UTF-8.
std::string jsonString(std::string_view text);
std::string jsonList(const std::vector<std::string>& texts);
// "2026-12-13T05:57:00" (ISO 8601, local time) for a stamp of the suite's records, or
// null for a moment not recorded.
std::string jsonTime(std::string_view stamp);
// A restore point as an object: its number, time, program, operation, the files it
// keeps, those it made, and why it is damaged (null when it is not). null for none.
std::string jsonPoint(const std::optional<RestorePoint>& point);

}  // namespace pzl
