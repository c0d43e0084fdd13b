// The one exception type of the programs' own code.
//
// An Exception carries no data: constructing one writes its report line
// "<KIND> text ( CODE: file, LINE: n )" to the current log (see LogFile.h)
// at once, so the log keeps the report even when a caller catches the
// exception and carries on. Every layer that catches one raises a new one
// with its own text, which leaves a chain of lines in the log, innermost
// failure first.
#pragma once

#include <base/ReportText.h>

// Error report kinds. The programs raise only EK_INTERNAL and EK_EXTERNAL.
enum ExceptionKind : int {
    EK_INTERNAL = 0, // "INTERNAL": a failure without a message of its own
    EK_EXTERNAL = 1, // "EXTERNAL": a failure with the operation's own text
    EK_WARNING = 2,  // "WARNING"
    EK_SILENT = 3,   // writes nothing, shows nothing
    EK_REPORT = 4,   // "ERROR REPORT": the line, then the text to the user
};

class Exception {
public:
    // kind: one of ExceptionKind (other values are reported with an empty
    // kind name); text: what failed, null for "not provided"; code and line:
    // the source file and line of the raising statement.
    Exception(int kind, const char* text, const char* code, int line);
};

// Raises an Exception from the current source line.
#define LUMO_THROW(kind, text) throw ::Exception((kind), (text), __FILE__, __LINE__)

// Ends a try block with the two handlers that every own operation uses: a
// caught Exception becomes a new one of kind EK_EXTERNAL with the
// operation's own text, anything else (a foreign exception) one of kind
// EK_INTERNAL with the same text. The arguments are a printf-style format
// and its values, formatted into at most 2048 bytes.
//
//     try {
//         ...
//     }
//     LUMO_CATCH_RAISE("UFSFileB::Open( ) file [%s] failed", path)
#define LUMO_CATCH_RAISE(...)                                                  \
    catch (const ::Exception&) {                                               \
        LUMO_THROW(EK_EXTERNAL, ::ReportText(__VA_ARGS__).c_str());            \
    }                                                                          \
    catch (...) {                                                              \
        LUMO_THROW(EK_INTERNAL, ::ReportText(__VA_ARGS__).c_str());            \
    }

// The single catch-all handler of the operations that have only one: any
// failure becomes a new Exception of the given kind with the text.
#define LUMO_CATCH_ALL_RAISE(kind, ...)                                        \
    catch (...) {                                                              \
        LUMO_THROW((kind), ::ReportText(__VA_ARGS__).c_str());                 \
    }
