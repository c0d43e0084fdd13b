// The handle maps behind FromHandle of the drawing classes: the objects that
// own a handle (attached), and temporary wrappers for handles no object
// owns. A wrapper never releases its handle; DeleteTempMap discards them all.
#pragma once

#include <memory>
#include <unordered_map>

template <typename Handle, typename Object>
class GdiHandleMap {
public:
    // `make(h)` gives the wrapper, a std::unique_ptr<Object>, for a handle
    // seen for the first time.
    template <typename MakeWrapper>
    Object* FromHandle(Handle h, MakeWrapper make)
    {
        if (!h)
            return nullptr;
        if (auto it = permanent_.find(h); it != permanent_.end())
            return it->second;
        auto& slot = temporary_[h];
        if (!slot)
            slot = make(h);
        return slot.get();
    }

    void Attach(Handle h, Object* owner) { permanent_[h] = owner; }

    void Detach(Handle h, const Object* owner)
    {
        auto it = permanent_.find(h);
        if (it != permanent_.end() && it->second == owner)
            permanent_.erase(it);
    }

    // `release(wrapper)` clears a wrapper's handle so that destroying it
    // keeps the handle alive.
    template <typename Release>
    void DeleteTemporary(Release release)
    {
        auto temporary = std::move(temporary_);
        temporary_.clear();
        for (auto& entry : temporary)
            release(*entry.second);
    }

private:
    std::unordered_map<Handle, Object*> permanent_;
    std::unordered_map<Handle, std::unique_ptr<Object>> temporary_;
};
