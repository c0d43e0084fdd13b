// The persistence interfaces: IPersist and IPersistFile, through which an
// object is saved to and loaded from a file.
#pragma once

#include <win/unknwn.h>

struct IPersist : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetClassID(CLSID* pClassID) = 0;

protected:
    ~IPersist() = default;
};

// File modes of IPersistFile::Load.
#define STGM_READ 0x00000000L
#define STGM_WRITE 0x00000001L
#define STGM_READWRITE 0x00000002L

struct IPersistFile : public IPersist {
    // S_OK when the object changed since it was last saved, else S_FALSE.
    virtual HRESULT STDMETHODCALLTYPE IsDirty() = 0;
    virtual HRESULT STDMETHODCALLTYPE Load(LPCOLESTR pszFileName, DWORD dwMode) = 0;
    // Writes the object to pszFileName (a Windows path), or to its current
    // file when pszFileName is NULL. fRemember makes the file the current one.
    virtual HRESULT STDMETHODCALLTYPE Save(LPCOLESTR pszFileName, BOOL fRemember) = 0;
    virtual HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR pszFileName) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurFile(LPWSTR* ppszFileName) = 0;

protected:
    ~IPersistFile() = default;
};

extern const IID IID_IPersist;
extern const IID IID_IPersistFile;
