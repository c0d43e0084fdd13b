// The registry as the programs use it: the local-machine and current-user
// roots, opening, creating, listing and deleting keys, and setting and
// querying values.
// Functions return a Windows error code (ERROR_SUCCESS on success) and leave
// the thread's last error alone, as the registry functions of Windows do.
#pragma once

#include <win/error.h>
#include <win/types.h>

typedef DWORD REGSAM;

// The two root keys the programs use.
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))

// Value types.
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7
#define REG_QWORD 11

// Options of RegCreateKeyEx. Only non-volatile keys exist here.
#define REG_OPTION_RESERVED 0x00000000L
#define REG_OPTION_NON_VOLATILE 0x00000000L
#define REG_OPTION_VOLATILE 0x00000001L

// Dispositions reported by RegCreateKeyEx.
#define REG_CREATED_NEW_KEY 0x00000001L
#define REG_OPENED_EXISTING_KEY 0x00000002L

// Access rights.
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_READ 0x00020019
#define KEY_WRITE 0x00020006
#define KEY_EXECUTE 0x00020019
#define KEY_ALL_ACCESS 0x000F003F

// Opens an existing key below hKey. lpSubKey NULL or "" opens hKey itself
// again. ERROR_FILE_NOT_FOUND when the key does not exist.
LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);

// Opens a key below hKey, creating it and every missing parent first.
// lpdwDisposition (may be NULL) receives REG_CREATED_NEW_KEY or
// REG_OPENED_EXISTING_KEY.
LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                    REGSAM samDesired, const LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                    LPDWORD lpdwDisposition);

// Stores cbData bytes of lpData as the value lpValueName (NULL or "" is the
// key's default value). For REG_SZ the caller counts the terminating zero
// in cbData, as on Windows.
LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                   DWORD cbData);

// Reads a value. lpType and lpData may be NULL. *lpcbData holds the buffer
// size on entry and the stored size on return; a buffer that is too small
// gives ERROR_MORE_DATA (the buffer is then left untouched).
LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                     LPDWORD lpcbData);

// Deletes the key lpSubKey below hKey, which must have no subkeys
// (ERROR_ACCESS_DENIED otherwise, as on Windows), with its values.
// ERROR_FILE_NOT_FOUND when it does not exist; a null or empty lpSubKey is
// ERROR_INVALID_PARAMETER (a root is never deleted).
LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey);

// The name of the subkey number dwIndex of hKey (opened with
// KEY_ENUMERATE_SUB_KEYS), in the order of their names without regard to
// case. *lpcchName holds the buffer size in characters (terminator
// included) on entry and the name's length on return; a short buffer gives
// ERROR_MORE_DATA, an index past the last subkey ERROR_NO_MORE_ITEMS. Keys
// have no class (lpClass receives "") and no write time (zero).
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved, LPSTR lpClass,
                  LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);

LONG RegCloseKey(HKEY hKey);
