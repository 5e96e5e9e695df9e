// The middle of a set of measurements: one slow outlier (a busy machine) does not move it.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace pzl::bench {

// For an even number of values, the lower of the two in the middle.
template <typename T>
T median(std::vector<T> values) {
    if (values.empty()) throw std::invalid_argument("median of nothing");
    auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace pzl::bench
