// The link between a window and the C++ object that handles its messages:
// the object is the window's creation parameter, kept in GWLP_USERDATA
// from WM_NCCREATE to WM_NCDESTROY (which it does not see: its hwnd_ is
// then cleared). The object's class declares
//
//     LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
//     HWND hwnd_;
//
// and befriends ObjectWindowProc<Class>; it must outlive its window or
// destroy it first.
#pragma once

#include <win/user.h>

template <typename Object>
LRESULT CALLBACK ObjectWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        auto* object = static_cast<Object*>(reinterpret_cast<CREATESTRUCT*>(lp)->lpCreateParams);
        object->hwnd_ = hwnd;
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    }
    auto* object = reinterpret_cast<Object*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!object)
        return DefWindowProc(hwnd, msg, wp, lp);
    if (msg != WM_NCDESTROY)
        return object->Handle(msg, wp, lp);
    // The window's last message: the object lets go of it.
    SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
    object->hwnd_ = nullptr;
    return DefWindowProc(hwnd, msg, wp, lp);
}

// Registers the window class of an object's windows once per process.
template <typename Object>
bool RegisterObjectClass(const char* class_name, HCURSOR cursor)
{
    WNDCLASS existing{};
    if (GetClassInfo(nullptr, class_name, &existing))
        return true;
    WNDCLASS wc{};
    wc.lpfnWndProc = &ObjectWindowProc<Object>;
    wc.hCursor = cursor;
    wc.lpszClassName = class_name;
    return RegisterClass(&wc) != 0;
}
