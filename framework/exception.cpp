// exception.cpp - the out-of-memory exception and its allocation-free fallback.
#include "framework/exception.h"

#include <new>

namespace {
CMemoryException g_memoryException;
}  // namespace

void* CMemoryException::DestroyObject(unsigned int nFlags) {
    this->~CMemoryException();
    // Comparing the address keeps the static fallback away from operator delete, so a catcher can
    // call Delete() without knowing which of the two objects it caught.
    if ((nFlags & 1) != 0 && this != &g_memoryException) ::operator delete(this);
    return this;
}

void AfxThrowMemoryException() {
    CMemoryException* pException = new (std::nothrow) CMemoryException;
    throw pException != nullptr ? pException : &g_memoryException;
}
