// machine_model.h - which of the maker's PC models this machine is: the code in
// c:\orvut\model.qmv looked up in c:\orvut\hdid.dat or, without that file, in kModelTable.
#pragma once

#include "framework/string.h"

struct ModelTableRow {
    const char* pszCode;
    const char* pszName;       // code page 932
    const char* pszCatalogue;  // several numbers separated by "/"
};

// Sample rows, ending with the row whose code is "EOF" (which is never found). The maker's
// catalogue comes in hdid.dat.
extern const ModelTableRow kModelTable[];

// Each of GetMachineModel's buffers holds at least this many bytes.
enum { kMachineModelBufferSize = 128 };
// Bytes of a line that are read; the rest of a longer line is passed over.
enum { kModelLineLength = 1023 };

// The lookup key of the code shown (the model file's first line cut to the code buffer):
// that text with white space trimmed.
CString ModelKeyOf(const char* pszCode);

// One line of hdid.dat (up to its first NUL): code TAB name TAB catalogue [TAB extra].
// True, with the three texts, when its code is pszKey and it has three fields.
bool MatchModelLine(const char* pszLine, const char* pszKey, CString* pName, CString* pCatalogue, CString* pExtra);

// The first row of kModelTable with that code, or null.
const ModelTableRow* FindBuiltInModel(const char* pszKey);

// Code, name, catalogue number, extra text (four buffers of at least 128 bytes); 1 when a
// model name was found. The code is filled whenever the model file has a first line.
int GetMachineModel(char* pszCode, char* pszName, char* pszCatalogue, char* pszExtra);
