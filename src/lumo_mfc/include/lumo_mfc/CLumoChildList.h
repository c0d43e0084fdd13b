// CLumoChildList: the children of a skin window in template order. The list
// owns them: a child removed from it comes back as an owning pointer, and
// clearing the list deletes every child (which destroys its real window).
// Iteration yields plain pointers.
//
// A template over the window class, so that the list needs the class only
// where a child is deleted (in the window's own source).
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

template <class Wnd>
class CLumoOwnedList {
public:
    using Owned = std::unique_ptr<Wnd>;

    class Iterator {
    public:
        using Base = typename std::vector<Owned>::const_iterator;
        using iterator_category = std::forward_iterator_tag;
        using value_type = Wnd*;
        using difference_type = std::ptrdiff_t;
        using pointer = Wnd* const*;
        using reference = Wnd*;

        Iterator() = default;
        explicit Iterator(Base at) : m_at(at) {}
        Wnd* operator*() const { return m_at->get(); }
        Iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const Iterator& other) const = default;

    private:
        Base m_at;
    };

    CLumoOwnedList() = default;
    CLumoOwnedList(const CLumoOwnedList&) = delete;
    CLumoOwnedList& operator=(const CLumoOwnedList&) = delete;
    ~CLumoOwnedList() { Clear(); }

    Iterator begin() const { return Iterator(m_items.begin()); }
    Iterator end() const { return Iterator(m_items.end()); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // The child at a 0-based index; null outside the list.
    Wnd* At(size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }

    void Append(Owned child)
    {
        if (child)
            m_items.push_back(std::move(child));
    }
    // Takes the child out of the list; null when it is not in it.
    Owned Remove(Wnd* child)
    {
        auto at = std::find_if(m_items.begin(), m_items.end(), [&](const Owned& item) { return item.get() == child; });
        if (at == m_items.end())
            return nullptr;
        Owned out = std::move(*at);
        m_items.erase(at);
        return out;
    }
    // Deletes every child in order, each after it left the list, so that a
    // child's destruction never finds itself among its siblings.
    void Clear()
    {
        while (!m_items.empty()) {
            Owned first = std::move(m_items.front());
            m_items.erase(m_items.begin());
        }
    }

private:
    std::vector<Owned> m_items;
};

class CLumoWnd;
using CLumoChildList = CLumoOwnedList<CLumoWnd>;
