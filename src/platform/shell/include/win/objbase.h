// The component object model as the programs use it: initialising a thread
// and creating the shell link object (the one class this layer serves).
#pragma once

#include <win/objidl.h>
#include <win/unknwn.h>

// Server contexts of CoCreateInstance.
#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_REMOTE_SERVER 0x10

#define CO_E_NOTINITIALIZED (static_cast<HRESULT>(0x800401F0u))
#define REGDB_E_CLASSNOTREG (static_cast<HRESULT>(0x80040154u))
#define CLASS_E_NOAGGREGATION (static_cast<HRESULT>(0x80040110u))

// Initialises the calling thread: S_OK the first time, S_FALSE when it is
// already initialised.
HRESULT CoInitialize(LPVOID pvReserved);
// Undoes one successful CoInitialize of the thread.
void CoUninitialize();

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);
