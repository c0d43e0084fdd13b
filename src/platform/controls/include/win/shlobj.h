// The shell's folder browser: SHBrowseForFolder shows a modal dialog that
// lists the folders of the machine's drives and returns the chosen folder as
// an item list; SHGetPathFromIDList turns it into a Windows path, and the
// shell's allocator (SHGetMalloc) frees it.
#pragma once

#include <win/types.h>
#include <win/unknwn.h>

#pragma pack(push, 1)
struct SHITEMID {
    USHORT cb;
    BYTE abID[1];
};
struct ITEMIDLIST {
    SHITEMID mkid;
};
#pragma pack(pop)
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;

// BROWSEINFO ulFlags.
#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008

// Messages to the callback.
#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2

// Messages from the callback to the dialog.
#define BFFM_SETSTATUSTEXT (0x0400 + 100)
#define BFFM_SETSELECTION (0x0400 + 102)

typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

struct BROWSEINFO {
    HWND hwndOwner;
    LPCITEMIDLIST pidlRoot;
    LPSTR pszDisplayName;
    LPCSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
};
typedef BROWSEINFO* LPBROWSEINFO;

// The shell's task allocator.
struct IMalloc : public IUnknown {
    virtual void* STDMETHODCALLTYPE Alloc(SIZE_T cb) = 0;
    virtual void* STDMETHODCALLTYPE Realloc(void* pv, SIZE_T cb) = 0;
    virtual void STDMETHODCALLTYPE Free(void* pv) = 0;
    virtual SIZE_T STDMETHODCALLTYPE GetSize(void* pv) = 0;
    virtual int STDMETHODCALLTYPE DidAlloc(void* pv) = 0;
    virtual void STDMETHODCALLTYPE HeapMinimize() = 0;

protected:
    ~IMalloc() = default;
};
typedef IMalloc* LPMALLOC;

extern const IID IID_IMalloc;

// Shows the browser modally over bi->hwndOwner. Returns the chosen folder's
// item list (free it with the shell's allocator), or NULL when the user
// cancels. pidlRoot NULL means the desktop: every drive of the machine.
LPITEMIDLIST WINAPI SHBrowseForFolder(LPBROWSEINFO lpbi);
// Copies the item list's Windows path (at most MAX_PATH bytes with the
// terminating zero) into pszPath.
BOOL WINAPI SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath);
HRESULT WINAPI SHGetMalloc(IMalloc** ppMalloc);
