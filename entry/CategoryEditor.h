// Menu choice (3) of PZLPUZZL: gives one of the 30 category slots a new name or empties
// it, and writes the whole table to TIRZO.CAT after every change.
#pragma once

#include <string>

#include "CategoryTable.h"
#include "Console.h"
#include "GameDir.h"

namespace pzl {

class CategoryEditor {
public:
    // The table is the tool's own, so that the entry lists every change at once.
    CategoryEditor(Console& console, const GameDir& dir, CategoryTable& table);

    // Returns to the tool's menu when the operator quits, or after a change that could
    // not be written (the problem has been shown and the slot keeps its old content).
    void run();

private:
    void editorStart();
    char actionPrompt();
    bool update();
    bool deleteSlot();
    int askSlotNumber();
    std::string askDescription();
    bool store(int slot, std::string content);

    Console& console_;
    const GameDir& dir_;
    CategoryTable& table_;
};

}  // namespace pzl
