// The registry functions over the hive files: a process-wide table of open
// keys, each naming a root and a key path. Every call loads the hive afresh,
// so a key opened here sees what other processes write.
#include "HiveStore.h"

#include <platform/report.h>
#include <win/registry.h>

#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>

using platform::registry::Hive;
using platform::registry::Key;
using platform::registry::Root;

namespace {

// The path is the full one from the top of the hive, and it is empty for a root key. The rights
// are those granted at opening; later calls check them here and not in the hive.
struct OpenKey {
    Root root = Root::LocalMachine;
    std::vector<std::string> path;
    REGSAM access = 0;
};

// Handles are map keys, not pointers, so a closed or made-up handle is simply not found. The mutex
// guards the map and the counter, since threads may open and close keys at the same time.
class KeyTable {
public:
    HKEY Add(OpenKey key)
    {
        std::lock_guard lock(mutex_);
        // The first handle is 0x1004, the next 0x1008. Multiples of 4 never equal the root keys,
        // which end in 1 and 2, and counting on keeps a stale handle from naming a newer key.
        next_ += 4;
        keys_[next_] = std::move(key);
        return reinterpret_cast<HKEY>(next_);
    }
    std::optional<OpenKey> Get(HKEY handle)
    {
        std::lock_guard lock(mutex_);
        auto it = keys_.find(reinterpret_cast<ULONG_PTR>(handle));
        if (it == keys_.end())
            return std::nullopt;
        // A copy leaves the lock, so another thread may close the handle while the caller still
        // works with the entry.
        return it->second;
    }
    bool Remove(HKEY handle)
    {
        std::lock_guard lock(mutex_);
        return keys_.erase(reinterpret_cast<ULONG_PTR>(handle)) > 0;
    }

private:
    std::mutex mutex_;
    std::map<ULONG_PTR, OpenKey> keys_;
    ULONG_PTR next_ = 0x1000;
};

KeyTable& Keys()
{
    // Built on first use; the language makes this initialisation happen once even when several
    // threads arrive together.
    static KeyTable table;
    return table;
}

// The open key a handle stands for: a root key or an entry of the table.
std::optional<OpenKey> Resolve(HKEY handle, LONG* error)
{
    if (handle == HKEY_LOCAL_MACHINE || handle == HKEY_CURRENT_USER) {
        // Root keys have no table entry. Their path stays empty, and full access lets them pass
        // the access checks of the other functions.
        OpenKey key;
        key.root = handle == HKEY_LOCAL_MACHINE ? Root::LocalMachine : Root::CurrentUser;
        key.access = KEY_ALL_ACCESS;
        return key;
    }
    auto key = Keys().Get(handle);
    if (!key)
        *error = ERROR_INVALID_HANDLE;
    return key;
}

// The rights asked for, which must all be key rights (KEY_ALL_ACCESS holds
// every one of them); nothing, with a line on standard error, otherwise.
std::optional<REGSAM> KeyRights(REGSAM desired)
{
    if (desired & ~static_cast<REGSAM>(KEY_ALL_ACCESS)) {
        platform::Report("registry", "unsupported access rights 0x%08x", static_cast<unsigned>(desired));
        return std::nullopt;
    }
    return desired;
}

// The full path of a subkey of an open key; nothing for a malformed path.
std::optional<std::vector<std::string>> SubkeyPath(const OpenKey& base, LPCSTR sub_key)
{
    auto relative = platform::registry::SplitKeyPath(sub_key ? sub_key : "");
    if (!relative)
        return std::nullopt;
    if (base.path.size() + relative->size() > platform::registry::kMaxKeyDepth)
        return std::nullopt;
    std::vector<std::string> path = base.path;
    path.insert(path.end(), relative->begin(), relative->end());
    return path;
}

// What opening a subkey needs: the open key it lies below, the rights
// asked for, its full path and the hive as loaded now.
struct OpenRequest {
    OpenKey base;
    REGSAM rights = 0;
    std::vector<std::string> path;
    Hive hive;
};

// Shared first half of opening and creating. Handle, rights and path are checked in that order
// before any file is read, and the first failure decides the error code.
LONG PrepareOpen(HKEY hKey, LPCSTR lpSubKey, REGSAM samDesired, OpenRequest* request)
{
    LONG rc = ERROR_SUCCESS;
    auto base = Resolve(hKey, &rc);
    if (!base)
        return rc;
    auto rights = KeyRights(samDesired);
    if (!rights)
        return ERROR_INVALID_PARAMETER;
    auto path = SubkeyPath(*base, lpSubKey);
    if (!path)
        return ERROR_BAD_PATHNAME;
    request->base = std::move(*base);
    request->rights = *rights;
    request->path = std::move(*path);
    // The local base was moved from above, so the root has to come from the request.
    return platform::registry::LoadHive(request->base.root, &request->hive);
}

// Loads the hive of an open key that was opened with `right` and finds the
// key in it, for the calls that read a key.
LONG LoadOpenKey(HKEY handle, REGSAM right, Hive* hive, const Key** target)
{
    LONG rc = ERROR_SUCCESS;
    auto key = Resolve(handle, &rc);
    if (!key)
        return rc;
    if (!(key->access & right))
        return ERROR_ACCESS_DENIED;
    rc = platform::registry::LoadHive(key->root, hive);
    if (rc != ERROR_SUCCESS)
        return rc;
    *target = hive->Find(key->path);
    return *target ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

} // namespace

LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    if (ulOptions != 0) {
        platform::Report("registry", "RegOpenKeyEx options 0x%08x are not supported",
                         static_cast<unsigned>(ulOptions));
        return ERROR_INVALID_PARAMETER;
    }
    OpenRequest request;
    LONG rc = PrepareOpen(hKey, lpSubKey, samDesired, &request);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (!request.hive.Find(request.path))
        return ERROR_FILE_NOT_FOUND;
    *phkResult = Keys().Add(OpenKey{request.base.root, std::move(request.path), request.rights});
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                    REGSAM samDesired, const LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                    LPDWORD lpdwDisposition)
{
    if (!phkResult || Reserved != 0)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    if (dwOptions != REG_OPTION_NON_VOLATILE) {
        platform::Report("registry", "RegCreateKeyEx options 0x%08x are not supported",
                         static_cast<unsigned>(dwOptions));
        return ERROR_INVALID_PARAMETER;
    }
    if (lpClass && *lpClass)
        platform::Report("registry", "RegCreateKeyEx ignores the key class \"%s\"", lpClass);
    if (lpSecurityAttributes && lpSecurityAttributes->lpSecurityDescriptor)
        platform::Report("registry", "RegCreateKeyEx ignores the security descriptor");
    OpenRequest request;
    LONG rc = PrepareOpen(hKey, lpSubKey, samDesired, &request);
    if (rc != ERROR_SUCCESS)
        return rc;
    const OpenKey& base = request.base;
    const std::vector<std::string>& path = request.path;

    // An existing key is opened without taking the lock or writing.
    DWORD disposition = REG_OPENED_EXISTING_KEY;
    if (!request.hive.Find(path)) {
        if (!(base.access & KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        rc = platform::registry::ModifyHive(base.root, [&](Hive& current, bool* changed) {
            if (!current.Find(base.path))
                return ERROR_KEY_DELETED;
            bool created = false;
            current.Create(path, &created);
            *changed = created;
            disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
            return ERROR_SUCCESS;
        });
        if (rc != ERROR_SUCCESS)
            return rc;
    }
    if (lpdwDisposition)
        *lpdwDisposition = disposition;
    *phkResult = Keys().Add(OpenKey{base.root, std::move(request.path), request.rights});
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                   DWORD cbData)
{
    LONG rc = ERROR_SUCCESS;
    auto key = Resolve(hKey, &rc);
    if (!key)
        return rc;
    if (!(key->access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    if (!lpData && cbData != 0)
        return ERROR_INVALID_PARAMETER;
    if (cbData > platform::registry::kMaxValueBytes) {
        platform::Report("registry", "value of %u bytes refused: at most 1 MiB", static_cast<unsigned>(cbData));
        return ERROR_INVALID_PARAMETER;
    }
    platform::registry::Value value;
    value.name = lpValueName ? lpValueName : "";
    value.type = dwType;
    if (cbData)
        value.data.assign(reinterpret_cast<const char*>(lpData), cbData);
    return platform::registry::ModifyHive(key->root, [&](Hive& hive, bool* changed) {
        Key* target = hive.Find(key->path);
        if (!target)
            return ERROR_KEY_DELETED;
        target->values[platform::registry::FoldName(value.name)] = value;
        *changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                     LPDWORD lpcbData)
{
    if (lpData && !lpcbData)
        return ERROR_INVALID_PARAMETER;
    Hive hive;
    const Key* target = nullptr;
    if (LONG rc = LoadOpenKey(hKey, KEY_QUERY_VALUE, &hive, &target); rc != ERROR_SUCCESS)
        return rc;
    const auto* value = target->FindValue(lpValueName ? lpValueName : "");
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    if (lpType)
        *lpType = value->type;
    DWORD size = static_cast<DWORD>(value->data.size());
    if (lpData && *lpcbData < size) {
        *lpcbData = size;
        return ERROR_MORE_DATA;
    }
    if (lpData && size)
        std::memcpy(lpData, value->data.data(), size);
    if (lpcbData)
        *lpcbData = size;
    return ERROR_SUCCESS;
}

LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey)
{
    LONG rc = ERROR_SUCCESS;
    auto base = Resolve(hKey, &rc);
    if (!base)
        return rc;
    if (!lpSubKey || !*lpSubKey)
        return ERROR_INVALID_PARAMETER;
    auto path = SubkeyPath(*base, lpSubKey);
    if (!path)
        return ERROR_BAD_PATHNAME;
    if (path->empty())
        return ERROR_INVALID_PARAMETER;
    return platform::registry::ModifyHive(base->root, [&](Hive& hive, bool* changed) {
        if (!hive.Find(base->path))
            return ERROR_KEY_DELETED;
        std::vector<std::string> parent_path(path->begin(), path->end() - 1);
        Key* parent = hive.Find(parent_path);
        Key* target = parent ? parent->FindSubkey(path->back()) : nullptr;
        if (!target)
            return ERROR_FILE_NOT_FOUND;
        if (!target->subkeys.empty())
            return ERROR_ACCESS_DENIED;
        parent->subkeys.erase(platform::registry::FoldName(path->back()));
        *changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved, LPSTR lpClass,
                  LPDWORD lpcchClass, PFILETIME lpftLastWriteTime)
{
    if (!lpName || !lpcchName || lpReserved)
        return ERROR_INVALID_PARAMETER;
    Hive hive;
    const Key* target = nullptr;
    if (LONG rc = LoadOpenKey(hKey, KEY_ENUMERATE_SUB_KEYS, &hive, &target); rc != ERROR_SUCCESS)
        return rc;
    if (dwIndex >= target->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    // The subkeys are kept by folded name, which is the order Windows lists
    // them in.
    const std::string& name = std::next(target->subkeys.begin(), dwIndex)->second->name;
    if (*lpcchName <= name.size())
        return ERROR_MORE_DATA;
    std::memcpy(lpName, name.c_str(), name.size() + 1);
    *lpcchName = static_cast<DWORD>(name.size());
    if (lpClass && lpcchClass && *lpcchClass > 0) {
        lpClass[0] = '\0';
        *lpcchClass = 0;
    }
    if (lpftLastWriteTime)
        *lpftLastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey)
{
    // Root keys are not in the table, so closing one changes nothing and it stays usable. Any
    // other handle closes once; a second close gives ERROR_INVALID_HANDLE.
    if (hKey == HKEY_LOCAL_MACHINE || hKey == HKEY_CURRENT_USER)
        return ERROR_SUCCESS;
    return Keys().Remove(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
