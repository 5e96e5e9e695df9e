/*
 * Builds a Markdown table row by row and renders it with every column padded to its widest cell.
 * rows_ holds the headings at index 0, and add refuses a row of a different width, so every row
 * has one cell per heading.
 */
#include "Table.h"

#include <algorithm>
#include <stdexcept>

namespace pzl::bench {

Table::Table(std::vector<std::string> headings) { rows_.push_back(std::move(headings)); }

void Table::add(std::vector<std::string> cells) {
    if (cells.size() != rows_.front().size()) throw std::invalid_argument("a table row of the wrong width");
    rows_.push_back(std::move(cells));
}

std::string Table::markdown() const {
    // Widths start at 3, so even a column of one-character cells gets a rule of "---".
    std::vector<std::size_t> widths(rows_.front().size(), 3);
    for (const auto& row : rows_)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    auto line = [&](const std::vector<std::string>& cells) {
        std::string out = "|";
        for (std::size_t c = 0; c < cells.size(); ++c)
            out += " " + cells[c] + std::string(widths[c] - cells[c].size(), ' ') + " |";
        return out + "\n";
    };
    std::string out = line(rows_.front());
    std::vector<std::string> rule;
    for (std::size_t width : widths) rule.push_back(std::string(width, '-'));
    out += line(rule);
    for (std::size_t r = 1; r < rows_.size(); ++r) out += line(rows_[r]);
    return out;
}

}  // namespace pzl::bench
