/*
 * Checks COM start-up, object creation and reference counting through the shell link class. COM
 * state belongs to a thread, so each scenario runs on a new one and cannot inherit an
 * initialisation from another test.
 */
#include <win/objbase.h>
#include <win/shobjidl.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Runs a body on a fresh thread, whose COM state starts uninitialised.
template <typename Body>
void OnNewThread(Body body)
{
    // Joined before returning, so the checks in the body are finished when the test goes on.
    std::thread thread(body);
    thread.join();
}

TEST(Com, InitialisationCountsPerThread)
{
    OnNewThread([] {
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        // S_FALSE is still a success and counts, so it needs its own CoUninitialize.
        EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
        CoUninitialize();
        CoUninitialize();
        // Balanced: the next call initialises again.
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        CoUninitialize();
    });
    OnNewThread([] {
        // A non-null start value shows that the failing call itself clears the pointer.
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
        // An interface id stands in as the class id here, and no class is registered under it.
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
        // Gives back the reference just obtained; otherwise the counts at the end would be one too
        // high.
        static_cast<IUnknown*>(none)->Release();
        const IID unknown = {0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
        EXPECT_EQ(link->QueryInterface(unknown, &none), E_NOINTERFACE);
        EXPECT_EQ(none, nullptr);

        CLSID clsid{};
        EXPECT_EQ(file->GetClassID(&clsid), S_OK);
        EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_ShellLink));
        EXPECT_EQ(file->IsDirty(), S_FALSE);
        EXPECT_EQ(link->SetDescription("d"), S_OK);
        EXPECT_EQ(file->IsDirty(), S_OK);
        EXPECT_EQ(link->SetPath(nullptr), E_INVALIDARG);
        EXPECT_EQ(link->SetArguments("x"), E_NOTIMPL);

        // Four references are open, link, file, a and b, and all share one count, so the releases
        // return 3, 2, 1 and 0.
        EXPECT_EQ(a->Release(), 3u);
        EXPECT_EQ(b->Release(), 2u);
        EXPECT_EQ(file->Release(), 1u);
        EXPECT_EQ(link->Release(), 0u);
        CoUninitialize();
    });
}

} // namespace
