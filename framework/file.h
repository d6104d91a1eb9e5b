// file.h - CFile over a Win32 file handle, and CMemFile, a growable file in memory.
//
// A write that fails throws a CFileException (as a pointer). The throw happens in Write,
// which is not virtual, and so in the module that asked for the write: the virtual
// operations that do the work never throw. A C++ exception cannot pass between two images
// that each carry their own static runtime, and a host hands its files to the module's
// archive writer.
#pragma once

#include <vector>

#include "framework/exception.h"
#include "framework/object.h"
#include "framework/types.h"

class CFile : public CObject {
    DECLARE_DESTRUCTION(CFile)

public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,
    };

    CFile();
    ~CFile();

    // Opens a file by its Windows path; false on failure, with the cause in *pError.
    virtual bool Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    // Both throw a CFileException on failure.
    UINT Read(void* pBuffer, UINT nCount);
    void Write(const void* pBuffer, UINT nCount);
    virtual void Flush();
    virtual void Close();

protected:
    // The work of Read and Write: CFileException::none, or the cause of the failure with the
    // system's error code in *plOsError. Never throw.
    virtual int ReadBytes(void* pBuffer, UINT nCount, UINT* pnRead, LONG* plOsError);
    virtual int WriteBytes(const void* pBuffer, UINT nCount, LONG* plOsError);

    void* m_hFile;  // a Win32 HANDLE; INVALID_HANDLE_VALUE when closed
};

class CMemFile : public CFile {
    DECLARE_DESTRUCTION(CMemFile)

public:
    CMemFile() = default;
    ~CMemFile();

    bool Open(const char*, UINT, CFileException* = nullptr) override { return true; }
    void Flush() override {}
    void Close() override {}

    const std::vector<BYTE>& GetData() const { return m_data; }
    size_t GetLength() const { return m_data.size(); }
    void SeekToBegin() { m_nPosition = 0; }

protected:
    int ReadBytes(void* pBuffer, UINT nCount, UINT* pnRead, LONG* plOsError) override;
    int WriteBytes(const void* pBuffer, UINT nCount, LONG* plOsError) override;

private:
    std::vector<BYTE> m_data;
    size_t m_nPosition = 0;
};
