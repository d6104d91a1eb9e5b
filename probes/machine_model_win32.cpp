// machine_model_win32.cpp - GetMachineModel over the two files in c:\orvut\.
#include "fileinfo/text/text_buffer.h"
#include "framework/win32/file_handle.h"
#include "probes/line_reader.h"
#include "probes/machine_model.h"

namespace {

const char kModelFile[] = "c:\\orvut\\model.qmv";
const char kLookupFile[] = "c:\\orvut\\hdid.dat";

DWORD ReadFromHandle(void* pContext, char* pBuffer, DWORD nCount) {
    return static_cast<CFileHandle*>(pContext)->Read(pBuffer, nCount);
}

void CopyOut(const char* pszText, char* pszBuffer) { CopyToBuffer(pszText, pszBuffer, kMachineModelBufferSize); }

int LookUpMachineModel(char* pszCode, char* pszName, char* pszCatalogue, char* pszExtra) {
    CopyOut("", pszCode);
    CopyOut("", pszName);
    CopyOut("", pszCatalogue);
    CopyOut("", pszExtra);

    CString firstLine;
    {
        CFileHandle model;
        if (!model.OpenRead(kModelFile, true)) return 0;
        CLineReader reader(&ReadFromHandle, &model);
        if (!reader.ReadLine(&firstLine, kModelLineLength)) return 0;
    }
    // A NUL ends the text, as everywhere a line is taken as text. The key is the code as
    // shown (cut to the buffer), so that the code a person sees is the one looked up.
    CopyOut(firstLine.GetString(), pszCode);
    const CString key = ModelKeyOf(pszCode);

    CFileHandle lookup;
    if (lookup.OpenRead(kLookupFile, true)) {
        CLineReader reader(&ReadFromHandle, &lookup);
        CString line, name, catalogue, extra;
        while (reader.ReadLine(&line, kModelLineLength)) {
            if (!MatchModelLine(line, key, &name, &catalogue, &extra)) continue;
            CopyOut(name, pszName);
            CopyOut(catalogue, pszCatalogue);
            CopyOut(extra, pszExtra);
            return 1;
        }
        return 0;
    }
    const ModelTableRow* pRow = FindBuiltInModel(key);
    if (pRow == nullptr) return 0;
    CopyOut(pRow->pszName, pszName);
    CopyOut(pRow->pszCatalogue, pszCatalogue);
    return 1;
}

}  // namespace

int GetMachineModel(char* pszCode, char* pszName, char* pszCatalogue, char* pszExtra) {
    try {
        return LookUpMachineModel(pszCode, pszName, pszCatalogue, pszExtra);
    } catch (...) {
        // Out of memory: nothing found, and no exception leaves the library.
        CopyOut("", pszCode);
        CopyOut("", pszName);
        CopyOut("", pszCatalogue);
        CopyOut("", pszExtra);
        return 0;
    }
}
