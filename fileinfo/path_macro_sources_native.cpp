// path_macro_sources_native.cpp - path macro sources for builds outside Windows: no folders,
// no registry, the environment unexpanded, no INI entries.
#include "fileinfo/path_macros.h"

namespace {

CString Empty() { return CString(); }
PathMacroRegResult NoKey(PathMacroRoot, const char*, const char*, CString*) { return kMacroRegKeyMissing; }
CString Unexpanded(const char* pszText) { return CString(pszText); }
CString IniDefault(const char*, const char*, const char*, const char* pszDefault) { return CString(pszDefault); }

}  // namespace

PathMacroSources SystemPathMacroSources() {
    return PathMacroSources{&Empty, &Empty, &Empty, &Empty, &NoKey, &Unexpanded, &IniDefault};
}
