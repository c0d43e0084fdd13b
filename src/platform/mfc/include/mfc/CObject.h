// CObject and run-time class information: a class declared with
// DECLARE_DYNAMIC and defined with IMPLEMENT_DYNAMIC answers
// GetRuntimeClass()->m_lpszClassName with its own name and IsKindOf for
// itself and its bases.
#pragma once

#include <win/types.h>

// Gives each class one static record that points to its base's record, forming a chain from
// derived to base. IsKindOf gets the record of the object's real class through the virtual
// GetRuntimeClass and walks that chain.
class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    const CRuntimeClass* m_pBaseClass;

    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const
    {
        // Records are compared by address, not by name, and the walk starts at this record, so a
        // class counts as derived from itself. The chain must end in a null base pointer.
        for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
            if (c == pBaseClass)
                return TRUE;
        return FALSE;
    }
};

// RUNTIME_CLASS(CWnd) expands to (&CWnd::classCWnd).
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access level at public, so members declared after it need their own specifier if they
// are not meant to be public.
#define DECLARE_DYNAMIC(class_name)                   \
public:                                               \
    static const CRuntimeClass class##class_name;     \
    const CRuntimeClass* GetRuntimeClass() const override;

// Name the nearest base that has its own record: IsKindOf answers FALSE for a class skipped here.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                    \
    const CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), \
                                                         RUNTIME_CLASS(base_class_name)};                 \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

class CObject {
public:
    static const CRuntimeClass classCObject;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    virtual ~CObject() = default;

    BOOL IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};
