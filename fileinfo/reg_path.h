// reg_path.h - comparing registry key paths.
#pragma once

// True when pszPath names the same key as pszBase or a key below it: compared without regard
// to letter case, with leading, trailing and doubled backslashes ignored.
bool IsRegPathAtOrBelow(const char* pszPath, const char* pszBase);
