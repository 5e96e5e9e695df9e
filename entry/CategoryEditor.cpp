/*
 * Runs the category editor round by round. Each round lists the slots and asks for U, D or Q. U
 * and D then ask for a slot number, and U also asks for a description. store puts the new content
 * into the table shared with the entry tool and commits the whole table. A failed commit puts the
 * old content back and ends the editor.
 */
#include "CategoryEditor.h"

#include <utility>

#include "CategoryAnswer.h"
#include "CategoryList.h"
#include "EntryScreen.h"
#include "ItemReader.h"
#include "Screen.h"
#include "Settings.h"
#include "Transaction.h"

namespace pzl {
namespace {

constexpr int kListRow = 7;
constexpr int kPromptRow = 22, kPromptColumn = 27;

}  // namespace

CategoryEditor::CategoryEditor(Console& console, const GameDir& dir, CategoryTable& table)
    : console_(console), dir_(dir), table_(table) {}

void CategoryEditor::run() {
    for (;;) {
        editorStart();
        const char action = actionPrompt();
        if (action == 'Q') {
            // Rows 7 to 22 hold the list and the prompts, so they are blanked on leaving and again
            // before the next round redraws them.
            clearRows(console_, 7, 22);
            return;
        }
        // A false result means the commit failed and the problem is already on screen; the editor
        // leaves without clearing it.
        if (!(action == 'U' ? update() : deleteSlot())) return;
        clearRows(console_, 7, 22);
    }
}

// Written over the menu without clearing it first.
void CategoryEditor::editorStart() { showCategoryList(console_, table_, kListRow); }

char CategoryEditor::actionPrompt() {
    for (;;) {
        clearRow(console_, kPromptRow);
        console_.moveTo(kPromptRow, kPromptColumn);
        // The answer is upper-cased, so "u" works as "U"; anything else, an empty line included,
        // asks again.
        const std::string answer = upperAscii(console_.readLine("[U]pdate  [D]elete  [Q]uit: "));
        if (answer == "U" || answer == "D" || answer == "Q") return answer.front();
    }
}

bool CategoryEditor::update() {
    const int slot = askSlotNumber();
    // The slot is asked for before the description, and the description is padded to the full slot
    // width before it is stored.
    return store(slot, padSlot(askDescription()));
}

bool CategoryEditor::deleteSlot() { return store(askSlotNumber(), kEmptySlot); }

int CategoryEditor::askSlotNumber() {
    for (;;) {
        clearRow(console_, kPromptRow);
        console_.moveTo(kPromptRow, kPromptColumn);
        if (auto slot = slotNumber(console_.readLine("Enter CATEGORY Number: "))) return *slot;
    }
}

std::string CategoryEditor::askDescription() {
    for (;;) {
        clearRow(console_, kPromptRow);
        console_.moveTo(kPromptRow, kPromptColumn);
        std::string description = console_.readLine("Enter CATEGORY Description: ");
        // A description longer than a slot is asked for again with no message.
        if (description.size() > static_cast<std::size_t>(kSlotWidth)) continue;
        // The slot goes into puzzle lines as it stands, blanks included.
        if (!isStorable(padSlot(description))) {
            refuseOnMessageRow(console_, unstorableTextReason(description));
            continue;
        }
        return description;
    }
}

// Memory and file agree whenever the editor waits: a change the file did not take is
// taken back.
bool CategoryEditor::store(int slot, std::string content) {
    std::string& held = table_.slot(slot);
    // std::exchange keeps the old content so the catch below can restore it.
    std::string previous = std::exchange(held, std::move(content));
    try {
        commitAs(dir_, "category editor", [&] { saveCategoryTable(dir_, table_); });
        return true;
    } catch (const OperatorError& e) {
        held = std::move(previous);
        showEntryProblem(console_, std::string(e.what()) + " The category slot keeps its old name.");
        return false;
    }
}

}  // namespace pzl
