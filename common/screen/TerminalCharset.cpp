#include "TerminalCharset.h"

#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

#include "EnvironmentSettings.h"

namespace pzl {
namespace {

bool nameSaysUtf8(std::string name) {
    std::erase(name, '-');
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("utf8") != std::string::npos;
}

// Asks the environment's locale for its character set and then puts the program's
// locale back: the programs upper-case CP437 bytes and must not meet a locale's idea
// of what those bytes are.
bool localeIsUtf8() {
    const std::string found = std::setlocale(LC_CTYPE, nullptr);
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "")) {
        utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    } else {
        // The locale named is not installed here; its name still tells the charset.
        for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            const char* value = std::getenv(variable);
            if (value && *value) {
                utf8 = nameSaysUtf8(value);
                break;
            }
        }
    }
    std::setlocale(LC_CTYPE, found.c_str());
    return utf8;
}

}  // namespace

// PZL_TERMINAL_CHARSET says what the terminal shows, whatever the locale: a UTF-8
// terminal reached over SSH often comes with no locale at all.
bool terminalIsUtf8() {
    if (const auto forced = terminalCharsetSetting().value) return *forced == TerminalCharset::Utf8;
    return localeIsUtf8();
}

}  // namespace pzl
