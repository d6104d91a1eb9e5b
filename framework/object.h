// object.h - the framework's base object: run-time class query, destructor, Serialize.
//
// The table of virtual operations of every framework object starts with exactly three
// slots, in this order: (1) GetRuntimeClass, (2) the destructor, (3) Serialize. A host
// built with the framework's own compiler calls them by slot. That compiler gives a virtual
// destructor one slot, a "deleting destructor" that takes a flag saying whether to free the
// memory too; this compiler would give a C++ virtual destructor two. So the destructor slot
// is declared here as that one function, DestroyObject, and the C++ destructors are not
// virtual: an object is deleted through a base pointer with AfxDeleteObject (slot 2), and
// every concrete class supplies its slot with DECLARE_DESTRUCTION.
#pragma once

class CArchive;

// Run-time class record. The module declares no class information of its own, so every
// object answers with the record of the base object class.
struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    const CRuntimeClass* m_pBaseClass;
};

class CObject {
public:
    static const CRuntimeClass classCObject;

    // Slot 1.
    virtual const CRuntimeClass* GetRuntimeClass() const;
    // Slot 2: runs the object's destructor and, when bit 0 of nFlags is set, frees its
    // memory. Returns the object's address.
    virtual void* DestroyObject(unsigned int nFlags) = 0;
    // Slot 3.
    virtual void Serialize(CArchive& ar);

protected:
    CObject() = default;
    ~CObject() = default;

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// Deletes a framework object of any class through its destructor slot.
inline void AfxDeleteObject(CObject* pObject) {
    if (pObject != nullptr) pObject->DestroyObject(1);
}

// The destructor slot of a concrete class: its own destructor, then its memory if asked.
#define DECLARE_DESTRUCTION(class_name)                \
public:                                                \
    void* DestroyObject(unsigned int nFlags) override { \
        this->class_name::~class_name();               \
        if ((nFlags & 1) != 0) ::operator delete(this); \
        return this;                                   \
    }

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)
