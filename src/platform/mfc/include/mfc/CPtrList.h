// CPtrList: a doubly linked list of untyped pointers that it does not own,
// walked with POSITION values (GetHeadPosition, GetNext, ...). A POSITION
// stays valid until its own element is removed.
#pragma once

#include <win/types.h>

struct __POSITION;
typedef __POSITION* POSITION;

class CPtrList {
public:
    // The block size tunes allocation in MFC; nodes are allocated one by one here.
    explicit CPtrList(INT_PTR nBlockSize = 10);
    CPtrList(const CPtrList&) = delete;
    CPtrList& operator=(const CPtrList&) = delete;
    ~CPtrList();

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    void*& GetHead();
    void* GetHead() const;
    void*& GetTail();
    void* GetTail() const;

    POSITION AddHead(void* newElement);
    POSITION AddTail(void* newElement);
    void* RemoveHead();
    void* RemoveTail();
    void RemoveAll();

    POSITION GetHeadPosition() const;
    POSITION GetTailPosition() const;
    void*& GetNext(POSITION& rPosition);
    void* GetNext(POSITION& rPosition) const;
    void*& GetPrev(POSITION& rPosition);
    void* GetPrev(POSITION& rPosition) const;
    void*& GetAt(POSITION position);
    void* GetAt(POSITION position) const;
    void SetAt(POSITION pos, void* newElement);
    void RemoveAt(POSITION position);
    POSITION InsertBefore(POSITION position, void* newElement);
    POSITION InsertAfter(POSITION position, void* newElement);

    // Searches from the element after startAfter, or from the head.
    POSITION Find(void* searchValue, POSITION startAfter = nullptr) const;
    // The position of the element at a 0-based index, or null.
    POSITION FindIndex(INT_PTR nIndex) const;

private:
    struct Node;
    static Node* ToNode(POSITION position, const char* operation);
    Node* NonEmpty(Node* node, const char* operation) const;
    POSITION Link(Node* before, Node* after, void* data);

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};
