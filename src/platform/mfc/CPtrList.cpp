/*
 * Keeps untyped pointers in a doubly linked list whose POSITION values are node addresses, with
 * null meaning no node. The adding methods all go through Link and single removals through
 * RemoveAt, so these two keep the head, the tail and the count consistent. Nodes never move, so a
 * position stays good until its own node is removed. The list owns its nodes but not what the
 * stored pointers refer to.
 */
#include <mfc/CPtrList.h>

#include <mfc/detail/Fault.h>

struct CPtrList::Node {
    Node* pNext;
    Node* pPrev;
    void* data;
};

namespace {

POSITION ToPosition(void* node)
{
    return static_cast<POSITION>(node);
}

} // namespace

// The argument is ignored: nodes are allocated one by one in Link.
CPtrList::CPtrList(INT_PTR) {}

CPtrList::~CPtrList()
{
    RemoveAll();
}

// Only null is caught here; any other position must belong to a node that is still in this list.
CPtrList::Node* CPtrList::ToNode(POSITION position, const char* operation)
{
    if (!position)
        platform::mfc::IndexFault(operation, -1, 0);
    return reinterpret_cast<Node*>(position);
}

CPtrList::Node* CPtrList::NonEmpty(Node* node, const char* operation) const
{
    if (!node)
        platform::mfc::IndexFault(operation, 0, 0);
    return node;
}

void*& CPtrList::GetHead() { return NonEmpty(m_pHead, "CPtrList::GetHead")->data; }
void* CPtrList::GetHead() const { return NonEmpty(m_pHead, "CPtrList::GetHead")->data; }
void*& CPtrList::GetTail() { return NonEmpty(m_pTail, "CPtrList::GetTail")->data; }
void* CPtrList::GetTail() const { return NonEmpty(m_pTail, "CPtrList::GetTail")->data; }

// Puts a node between two neighbours, where null stands for an end of the list. On an empty list
// both are null, so the new node becomes head and tail at once.
POSITION CPtrList::Link(Node* before, Node* after, void* data)
{
    Node* node = new Node{after, before, data};
    (before ? before->pNext : m_pHead) = node;
    (after ? after->pPrev : m_pTail) = node;
    ++m_nCount;
    return ToPosition(node);
}

POSITION CPtrList::AddHead(void* newElement) { return Link(nullptr, m_pHead, newElement); }
POSITION CPtrList::AddTail(void* newElement) { return Link(m_pTail, nullptr, newElement); }

void* CPtrList::RemoveHead()
{
    // The data is read first because RemoveAt deletes the node.
    void* data = NonEmpty(m_pHead, "CPtrList::RemoveHead")->data;
    RemoveAt(ToPosition(m_pHead));
    return data;
}

void* CPtrList::RemoveTail()
{
    void* data = NonEmpty(m_pTail, "CPtrList::RemoveTail")->data;
    RemoveAt(ToPosition(m_pTail));
    return data;
}

void CPtrList::RemoveAll()
{
    while (m_pHead) {
        // The link has to be saved before the node that holds it is deleted.
        Node* next = m_pHead->pNext;
        delete m_pHead;
        m_pHead = next;
    }
    m_pTail = nullptr;
    m_nCount = 0;
}

POSITION CPtrList::GetHeadPosition() const { return ToPosition(m_pHead); }
POSITION CPtrList::GetTailPosition() const { return ToPosition(m_pTail); }

// Returns the current element and moves the position on, to null after the last one. Since the
// position has already moved, a caller that kept the old value may remove that element and carry
// on.
void*& CPtrList::GetNext(POSITION& rPosition)
{
    Node* node = ToNode(rPosition, "CPtrList::GetNext");
    rPosition = ToPosition(node->pNext);
    return node->data;
}

void* CPtrList::GetNext(POSITION& rPosition) const
{
    // The cast only shares the code: the other overload changes the caller's position, not the
    // list.
    return const_cast<CPtrList*>(this)->GetNext(rPosition);
}

void*& CPtrList::GetPrev(POSITION& rPosition)
{
    Node* node = ToNode(rPosition, "CPtrList::GetPrev");
    rPosition = ToPosition(node->pPrev);
    return node->data;
}

void* CPtrList::GetPrev(POSITION& rPosition) const
{
    return const_cast<CPtrList*>(this)->GetPrev(rPosition);
}

void*& CPtrList::GetAt(POSITION position) { return ToNode(position, "CPtrList::GetAt")->data; }
void* CPtrList::GetAt(POSITION position) const { return ToNode(position, "CPtrList::GetAt")->data; }
void CPtrList::SetAt(POSITION pos, void* newElement) { ToNode(pos, "CPtrList::SetAt")->data = newElement; }

void CPtrList::RemoveAt(POSITION position)
{
    // A node without a neighbour on one side is an end, so there the head or tail pointer is
    // updated in place of the neighbour's link.
    Node* node = ToNode(position, "CPtrList::RemoveAt");
    (node->pPrev ? node->pPrev->pNext : m_pHead) = node->pNext;
    (node->pNext ? node->pNext->pPrev : m_pTail) = node->pPrev;
    delete node;
    --m_nCount;
}

// A null position means the front of the list here, and the back in InsertAfter.
POSITION CPtrList::InsertBefore(POSITION position, void* newElement)
{
    if (!position)
        return AddHead(newElement);
    Node* node = ToNode(position, "CPtrList::InsertBefore");
    return Link(node->pPrev, node, newElement);
}

POSITION CPtrList::InsertAfter(POSITION position, void* newElement)
{
    if (!position)
        return AddTail(newElement);
    Node* node = ToNode(position, "CPtrList::InsertAfter");
    return Link(node, node->pNext, newElement);
}

// Compares pointer values, not what they point to. The search begins after startAfter, so passing
// the last result back in finds the next duplicate.
POSITION CPtrList::Find(void* searchValue, POSITION startAfter) const
{
    Node* node = startAfter ? ToNode(startAfter, "CPtrList::Find")->pNext : m_pHead;
    for (; node; node = node->pNext)
        if (node->data == searchValue)
            return ToPosition(node);
    return nullptr;
}

// Walks from the head, so the cost grows with the index; index 2 takes two steps. An index outside
// 0 to count - 1 gives null.
POSITION CPtrList::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    Node* node = m_pHead;
    while (nIndex-- > 0)
        node = node->pNext;
    return ToPosition(node);
}
