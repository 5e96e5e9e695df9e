/*
 * Sends each line to syslog, or to a sink a test has installed, after escaping its control
 * characters. LoggedErrors wraps a stream: its Buffer passes every character on to the target and
 * collects the current line, and a line that begins with "PROGRAM: " is also logged with that
 * prefix removed and the working directory added. The destructor flushes first and then calls
 * finish, so pending output reaches the target before an unterminated last line is logged.
 */
#include "SystemLog.h"

#include <syslog.h>
#include <unistd.h>

#include <filesystem>

#include "Printable.h"

namespace pzl {
namespace {

SystemLogSink& sink() {
    static SystemLogSink installed;
    return installed;
}

}  // namespace

void setSystemLogSink(SystemLogSink replacement) { sink() = std::move(replacement); }

void logToSystem(std::string_view program, int priority, std::string_view line) {
    // Escaping comes before the sink check, so a test sink sees the same text syslog would.
    const std::string text = controlsEscaped(line);
    if (sink()) {
        sink()(priority, text);
        return;
    }
    // The name given to openlog must outlive every later call: kept for the process.
    static const std::string ident(program);
    // The static initialiser runs openlog once per process, on the first call that has no sink.
    static const bool opened = (::openlog(ident.c_str(), LOG_PID, LOG_USER), true);
    (void)opened;
    ::syslog(priority, "%.*s", static_cast<int>(text.size()), text.data());
}

LoggedErrors::LoggedErrors(std::ostream& target, std::string_view program)
    : std::ostream(&buffer_), buffer_(target.rdbuf(), program) {}

LoggedErrors::~LoggedErrors() {
    flush();
    buffer_.finish();
}

// No put area is ever set, so each written character arrives here on its own.
int LoggedErrors::Buffer::overflow(int c) {
    // An end-of-file marker is not a character; reporting success keeps a bare flush from failing
    // the stream.
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    unsent_ += static_cast<char>(c);
    if (c != '\n') {
        line_ += static_cast<char>(c);
        return c;
    }
    // The whole line, with its line end, goes to the target at once; a short write returns
    // end-of-file, which marks the stream bad.
    const bool sent = target_->sputn(unsent_.data(), static_cast<std::streamsize>(unsent_.size())) ==
                      static_cast<std::streamsize>(unsent_.size());
    unsent_.clear();
    log();
    return sent ? c : traits_type::eof();
}

int LoggedErrors::Buffer::sync() {
    // A flush hands a partial line on to the target, but line_ keeps growing, so that line is
    // still logged whole at its end.
    target_->sputn(unsent_.data(), static_cast<std::streamsize>(unsent_.size()));
    unsent_.clear();
    return target_->pubsync();
}

void LoggedErrors::Buffer::finish() {
    if (!line_.empty()) log();
}

void LoggedErrors::Buffer::log() {
    // For program "PZLDUPCK", "PZLDUPCK: refused" is logged as "refused (DIR)"; if the working
    // directory cannot be read, it is logged without the parenthesis. Lines without the prefix are
    // only dropped from line_.
    const std::string prefix = program_ + ": ";
    if (line_.starts_with(prefix)) {
        std::error_code ec;
        const std::string where = std::filesystem::current_path(ec).string();
        logToSystem(program_, LOG_WARNING, line_.substr(prefix.size()) + (ec ? "" : " (" + where + ")"));
    }
    line_.clear();
}

}  // namespace pzl
