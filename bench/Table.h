// A Markdown table whose columns are padded to their widest cell, so that it reads as
// well in a terminal as in the documentation.
#pragma once

#include <string>
#include <vector>

namespace pzl::bench {

class Table {
public:
    explicit Table(std::vector<std::string> headings);
    // A row of as many cells as there are headings.
    void add(std::vector<std::string> cells);
    std::string markdown() const;

private:
    std::vector<std::vector<std::string>> rows_;  // the headings first
};

}  // namespace pzl::bench
