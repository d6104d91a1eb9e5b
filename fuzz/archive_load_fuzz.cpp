// archive_load_fuzz.cpp - the archive's loading side on any bytes: integers, byte runs and
// length-prefixed strings read in an order the input chooses, with a fuzzed buffer size.
// The only exceptions a reader may throw are the framework's archive, memory and file
// exceptions; the strings it gives are then scanned.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/archive.h"
#include "framework/exception.h"
#include "framework/file.h"
#include "fuzz/fuzz_support.h"

namespace {

class InputFile : public CMemFile {
public:
    InputFile(const std::uint8_t* pData, size_t nSize) {
        LONG lError = 0;
        if (nSize > 0) WriteBytes(pData, static_cast<UINT>(nSize), &lError);
        SeekToBegin();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t nSize) {
    if (nSize < 2) return 0;
    // Byte 0: the archive's buffer size; byte 1: the order of reads (two bits a read).
    const int nBufferSize = 1 + pData[0] * 17;
    const std::uint8_t nOrder = pData[1];
    InputFile file(pData + 2, nSize - 2);
    CArchive ar(&file, CArchive::load, nBufferSize);
    for (int nRead = 0;; ++nRead) {
        try {
            switch ((nOrder >> (2 * (nRead % 4))) & 3) {
                case 0: {
                    CString str;
                    ar >> str;
                    FUZZ_CHECK(str.GetLength() <= static_cast<int>(nSize));
                    str.Find('a');
                    str.Find("\x81\x40");
                    str.ReverseFind('\\');
                    str.MakeUpper();
                    str.CompareNoCase("ABC");
                    break;
                }
                case 1: {
                    BYTE b;
                    WORD w;
                    ar >> b >> w;
                    break;
                }
                case 2: {
                    DWORD dw;
                    LONG l;
                    ar >> dw >> l;
                    break;
                }
                default: {
                    BYTE run[37];
                    if (ar.Read(run, sizeof run) == 0) return 0;
                    break;
                }
            }
        } catch (CArchiveException* e) {
            e->Delete();
            return 0;
        } catch (CMemoryException* e) {
            e->Delete();
            return 0;
        } catch (CFileException* e) {
            e->Delete();
            return 0;
        }
    }
}
