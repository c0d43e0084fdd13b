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
        if (auto it = m_permanent.find(h); it != m_permanent.end())
            return it->second;
        auto& slot = m_temporary[h];
        if (!slot)
            slot = make(h);
        return slot.get();
    }

    void Attach(Handle h, Object* owner) { m_permanent[h] = owner; }

    void Detach(Handle h, const Object* owner)
    {
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == owner)
            m_permanent.erase(it);
    }

    // `release(wrapper)` clears a wrapper's handle so that destroying it
    // keeps the handle alive.
    template <typename Release>
    void DeleteTemporary(Release release)
    {
        auto temporary = std::move(m_temporary);
        m_temporary.clear();
        for (auto& entry : temporary)
            release(*entry.second);
    }

private:
    std::unordered_map<Handle, Object*> m_permanent;
    std::unordered_map<Handle, std::unique_ptr<Object>> m_temporary;
};
