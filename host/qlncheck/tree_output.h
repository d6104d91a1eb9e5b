// tree_output.h - the forms in which the stand-in host shows an item tree: indented text,
// JSON, and the tree's archive form.
#pragma once

#include <string>

class CFile;
class CInfoItem;

// The tree as one JSON object per item: {"name", "value", "attributes", "children"}, texts
// converted from code page 932 to UTF-8. Indented by two blanks a level and nIndent blanks
// more, ending in a line end.
std::string ItemTreeJson(const CInfoItem* pRoot, int nIndent = 0);

// The memory view's JSON document: the head (json_text.h), "module" (name and the version
// GetExtDLLVersion gave), "source" (the table source's description) and "tree", the tree.
std::string MemoryJsonDocument(const CInfoItem* pRoot, const std::string& source, const std::string& moduleVersion);

// The tree as indented lines, "name: value" (or the name alone when the value is empty), two
// blanks a level; UTF-8, or the module's own code page 932 bytes when bUtf8 is false.
std::string ItemTreeText(const CInfoItem* pRoot, bool bUtf8);

// Serialize on the root through a storing CArchive over the open file. False, with one line
// in *pError, when the file refuses the bytes.
bool WriteItemArchive(CInfoItem* pRoot, CFile* pFile, std::string* pError);
