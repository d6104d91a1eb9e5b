// exception.h - framework exceptions. They are thrown as pointers (throw new ...) and
// deleted by whoever catches them, with Delete().
#pragma once

#include "framework/object.h"
#include "framework/string.h"
#include "framework/types.h"

class CException : public CObject {
public:
    void Delete() { DestroyObject(1); }

protected:
    CException() = default;
};

class CFileException final : public CException {
    DECLARE_DESTRUCTION(CFileException)

public:
    enum Cause { none, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied,
                 invalidFile, removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation,
                 lockViolation, diskFull, endOfFile };

    explicit CFileException(int cause = none, LONG lOsError = -1, const char* pszFileName = nullptr)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(pszFileName) {}

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException final : public CException {
    DECLARE_DESTRUCTION(CArchiveException)

public:
    enum Cause { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(int cause = none) : m_cause(cause) {}
    int m_cause;
};

// Out of memory. Thrown through AfxThrowMemoryException, which falls back to one static
// object when even the exception cannot be allocated; deleting that one frees nothing.
class CMemoryException final : public CException {
public:
    CMemoryException() = default;
    ~CMemoryException() = default;
    void* DestroyObject(unsigned int nFlags) override;
};

[[noreturn]] void AfxThrowMemoryException();
