// CLumoWndTypes: the window type table. Every wnd_type a template may name
// has one entry: its code, its name, how the factory makes a window of it
// and the keys its template takes. A type joins the engine by its entry in
// CLumoWndTypes.cpp; the factory, the skin checker and the documentation
// test all read this table.
#pragma once

#include <lumo_mfc/CLumoTemplate.h>

#include <memory>
#include <span>

class CLumoWnd;

struct CLumoWndType {
    int code;
    const char* name;
    // Null for a type the factory does not build (the frame, and types the
    // engine does not have yet).
    CLumoWnd* (*make)();
    // The keys of the type's class and its base classes.
    const CLumoKeyTable* keys;

    bool IsBuilt() const { return make != nullptr; }
};

class CLumoWndTypes {
public:
    // Every entry, in code order (the code is the index).
    static std::span<const CLumoWndType> All();
    // The entry of a code; null outside the table.
    static const CLumoWndType* Find(int code);
    // The entry of a wnd_type name, compared without regard to case; null
    // for a name that is not in the table.
    static const CLumoWndType* Find(const char* name);
    // A new window of the type, its type code set; null when the factory
    // does not build the type.
    static std::unique_ptr<CLumoWnd> Make(const CLumoWndType& type);
};
