/*
 * Writes printf-style lines to a log file, or to standard output while none is open, flushing each
 * line so that it is not lost in the buffer if the program dies.
 */
#include <base/LogFile.h>

#include <cstdarg>
#include <cstring>

#include <win/crt.h>

#include "Utf8Cut.h"

LogFile* g_pCurrentLog = nullptr;

LogFile::~LogFile()
{
    Close();
}

bool LogFile::Open(const char* path, bool append)
{
    Close();
    // Set after Close, which clears it; a failed open leaves the attempted path here.
    path_ = path != nullptr ? path : "";
    if (path == nullptr)
        return false;
    stream_ = _fsopen(path, append ? "a" : "w", _SH_DENYNO);
    return stream_ != nullptr;
}

bool LogFile::Close()
{
    if (stream_ == nullptr)
        return false;
    std::fclose(stream_);
    stream_ = nullptr;
    path_.clear();
    return true;
}

void LogFile::Write(const char* format, ...)
{
    if (!enabled_ || format == nullptr)
        return;
    char text[kLineCapacity];
    va_list args;
    va_start(args, format);
    const int needed = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (needed < 0)
        return;
    std::size_t length = std::strlen(text);
    // The count excludes the terminator, so a text of exactly kLineCapacity bytes has already lost
    // its last byte, perhaps inside a UTF-8 sequence.
    if (static_cast<std::size_t>(needed) >= sizeof text)
        length = base::Utf8SafeLength(text, length);

    std::FILE* out = stream_ != nullptr ? stream_ : stdout;
    std::fwrite(text, 1, length, out);
    std::fputc('\n', out);
    std::fflush(out);
    if (echo_ && out != stdout) {
        std::fwrite(text, 1, length, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}
