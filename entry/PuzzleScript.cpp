/*
 * Works out which one of the five script actions the command line asks for, checks that its other
 * words fit that action, and carries it out on the working game directory. runPuzzleScript
 * collects the actions present, turns none, two or ill-fitting words into a usage error through
 * usageProblem, and hands the work to the query or change functions. When neither an action nor
 * --bonus is given it returns nothing, so the caller can go on to the dialogue.
 */
#include "PuzzleScript.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "PuzzleChanges.h"
#include "PuzzleQueries.h"

namespace pzl {
namespace {

constexpr std::string_view kActions[] = {"--list", "--find", "--categories", "--add", "--remove"};

// The words --find looks for: its value and the operands, each split at its blanks.
std::vector<std::string> searchWords(const Arguments& arguments) {
    std::vector<std::string> words;
    // The option's value comes first, so --find "red car" blue gives the words red, car and blue
    // in that order; a value of only blanks adds no word.
    std::vector<std::string> given{arguments.value("--find")};
    given.insert(given.end(), arguments.operands.begin(), arguments.operands.end());
    for (const std::string& each : given) {
        std::istringstream split(each);
        for (std::string word; split >> word;) words.push_back(word);
    }
    return words;
}

// Returns the first rule the words break, or nothing. Only --find takes operands, since its words
// may be spread over several of them. Only --find is judged by its split words, so a value of only
// blanks counts as missing for it, while --add and --remove refuse only an empty value.
std::optional<std::string> usageProblem(const Arguments& arguments, std::string_view action) {
    const std::string name(action);
    if (action == "--categories" && arguments.has("--bonus")) return "--bonus does not go with --categories";
    if (action != "--find" && !arguments.operands.empty())
        return name + " takes no other word: " + arguments.operandText();
    const bool takesValue = action == "--find" || action == "--add" || action == "--remove";
    if (takesValue && (action == "--find" ? searchWords(arguments).empty() : arguments.value(action).empty()))
        return name + " needs a value";
    return std::nullopt;
}

}  // namespace

std::optional<int> runPuzzleScript(const Arguments& arguments, const ProgramUsage& usage, std::ostream& out,
                                   std::ostream& err) {
    std::vector<std::string_view> asked;
    for (std::string_view action : kActions)
        if (arguments.has(action)) asked.push_back(action);
    // --bonus only modifies an action, so on its own it is a usage error rather than a request for
    // the dialogue.
    if (asked.empty()) {
        if (!arguments.has("--bonus")) return std::nullopt;
        return usageError(usage, "--bonus goes with --list, --find, --add or --remove", err);
    }
    if (asked.size() > 1)
        return usageError(usage, "--list, --find, --categories, --add and --remove go one at a time", err);
    const std::string_view action = asked.front();
    if (auto problem = usageProblem(arguments, action)) return usageError(usage, *problem, err);

    const GameDir dir = GameDir::working();
    // --categories has no kind; usageProblem has already refused --bonus beside it.
    const PuzzleKind kind = arguments.has("--bonus") ? PuzzleKind::Bonus : PuzzleKind::Regular;
    if (action == "--list") return listPuzzles(dir, kind, out, err);
    if (action == "--find") return findPuzzles(dir, kind, searchWords(arguments), out, err);
    if (action == "--categories") return listCategories(dir, out, err);
    if (action == "--add") return addPuzzle(dir, kind, arguments.value("--add"), err);
    // Only --remove is left here, since asked holds exactly one of the actions.
    return removePuzzles(dir, kind, arguments.value("--remove"), err);
}

}  // namespace pzl
