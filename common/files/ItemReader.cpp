/*
 * Splits text into items at commas and line ends, and turns texts back into items. The constructor
 * cuts the data at dataEnd and, at a file's head, starts past dataStart. Each call to next reads
 * one item from pos_ and consumes the comma or line end after it. itemPending_ records a consumed
 * comma, so a trailing empty item is still owed. readPair builds two-item records on next, and
 * encodeItem gives the form a writer needs for its text to read back unchanged.
 */
#include "ItemReader.h"

#include "FileTail.h"

namespace pzl {

ItemReader::ItemReader(std::string_view data, BlankLines blankLines, DataPlace place)
    : data_(data.substr(0, dataEnd(data))), blankLines_(blankLines) {
    // dataStart is applied to the already cut view; WithinFile blocks start at 0 and keep any
    // leading bytes.
    if (place == DataPlace::FileHead) pos_ = dataStart(data_);
}

bool ItemReader::atLineEnd() const { return pos_ < data_.size() && (data_[pos_] == '\r' || data_[pos_] == '\n'); }

void ItemReader::consumeLineEnd() {
    // CR and LF are each optional: CR LF, a lone LF or a lone CR counts as one line end.
    if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
}

void ItemReader::skipBlankLines() {
    for (;;) {
        std::size_t p = pos_;
        while (p < data_.size() && data_[p] == ' ') ++p;
        // A line of blanks alone is consumed whole. A line with anything else leaves pos_ at its
        // start, so next skips its leading blanks itself.
        if (p < data_.size() && (data_[p] == '\r' || data_[p] == '\n')) {
            pos_ = p;
            consumeLineEnd();
        } else if (p == data_.size()) {
            pos_ = p;  // blanks alone before the end
            return;
        } else {
            return;
        }
    }
}

bool ItemReader::atEnd() {
    // After a comma one more item is owed even when it is empty, so blank lines are not skipped:
    // "a," reads "a" and then "".
    if (itemPending_) return false;
    if (blankLines_ == BlankLines::AreSkipped) skipBlankLines();
    return pos_ >= data_.size();
}

std::optional<std::string> ItemReader::next() {
    if (atEnd()) return std::nullopt;
    itemPending_ = false;
    while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;

    std::string item;
    if (pos_ < data_.size() && data_[pos_] == '"') {
        ++pos_;
        while (pos_ < data_.size() && data_[pos_] != '"' && !atLineEnd()) item += data_[pos_++];
        if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
        // Anything between the closing quote and the delimiter is not part of the item.
        while (pos_ < data_.size() && data_[pos_] != ',' && !atLineEnd()) ++pos_;
    } else {
        while (pos_ < data_.size() && data_[pos_] != ',' && !atLineEnd()) item += data_[pos_++];
    }

    // A consumed comma leaves the next call on the following item; otherwise the line end is
    // consumed and the record's line is done.
    if (pos_ < data_.size() && data_[pos_] == ',') {
        ++pos_;
        itemPending_ = true;
    } else {
        consumeLineEnd();
    }
    return item;
}

std::optional<ItemPair> readPair(ItemReader& reader) {
    auto first = reader.next();
    if (!first) return std::nullopt;
    auto second = reader.next();
    // When the data ends after the first item, second is empty and complete is false.
    return ItemPair{std::move(*first), second.value_or(std::string()), second.has_value()};
}

std::optional<std::string> encodeItem(std::string_view text) {
    // No form carries these: items never span a line, and code 26 ends the data.
    if (text.find_first_of(std::string_view("\r\n\x1a", 3)) != std::string_view::npos) return std::nullopt;
    // A text that begins with the bytes of a byte-order mark is quoted too: at the head of
    // a file, bare, a reader would pass over them.
    bool needsQuotes = text.find(',') != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.front() == '"')) ||
                       text.starts_with(kByteOrderMark);
    if (!needsQuotes) return std::string(text);
    // A quoted item ends at its first double quote, so a text that needs quotes cannot also hold
    // one.
    if (text.find('"') != std::string_view::npos) return std::nullopt;
    return "\"" + std::string(text) + "\"";
}

bool isStorable(std::string_view text) { return encodeItem(text).has_value(); }

}  // namespace pzl
