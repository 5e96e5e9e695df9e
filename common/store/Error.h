// An error the operator must be told about in words: a file that cannot be read or
// written, settings that are missing or short. The message is complete and clear.
#pragma once

#include <stdexcept>
#include <string>

namespace pzl {

class OperatorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A commit refused, with nothing changed, because a file the operation read changed
// since (the game plays on while the suite works): the operation may be computed again
// from fresh reads.
class FilesChangedError : public OperatorError {
public:
    using OperatorError::OperatorError;
};

}  // namespace pzl
