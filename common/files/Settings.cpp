#include "Settings.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "ItemReader.h"
#include "Numbers.h"
#include "Printable.h"
#include "Transaction.h"

namespace pzl {
namespace {

// The first `wanted` items of a settings file's content, or an error naming the file
// and what is missing.
std::vector<std::string> firstItems(std::string_view content, std::string_view name, std::size_t wanted,
                                    std::string_view whatToDo) {
    ItemReader reader(content, BlankLines::AreItems);
    std::vector<std::string> items;
    while (items.size() < wanted) {
        auto item = reader.next();
        if (!item) break;
        items.push_back(std::move(*item));
    }
    if (items.size() < wanted)
        throw OperatorError("The file " + std::string(name) + " holds " + std::to_string(items.size()) +
                            " items where " + std::to_string(wanted) + " are needed. " + std::string(whatToDo));
    return items;
}

// A name with a control character (a line end typed into a script) is named as such:
// no file of the game is so named, and it could not be recorded.
void refuseControlCharacters(std::string_view name) {
    const auto control =
        std::find_if(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
    if (control == name.end()) return;
    throw OperatorError("The name of the game configuration file, " + controlsEscaped(name) +
                        ", holds a control character (code " +
                        std::to_string(static_cast<int>(static_cast<unsigned char>(*control))) +
                        "). Give the file's name as it is written.");
}

std::string readSettingsFile(const GameDir& dir, std::string_view name, std::string_view whatToDo) {
    // A name with a folder is looked up in that folder, by the same rules as in the game
    // directory: its file part without regard to case.
    // The folder is taken from the game directory, as the name is.
    const auto slash = name.rfind('/');
    const GameDir folder(slash == std::string_view::npos ? dir.path()
                         : slash == 0                    ? std::filesystem::path("/")
                                                         : dir.path() / std::string(name.substr(0, slash)));
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    if (file.empty() || file == "." || file == "..")
        throw OperatorError("The name " + controlsEscaped(name) + " names a folder, not the game configuration file. " +
                            std::string(whatToDo));
    auto content = slash == std::string_view::npos ? dir.readIfExists(name) : folder.readIfExists(file);
    if (!content)
        throw OperatorError("The file " + std::string(file) + " is missing in " + folder.path().string() + ". " +
                            std::string(whatToDo));
    return *content;
}

constexpr std::string_view kControlAdvice =
    "Start the suite with PZLMAINT and the name of the game configuration file.";

}  // namespace

int GameConfig::scoreLineCount() const { return readNumber(scoreLineCountText); }
int GameConfig::setSize() const { return readNumber(setSizeText); }
int GameConfig::completionQuota() const { return readNumber(completionQuotaText); }

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string configFileName(std::string_view name) {
    const auto slash = name.rfind('/');
    if (slash == std::string_view::npos) return upperAscii(name);
    return std::string(name.substr(0, slash + 1)) + upperAscii(name.substr(slash + 1));
}

std::string controlFileContent(std::string_view configName) {
    refuseControlCharacters(configName);
    // A name with a comma (or a leading blank) is quoted, or the tools would read part of
    // it as the name and every limit one line off.
    const auto name = encodeItem(configFileName(configName));
    if (!name)
        throw OperatorError("The game configuration file name " + std::string(configName) + " cannot be recorded in " +
                            kControlFile + ": a name with a comma must not also hold a double quote. Rename the file.");
    std::string out = *name + "\r\n";
    for (int limit : {kRegularLimit, kBonusLimit, kLengthLimit, kDuplicateLimit}) out += numberText(limit) + "\r\n";
    return out;
}

void writeControlFile(const GameDir& dir, std::string_view configName) {
    writeBookkeeping(dir, kControlFile, controlFileContent(configName));
}

void deleteControlFile(const GameDir& dir) { writeBookkeeping(dir, kControlFile, std::nullopt); }

ControlSettings parseControlFile(std::string_view content) {
    auto items = firstItems(content, kControlFile, 5, kControlAdvice);
    return {items[0], readNumber(items[1]), readNumber(items[2]), readNumber(items[3]), readNumber(items[4])};
}

ControlSettings readControlFile(const GameDir& dir) {
    return parseControlFile(readSettingsFile(dir, kControlFile, kControlAdvice));
}

ControlSettings controlSettingsOrDefaults(const GameDir& dir) {
    return dir.exists(kControlFile) ? readControlFile(dir) : ControlSettings{};
}

GameConfig parseGameConfig(std::string_view content, std::string_view name, std::string_view whatToDo) {
    auto items = firstItems(content, name, 12, whatToDo);
    return {items[5], items[6], items[8]};
}

GameConfig readGameConfig(const GameDir& dir, std::string_view name, std::string_view whatToDo) {
    if (name.empty())
        throw OperatorError("No game configuration file is named in " + std::string(kControlFile) +
                            ". Start PZLMAINT with the name of the game configuration file.");
    refuseControlCharacters(name);
    return parseGameConfig(readSettingsFile(dir, name, whatToDo), name, whatToDo);
}

}  // namespace pzl
