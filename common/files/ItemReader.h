// One implementation of the item syntax by which every text file of the game is read,
// and the encoding that lets a writer produce items that read back whole.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace pzl {

// Whether an empty line is an item of its own (settings files, where item n is line n)
// or is passed over between records (puzzle databases edited by hand).
enum class BlankLines { AreItems, AreSkipped };

// Whether the data begins a file, where a byte-order mark is passed over, or is lines
// from within one (a block of a file read in pieces).
enum class DataPlace { FileHead, WithinFile };

// Items end at a comma or a line end (CR LF, or LF alone); blanks before an item are
// skipped and blanks at its end are kept; an item that begins with a double quote runs
// to the next double quote on its line; code 26 ends the file.
class ItemReader {
public:
    explicit ItemReader(std::string_view data, BlankLines blankLines = BlankLines::AreItems,
                        DataPlace place = DataPlace::FileHead);
    // The reader keeps a view of the data: a temporary string would be gone before it is read.
    template <class T>
    requires std::same_as<T, std::string>
    explicit ItemReader(T&& data,  // NOLINT(bugprone-forwarding-reference-overload): deleted, it hides nothing
                        BlankLines blankLines = BlankLines::AreItems, DataPlace place = DataPlace::FileHead) = delete;

    // True when no item is left. With BlankLines::AreSkipped, blank lines at the
    // current place are passed over first.
    bool atEnd();
    // The next item, or nothing at the end of the data.
    std::optional<std::string> next();

    // Where the reader stands: a reader of the same data resumed there reads on from
    // it, so that a long file can be read again in part without keeping what it read.
    struct Place {
        std::size_t at = 0;
        bool itemPending = false;
    };
    Place place() const { return {pos_, itemPending_}; }
    void resume(Place place) {
        pos_ = place.at;
        itemPending_ = place.itemPending;
    }

private:
    void skipBlankLines();
    bool atLineEnd() const;
    void consumeLineEnd();

    std::string_view data_;
    std::size_t pos_ = 0;
    bool itemPending_ = false;  // a comma was read: one more item follows, empty or not
    BlankLines blankLines_;
};

// A record of two items, as databases, queues, archives and import files hold them.
struct ItemPair {
    std::string first;
    std::string second;
    bool complete = true;  // false when the data ended after the first item
};
// Reads the next pair, or nothing at the end of the data.
std::optional<ItemPair> readPair(ItemReader& reader);

// The text as an item that reads back as exactly this text: quoted when it holds a
// comma or begins with a blank, a double quote or the bytes of a byte-order mark. Nothing when no form reads back
// whole (it needs quotes and holds a double quote, or holds a line end or code 26).
std::optional<std::string> encodeItem(std::string_view text);
bool isStorable(std::string_view text);

}  // namespace pzl
