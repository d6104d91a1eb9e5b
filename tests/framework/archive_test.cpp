// archive_test.cpp - the archive's string reader on hostile length prefixes and failing loads.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "framework/archive.h"
#include "framework/exception.h"
#include "framework/file.h"

namespace {

// A memory file holding the given bytes, positioned at its start.
class LoadedFile : public CMemFile {
public:
    explicit LoadedFile(const std::vector<BYTE>& bytes) {
        if (!bytes.empty()) WriteBytes(bytes.data(), static_cast<UINT>(bytes.size()), nullptr);
        SeekToBegin();
    }
};

// A file that serves its bytes in one read, after which memory runs out: the next read
// fails with the allocation failure a load past the heap's end meets.
class ExhaustedFile : public LoadedFile {
public:
    using LoadedFile::LoadedFile;

protected:
    int ReadBytes(void* pBuffer, UINT nCount, UINT* pnRead, LONG* plOsError) override {
        if (m_bServed) throw std::bad_alloc();
        m_bServed = true;
        return LoadedFile::ReadBytes(pBuffer, nCount, pnRead, plOsError);
    }

private:
    bool m_bServed = false;
};

// A 32-bit length prefix (0xFF 0xFFFF nLength) followed by the text bytes given.
std::vector<BYTE> LongForm(DWORD nLength, const char* pszText) {
    std::vector<BYTE> bytes = {0xFF, 0xFF, 0xFF, static_cast<BYTE>(nLength), static_cast<BYTE>(nLength >> 8),
                               static_cast<BYTE>(nLength >> 16), static_cast<BYTE>(nLength >> 24)};
    for (const char* p = pszText; *p != '\0'; ++p) bytes.push_back(static_cast<BYTE>(*p));
    return bytes;
}

// The cause of the CArchiveException that loading a string from the bytes throws; -1 when
// the load succeeds or throws anything else. The target string must stay as it was.
int ArchiveCauseOfLoading(const std::vector<BYTE>& bytes) {
    LoadedFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CString str("before");
    int nCause = -1;
    try {
        ar >> str;
    } catch (CArchiveException* e) {
        nCause = e->m_cause;
        e->Delete();
    } catch (...) {
        return -1;
    }
    EXPECT_STREQ(str, "before");
    return nCause;
}

}  // namespace

TEST(ArchiveStringReader, RefusesLengthsTheStreamCannotHold) {
    const struct {
        const char* pszWhat;
        std::vector<BYTE> bytes;
        int nCause;
    } cases[] = {
        {"length 2^31, negative as an int", LongForm(0x80000000u, "some text that follows"),
         CArchiveException::genericException},
        {"length 2^32 - 1", LongForm(0xFFFFFFFFu, "x"), CArchiveException::genericException},
        {"length just below 2^31 over a few bytes", LongForm(0x7FFFFFFFu, "only these"), CArchiveException::endOfFile},
        {"16-bit length over a few bytes", {0xFF, 0x00, 0x80, 'a', 'b'}, CArchiveException::endOfFile},
        {"one-byte length, one byte short", {0x03, 'a', 'b'}, CArchiveException::endOfFile},
        {"prefix cut inside the 32-bit length", {0xFF, 0xFF, 0xFF, 0x10}, CArchiveException::endOfFile},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(ArchiveCauseOfLoading(cases[i].bytes), cases[i].nCause) << "case " << i << ": " << cases[i].pszWhat;
}

TEST(ArchiveStringReader, ReadsLongTextsWholeAcrossPieces) {
    // Longer than one piece of the reader and than the archive's buffer.
    CString strLong('q', 0x10000 + 4097);
    strLong.SetAt(0x10000, 'Z');
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << strLong << CString("tail");
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CString a, b;
    ar >> a >> b;
    EXPECT_TRUE(a == strLong);
    EXPECT_STREQ(b, "tail");
}

TEST(ArchiveStringReader, OutOfMemoryIsTheFrameworksMemoryException) {
    // The prefix and the start of the text arrive; the rest would need memory there is not.
    std::vector<BYTE> bytes = LongForm(100000, "start");
    ExhaustedFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CString str;
    bool bMemoryException = false;
    try {
        ar >> str;
    } catch (CMemoryException* e) {
        bMemoryException = true;
        e->Delete();
    } catch (...) {
    }
    EXPECT_TRUE(bMemoryException);
}
