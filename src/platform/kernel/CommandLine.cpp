/*
 * Splits a Windows command line into arguments and joins arguments back into a line, by the
 * quoting rules of the Microsoft C runtime. The first token follows simpler rules than the rest,
 * so both directions treat it apart. In the other arguments backslashes are special only in front
 * of a quote, so both functions count a run of them before they decide what to emit.
 */
#include <platform/command_line.h>

namespace platform {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view line)
{
    std::vector<std::string> args;
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i >= line.size())
        return args;

    // The program: quotes group, backslashes are plain characters.
    std::string program;
    bool quoted = false;
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"')
            quoted = !quoted;
        else if (IsBlank(c) && !quoted)
            break;
        else
            program += c;
    }
    args.push_back(std::move(program));

    for (;;) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i >= line.size())
            break;
        std::string arg;
        quoted = false;
        while (i < line.size()) {
            std::size_t slashes = 0;
            while (i < line.size() && line[i] == '\\') {
                ++slashes;
                ++i;
            }
            if (i < line.size() && line[i] == '"') {
                // Three backslashes and a quote give one backslash and a literal quote; two
                // backslashes and a quote give one backslash, and the quote opens or closes a
                // group.
                arg.append(slashes / 2, '\\');
                if (slashes % 2) {
                    arg += '"';
                    ++i;
                } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    // A doubled quote inside a group gives one literal quote and the group stays
                    // open.
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
                continue;
            }
            arg.append(slashes, '\\');
            if (i >= line.size() || (IsBlank(line[i]) && !quoted))
                break;
            arg += line[i++];
        }
        args.push_back(std::move(arg));
    }
    return args;
}

std::string QuoteCommandLine(const std::vector<std::string>& args)
{
    std::string line;
    for (std::size_t n = 0; n < args.size(); ++n) {
        const std::string& arg = args[n];
        if (n)
            line += ' ';
        // An empty argument needs quotes, or it would vanish when the line is split again.
        bool plain = !arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos;
        if (plain) {
            line += arg;
            continue;
        }
        if (n == 0) {
            // The program token has no escapes; quotes only group.
            line += '"' + arg + '"';
            continue;
        }
        line += '"';
        std::size_t slashes = 0;
        for (char c : arg) {
            if (c == '\\') {
                ++slashes;
                continue;
            }
            if (c == '"')
                line.append(slashes * 2 + 1, '\\');
            else
                line.append(slashes, '\\');
            slashes = 0;
            line += c;
        }
        // These backslashes end up before the closing quote, so they are doubled; otherwise an odd
        // run would escape it.
        line.append(slashes * 2, '\\');
        line += '"';
    }
    return line;
}

} // namespace platform
