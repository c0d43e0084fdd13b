/*
 * Checks the COM calls and the automation types as a program uses them. COM is initialised per
 * thread, so the COM tests run their bodies on new threads and leave the test runner's own thread
 * alone. One object is followed through several interfaces to its last release, and the automation
 * test hands strings, interfaces and arrays to a variant and clears it to see who owns what.
 */
#include <win/objbase.h>
#include <win/oleauto.h>
#include <win/shobjidl.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Runs a body on a fresh thread, whose COM state starts uninitialised.
template <typename Body>
void OnNewThread(Body body)
{
    // An ASSERT that fails inside the body leaves only the body; the caller goes on after the
    // join.
    std::thread thread(body);
    thread.join();
}

TEST(Com, InitialisationCountsPerThread)
{
    OnNewThread([] {
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        // S_FALSE is a success and counts as well, so two calls need two CoUninitialize.
        EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
        CoUninitialize();
        CoUninitialize();
        // Balanced: the next call initialises again.
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        CoUninitialize();
    });
    OnNewThread([] {
        // Starts as a non-null value, so that the check below proves the failing call cleared it.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, &object),
                  CO_E_NOTINITIALIZED);
        EXPECT_EQ(object, nullptr);
    });
}

TEST(Com, CreatesTheShellLinkWithItsInterfacesAndReferenceCount)
{
    OnNewThread([] {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        void* object = nullptr;
        // An interface ID is used as a class ID that nobody registered. The next call names a real
        // class but asks for a server in another process, which is refused the same way.
        EXPECT_EQ(CoCreateInstance(IID_IUnknown, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, &object),
                  REGDB_E_CLASSNOTREG);
        EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellLinkA, &object),
                  REGDB_E_CLASSNOTREG);

        IShellLinkA* link = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)),
                  S_OK);
        IPersistFile* file = nullptr;
        ASSERT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
        IUnknown* a = nullptr;
        IUnknown* b = nullptr;
        ASSERT_EQ(link->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a)), S_OK);
        ASSERT_EQ(file->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b)), S_OK);
        EXPECT_EQ(a, b); // one identity whatever interface is asked
        void* none = reinterpret_cast<void*>(1);
        EXPECT_EQ(link->QueryInterface(IID_IPersist, &none), S_OK);
        // Gives back the reference from the query at once, so it does not disturb the counts at
        // the end.
        static_cast<IUnknown*>(none)->Release();
        const IID unknown = {0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
        EXPECT_EQ(link->QueryInterface(unknown, &none), E_NOINTERFACE);
        EXPECT_EQ(none, nullptr);

        CLSID clsid{};
        EXPECT_EQ(file->GetClassID(&clsid), S_OK);
        EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_ShellLink));
        // S_FALSE means unchanged and S_OK changed. Both are success codes, so SUCCEEDED could not
        // tell them apart.
        EXPECT_EQ(file->IsDirty(), S_FALSE);
        EXPECT_EQ(link->SetDescription("d"), S_OK);
        EXPECT_EQ(file->IsDirty(), S_OK);
        EXPECT_EQ(link->SetPath(nullptr), E_INVALIDARG);
        EXPECT_EQ(link->SetArguments("x"), E_NOTIMPL);

        // Four references are held: link, file, a and b. They share one count, which falls to 3,
        // 2, 1 and 0, whichever pointer is released.
        EXPECT_EQ(a->Release(), 3u);
        EXPECT_EQ(b->Release(), 2u);
        EXPECT_EQ(file->Release(), 1u);
        EXPECT_EQ(link->Release(), 0u);
        CoUninitialize();
    });
}

// The automation values own what they hold: a string's units and length
// (zeros inside included), an interface reference, a byte vector; clearing
// frees it once and leaves VT_EMPTY, and a reference variant owns nothing.
TEST(Automation, ValuesOwnWhatTheyHold)
{
    const OLECHAR text[] = {u'a', 0, u'b'};
    BSTR bstr = SysAllocStringLen(text, 3);
    ASSERT_NE(bstr, nullptr);
    EXPECT_EQ(SysStringLen(bstr), 3u);
    EXPECT_EQ(bstr[1], 0);
    EXPECT_EQ(bstr[3], 0); // terminated beyond its length
    BSTR copy = SysAllocString(u"open");
    EXPECT_EQ(SysStringLen(copy), 4u);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(copy);
    SysFreeString(nullptr);

    // Lives on the stack, so Release only counts and never deletes, and the count can be read
    // afterwards.
    struct Counted : IUnknown {
        ULONG refs = 1;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
        ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    } object;
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(v.vt, VT_EMPTY);
    v.vt = VT_BSTR;
    // The variant owns the string from here on; freeing it separately would free it twice.
    v.bstrVal = bstr;
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);
    // This reference is the one the variant takes over: the count goes from 1 to 2, and clearing
    // brings it back to 1.
    object.AddRef();
    v.vt = VT_UNKNOWN;
    v.punkVal = &object;
    VariantClear(&v);
    EXPECT_EQ(object.refs, 1u);
    VARIANT inner;
    VariantInit(&inner);
    v.vt = VT_VARIANT | VT_BYREF;
    v.pvarVal = &inner;
    VariantClear(&v);
    EXPECT_EQ(v.vt, VT_EMPTY);

    SAFEARRAY* empty = SafeArrayCreateVector(VT_UI1, 0, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->rgsabound[0].cElements, 0u);
    v.vt = VT_ARRAY | VT_UI1;
    // The variant now owns the array, so clearing it takes the place of SafeArrayDestroy.
    v.parray = empty;
    EXPECT_EQ(VariantClear(&v), S_OK);
    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, 16);
    ASSERT_NE(bytes, nullptr);
    // The last of the 16 bytes stands for the zeroed contents of a new vector.
    EXPECT_EQ(static_cast<BYTE*>(bytes->pvData)[15], 0);
    EXPECT_EQ(SafeArrayDestroy(bytes), S_OK);
    EXPECT_EQ(SafeArrayCreateVector(VT_BSTR, 0, 1), nullptr);
}

} // namespace
