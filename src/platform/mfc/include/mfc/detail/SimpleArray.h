// The shared body of the MFC array classes (CStringArray, CUIntArray,
// CPtrArray): a growable array of values with MFC's operations and index
// rules. SetSize and growing inserts fill new slots with a default value
// (an empty string, 0, a null pointer).
#pragma once

#include <mfc/detail/Fault.h>
#include <win/types.h>

#include <vector>

namespace platform::mfc {

template <class TYPE, class ARG_TYPE>
class SimpleArray {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return items_.empty(); }

    // nGrowBy only tunes allocation in MFC; the vector grows on its own.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0)
            IndexFault("SetSize", nNewSize, GetSize());
        items_.resize(static_cast<size_t>(nNewSize), TYPE());
    }
    void RemoveAll() { items_.clear(); }

    TYPE GetAt(INT_PTR nIndex) const { return items_[Checked("GetAt", nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { items_[Checked("SetAt", nIndex)] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return items_[Checked("ElementAt", nIndex)]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return items_[Checked("ElementAt", nIndex)]; }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return ElementAt(nIndex); }

    TYPE* GetData() { return items_.empty() ? nullptr : items_.data(); }
    const TYPE* GetData() const { return items_.empty() ? nullptr : items_.data(); }

    INT_PTR Add(ARG_TYPE newElement)
    {
        items_.push_back(newElement);
        return GetSize() - 1;
    }

    // An index at or past the end grows the array first, as MFC does.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0)
            IndexFault("InsertAt", nIndex, GetSize());
        if (nIndex > GetSize())
            SetSize(nIndex);
        items_.insert(items_.begin() + nIndex, static_cast<size_t>(nCount), TYPE(newElement));
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
            IndexFault("RemoveAt", nIndex + (nCount > 0 ? nCount - 1 : 0), GetSize());
        items_.erase(items_.begin() + nIndex, items_.begin() + nIndex + nCount);
    }

private:
    size_t Checked(const char* operation, INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= GetSize())
            IndexFault(operation, nIndex, GetSize());
        return static_cast<size_t>(nIndex);
    }

    std::vector<TYPE> items_;
};

} // namespace platform::mfc
