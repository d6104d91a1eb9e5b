// collections.h - the framework's lists and arrays: CObList, CStringList, CObArray, CStringArray.
//
// The lists are doubly linked; their nodes are allocated in blocks of a size given at
// construction and recycled through a free list, so a list of n elements makes about
// n / block-size allocations. All blocks are returned when the list becomes empty.
#pragma once

#include <new>
#include <utility>
#include <vector>

#include "framework/object.h"
#include "framework/string.h"

// Opaque list position: null means "none".
struct __POSITION {};
// A position is the address of a node under another type. Nodes do not move, so it stays valid
// while other elements are added or removed, and ends with its own element.
typedef __POSITION* POSITION;

// Each node lies in a block chained from m_pBlocks. It is either linked between m_pHead and
// m_pTail with a constructed TYPE in data, or on the free list, threaded through pNext alone, with
// data as raw memory. The accessors check nothing: GetHead, GetTail and RemoveHead need a
// non-empty list, and a position passed in must be that of an element still in this list, not
// null.
template <class TYPE>
class CNodeList {
public:
    explicit CNodeList(int nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    ~CNodeList() { RemoveAll(); }
    CNodeList(const CNodeList&) = delete;
    CNodeList& operator=(const CNodeList&) = delete;

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return m_pHead->data; }
    const TYPE& GetHead() const { return m_pHead->data; }
    TYPE& GetTail() { return m_pTail->data; }
    const TYPE& GetTail() const { return m_pTail->data; }

    POSITION AddHead(const TYPE& value) {
        CNode* p = NewNode(nullptr, m_pHead, value);
        if (m_pHead != nullptr) m_pHead->pPrev = p; else m_pTail = p;
        m_pHead = p;
        return Pos(p);
    }
    POSITION AddTail(const TYPE& value) {
        CNode* p = NewNode(m_pTail, nullptr, value);
        if (m_pTail != nullptr) m_pTail->pNext = p; else m_pHead = p;
        m_pTail = p;
        return Pos(p);
    }
    TYPE RemoveHead() {
        CNode* p = m_pHead;
        // The value must leave the node first: removing the last element makes FreeNode release
        // every block, this node's included.
        TYPE value = std::move(p->data);
        m_pHead = p->pNext;
        if (m_pHead != nullptr) m_pHead->pPrev = nullptr; else m_pTail = nullptr;
        FreeNode(p);
        return value;
    }
    void RemoveAll() {
        // Destructors run for linked nodes only, since free nodes hold no constructed data. When
        // Recycle calls in, the head is already null and only the blocks remain to be released.
        for (CNode* p = m_pHead; p != nullptr; p = p->pNext) p->data.~TYPE();
        while (m_pBlocks != nullptr) {
            // The link is stored inside the block, so it is read before the block is freed.
            Block* pNext = m_pBlocks->pNext;
            ::operator delete(m_pBlocks);
            m_pBlocks = pNext;
        }
        // The free list pointed into the released blocks, so it is cleared with the ends; the next
        // addition then allocates a new block.
        m_pHead = m_pTail = m_pFree = nullptr;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return Pos(m_pHead); }
    POSITION GetTailPosition() const { return Pos(m_pTail); }
    // Returns the element at pos and moves pos on, to null after the tail. Because pos has already
    // moved, a loop that kept the old position may remove that element and continue.
    TYPE& GetNext(POSITION& pos) {
        CNode* p = Node(pos);
        pos = Pos(p->pNext);
        return p->data;
    }
    const TYPE& GetNext(POSITION& pos) const {
        CNode* p = Node(pos);
        pos = Pos(p->pNext);
        return p->data;
    }
    TYPE& GetPrev(POSITION& pos) {
        CNode* p = Node(pos);
        pos = Pos(p->pPrev);
        return p->data;
    }
    TYPE& GetAt(POSITION pos) { return Node(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return Node(pos)->data; }
    void SetAt(POSITION pos, const TYPE& value) { Node(pos)->data = value; }

    void RemoveAt(POSITION pos) {
        CNode* p = Node(pos);
        // A missing neighbour means the node is at that end, so the head or tail moves instead.
        // For the only element both become null, which Recycle relies on when the count reaches 0.
        if (p->pPrev != nullptr) p->pPrev->pNext = p->pNext; else m_pHead = p->pNext;
        if (p->pNext != nullptr) p->pNext->pPrev = p->pPrev; else m_pTail = p->pPrev;
        p->data.~TYPE();
        Recycle(p);
    }

    // The position of the n-th element from the head; null when n < 0 or n >= count.
    POSITION FindIndex(int nIndex) const {
        if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
        CNode* p = m_pHead;
        while (nIndex-- > 0) p = p->pNext;
        return Pos(p);
    }

private:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };
    struct Block {
        Block* pNext;
    };

    static POSITION Pos(CNode* p) { return reinterpret_cast<POSITION>(p); }
    static CNode* Node(POSITION pos) { return reinterpret_cast<CNode*>(pos); }

    CNode* NewNode(CNode* pPrev, CNode* pNext, const TYPE& value) {
        if (m_pFree == nullptr) AddBlock();
        // The node stays on the free list until its value is copied, so a copy that throws leaves
        // the links and the count as they were.
        CNode* p = m_pFree;
        ::new (static_cast<void*>(&p->data)) TYPE(value);
        // Must come before pNext is overwritten below, because that field still holds the link to
        // the next free node.
        m_pFree = m_pFree->pNext;
        p->pPrev = pPrev;
        p->pNext = pNext;
        ++m_nCount;
        return p;
    }
    void FreeNode(CNode* p) {
        p->data.~TYPE();
        Recycle(p);
    }
    // The caller has already unlinked the node and destroyed its data. At count 0 the blocks are
    // released, so p must not be used after this call.
    void Recycle(CNode* p) {
        p->pNext = m_pFree;
        m_pFree = p;
        if (--m_nCount == 0) RemoveAll();
    }
    void AddBlock() {
        const size_t nNodeBytes = sizeof(CNode);
        // Rounds the block header up to the node's alignment so that the first node is aligned: a
        // 4-byte header with 8-byte alignment gives (4 + 7) / 8 * 8 = 8.
        const size_t nHeader = (sizeof(Block) + alignof(CNode) - 1) / alignof(CNode) * alignof(CNode);
        char* pRaw = static_cast<char*>(::operator new(nHeader + nNodeBytes * static_cast<size_t>(m_nBlockSize)));
        Block* pBlock = reinterpret_cast<Block*>(pRaw);
        pBlock->pNext = m_pBlocks;
        m_pBlocks = pBlock;
        CNode* pNodes = reinterpret_cast<CNode*>(pRaw + nHeader);
        // Runs from the last node to the first, so the free list hands nodes out in address order,
        // starting with pNodes[0].
        for (int i = m_nBlockSize - 1; i >= 0; --i) {
            pNodes[i].pNext = m_pFree;
            m_pFree = &pNodes[i];
        }
    }

    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    CNode* m_pFree = nullptr;
    Block* m_pBlocks = nullptr;
    int m_nCount = 0;
    int m_nBlockSize;
};

// A list of object pointers. It does not own the objects it points to.
class CObList : public CObject, public CNodeList<CObject*> {
    DECLARE_DESTRUCTION(CObList)

public:
    explicit CObList(int nBlockSize = 10) : CNodeList<CObject*>(nBlockSize) {}
};

class CStringList : public CObject, public CNodeList<CString> {
    DECLARE_DESTRUCTION(CStringList)

public:
    explicit CStringList(int nBlockSize = 10) : CNodeList<CString>(nBlockSize) {}
};

// A list typed to pointers of one object class, stored as a CObList.
template <class BASE, class TYPE>
class CTypedPtrList : public BASE {
public:
    explicit CTypedPtrList(int nBlockSize = 10) : BASE(nBlockSize) {}
    // These methods hide the base's versions and cast without a run-time check, so every pointer
    // stored must really point to an object of TYPE's class.
    TYPE GetHead() const { return static_cast<TYPE>(BASE::GetHead()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE::RemoveHead()); }
    TYPE GetNext(POSITION& pos) const { return static_cast<TYPE>(BASE::GetNext(pos)); }
    TYPE GetPrev(POSITION& pos) { return static_cast<TYPE>(BASE::GetPrev(pos)); }
    TYPE GetAt(POSITION pos) const { return static_cast<TYPE>(BASE::GetAt(pos)); }
};

template <class TYPE>
class CArrayOf : public CObject {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }
    // -1 for an empty array, so a loop from 0 up to this bound runs zero times.
    int GetUpperBound() const { return GetSize() - 1; }
    int Add(const TYPE& value) {
        m_items.push_back(value);
        return GetSize() - 1;
    }
    int Add(TYPE&& value) {
        m_items.push_back(std::move(value));
        return GetSize() - 1;
    }
    TYPE& GetAt(int nIndex) { return m_items[static_cast<size_t>(nIndex)]; }
    const TYPE& GetAt(int nIndex) const { return m_items[static_cast<size_t>(nIndex)]; }
    void SetAt(int nIndex, const TYPE& value) { m_items[static_cast<size_t>(nIndex)] = value; }
    TYPE& operator[](int nIndex) { return GetAt(nIndex); }
    const TYPE& operator[](int nIndex) const { return GetAt(nIndex); }
    // Later elements shift down by nCount. The range is not checked and must lie inside the array:
    // with 5 items, RemoveAt(3, 2) is the last valid removal of two.
    void RemoveAt(int nIndex, int nCount = 1) {
        m_items.erase(m_items.begin() + nIndex, m_items.begin() + nIndex + nCount);
    }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<TYPE> m_items;
};

// An array of object pointers. It does not own the objects it points to.
class CObArray : public CArrayOf<CObject*> {
    DECLARE_DESTRUCTION(CObArray)
};
class CStringArray : public CArrayOf<CString> {
    DECLARE_DESTRUCTION(CStringArray)
};
