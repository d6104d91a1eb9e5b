// file.h - CFile over a Win32 file handle, and CMemFile, a growable file in memory.
//
// A write that fails throws a CFileException (as a pointer).
#pragma once

#include <vector>

#include "framework/exception.h"
#include "framework/object.h"
#include "framework/types.h"

class CFile : public CObject {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,
    };

    CFile();
    ~CFile() override;

    // Opens a file by its Windows path; false on failure, with the cause in *pError.
    virtual bool Open(const char* pszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual UINT Read(void* pBuffer, UINT nCount);
    virtual void Write(const void* pBuffer, UINT nCount);
    virtual void Flush();
    virtual void Close();

protected:
    void* m_hFile;  // a Win32 HANDLE; INVALID_HANDLE_VALUE when closed
};

class CMemFile : public CFile {
public:
    CMemFile() = default;
    ~CMemFile() override;

    bool Open(const char*, UINT, CFileException* = nullptr) override { return true; }
    UINT Read(void* pBuffer, UINT nCount) override;
    void Write(const void* pBuffer, UINT nCount) override;
    void Flush() override {}
    void Close() override {}

    const std::vector<BYTE>& GetData() const { return m_data; }
    size_t GetLength() const { return m_data.size(); }
    void SeekToBegin() { m_nPosition = 0; }

private:
    std::vector<BYTE> m_data;
    size_t m_nPosition = 0;
};
