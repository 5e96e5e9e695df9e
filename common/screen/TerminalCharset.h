// Which character set the terminal shows, so that code page 437 text reaches it in a
// form it can show (cp437::terminalBytes).
#pragma once

namespace pzl {

// True when the terminal takes UTF-8: PZL_TERMINAL_CHARSET when it is set and valid,
// else the character set of the environment's locale.
bool terminalIsUtf8();

}  // namespace pzl
