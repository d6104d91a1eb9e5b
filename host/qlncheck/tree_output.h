// tree_output.h - the forms in which the stand-in host shows an item tree: indented text,
// JSON, and the tree's archive form.
#pragma once

#include <string>

class CFile;
class CInfoItem;

// A UTF-8 text as a JSON string, quotes included. Control characters are escaped; bytes
// that do not form UTF-8 become U+FFFD, so that the result is always valid JSON.
std::string JsonQuote(const std::string& utf8);

// The tree as one JSON object per item: {"name", "value", "attributes", "children"}, texts
// converted from code page 932 to UTF-8. Indented by two blanks a level, ending in a line end.
std::string ItemTreeJson(const CInfoItem* pRoot);

// The tree as indented lines, "name: value" (or the name alone when the value is empty), two
// blanks a level; UTF-8, or the module's own code page 932 bytes when bUtf8 is false.
std::string ItemTreeText(const CInfoItem* pRoot, bool bUtf8);

// Serialize on the root through a storing CArchive over the open file. False, with one line
// in *pError, when the file refuses the bytes.
bool WriteItemArchive(CInfoItem* pRoot, CFile* pFile, std::string* pError);
