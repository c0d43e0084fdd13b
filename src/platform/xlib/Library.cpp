#include <platform/xlib.h>

#include <dlfcn.h>


namespace platform::xlib {
namespace {

// The sonames of the libraries every X desktop installs.
constexpr const char kXlibName[] = "libX11.so.6";
constexpr const char kXextName[] = "libXext.so.6";

struct Loaded {
    Library library;
    bool ok = false;
    std::string error;
};

// The address of a function of the library, or null with the reason in
// `error`.
void* Resolve(void* handle, const char* name, std::string& error)
{
    void* symbol = ::dlsym(handle, name);
    if (!symbol && error.empty())
        error = std::string(name) + " not found: " + ::dlerror();
    return symbol;
}

Loaded LoadLibraries()
{
    Loaded loaded;
    void* xlib = ::dlopen(kXlibName, RTLD_NOW | RTLD_LOCAL);
    if (!xlib) {
        const char* why = ::dlerror();
        loaded.error = why ? why : kXlibName;
        return loaded;
    }
#define PLATFORM_XLIB_RESOLVE(name) \
    loaded.library.name = reinterpret_cast<decltype(&::name)>(Resolve(xlib, #name, loaded.error));
    PLATFORM_XLIB_FUNCTIONS(PLATFORM_XLIB_RESOLVE)
#undef PLATFORM_XLIB_RESOLVE
    if (!loaded.error.empty()) {
        loaded.library = Library{};
        return loaded;
    }
    // The SHAPE extension is optional: all of it or none of it.
    if (void* xext = ::dlopen(kXextName, RTLD_NOW | RTLD_LOCAL)) {
        Library shape;
        std::string missing;
#define PLATFORM_XEXT_RESOLVE(name) shape.name = reinterpret_cast<decltype(&::name)>(Resolve(xext, #name, missing));
        PLATFORM_XEXT_FUNCTIONS(PLATFORM_XEXT_RESOLVE)
#undef PLATFORM_XEXT_RESOLVE
        if (missing.empty()) {
#define PLATFORM_XEXT_TAKE(name) loaded.library.name = shape.name;
            PLATFORM_XEXT_FUNCTIONS(PLATFORM_XEXT_TAKE)
#undef PLATFORM_XEXT_TAKE
        }
    }
    loaded.ok = true;
    return loaded;
}

const Loaded& Libraries()
{
    static const Loaded loaded = LoadLibraries();
    return loaded;
}

} // namespace

const Library* Load()
{
    const Loaded& loaded = Libraries();
    return loaded.ok ? &loaded.library : nullptr;
}

std::string LoadError()
{
    return Libraries().error;
}

} // namespace platform::xlib
