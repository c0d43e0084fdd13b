/*
 * Reads and writes string values in the registry. Both directions open the key for one call with
 * just the access they need, and KeyHolder closes it on every return path. Failures come back as
 * false; only failed writes are also logged.
 */
#include <it/ITRegistry.h>

#include <base/LogFile.h>

#include <cstring>

namespace {

constexpr DWORD kQueryBufferSize = 260;

// Closes an open key when it goes out of scope.
class KeyHolder {
public:
    KeyHolder() = default;
    KeyHolder(const KeyHolder&) = delete;
    KeyHolder& operator=(const KeyHolder&) = delete;
    ~KeyHolder()
    {
        if (key_)
            RegCloseKey(key_);
    }
    PHKEY out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

LONG SetValue(HKEY root, const char* key_path, const char* value_name, const char* text)
{
    KeyHolder key;
    // Any failed open leads to an attempt to create the key, whose error code then replaces the
    // first. The failed open left no key to close, so the holder can be reused.
    LONG rc = RegOpenKeyEx(root, key_path, 0, KEY_SET_VALUE, key.out());
    if (rc != ERROR_SUCCESS) {
        rc = RegCreateKeyEx(root, key_path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, key.out(),
                            nullptr);
        if (rc != ERROR_SUCCESS)
            return rc;
    }
    // The size counts the terminator: "abc" is stored as 4 bytes.
    return RegSetValueEx(key.get(), value_name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                         static_cast<DWORD>(std::strlen(text) + 1));
}

} // namespace

bool SetRegString(HKEY root, const char* key_path, const char* value_name, const char* text)
{
    LONG rc = SetValue(root, key_path, value_name, text ? text : "");
    if (rc != ERROR_SUCCESS && g_pCurrentLog)
        g_pCurrentLog->Write("SetRegString [ %s / %s ] failed, error %ld", key_path ? key_path : "",
                             value_name ? value_name : "", static_cast<long>(rc));
    return rc == ERROR_SUCCESS;
}

bool SetMachineString(const char* key_path, const char* value_name, const char* text)
{
    return SetRegString(HKEY_LOCAL_MACHINE, key_path, value_name, text);
}

bool GetRegString(HKEY root, const char* key_path, const char* value_name, std::string& text)
{
    // Cleared first, so a failed read leaves an empty text rather than the caller's old one.
    text.clear();
    KeyHolder key;
    if (RegOpenKeyEx(root, key_path, 0, KEY_QUERY_VALUE, key.out()) != ERROR_SUCCESS)
        return false;
    BYTE buffer[kQueryBufferSize];
    DWORD size = sizeof buffer;
    // Data longer than the 260-byte buffer makes the query fail, so a long value gives false,
    // never a cut text.
    if (RegQueryValueEx(key.get(), value_name, nullptr, nullptr, buffer, &size) != ERROR_SUCCESS)
        return false;
    // The stored data need not end with a zero; never read past it.
    const char* chars = reinterpret_cast<const char*>(buffer);
    text.assign(chars, strnlen(chars, size));
    return true;
}
