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

}  // namespace pzl
