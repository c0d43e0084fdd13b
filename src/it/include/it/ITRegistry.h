// The two registry helpers of the installer library: write a string value,
// creating the key when needed, and read one into a string.
#pragma once

#include <win/registry.h>

#include <string>

// Sets the string value (its stored size counts the terminating zero) of the
// key below root, which is opened, or created with any missing parents when
// it cannot be opened. Returns whether the value was set; a failure is also
// written as a line to the current log.
bool SetRegString(HKEY root, const char* key_path, const char* value_name, const char* text);

// SetRegString under HKEY_LOCAL_MACHINE.
bool SetMachineString(const char* key_path, const char* value_name, const char* text);

// Reads a value of any type through a buffer of 260 bytes; the text ends at
// the first zero byte or at the end of the stored data. Returns whether it
// was read; on failure (a missing key or value, or a value longer than the
// buffer) the text is empty.
bool GetRegString(HKEY root, const char* key_path, const char* value_name, std::string& text);
