// text_buffer.h - handing texts out into caller buffers of a given size.
#pragma once

// Copies the nLength bytes at pchText into the buffer, at most nSize - 1 of them and a
// terminating zero; a double-byte character that does not fit whole is left out with all
// that follows. Returns false, writing nothing, for a null buffer or a size of 0 or below.
bool CopyToBuffer(const char* pchText, int nLength, char* pszBuffer, int nSize);

// The same for a NUL-terminated text; a null text counts as empty.
bool CopyToBuffer(const char* pszText, char* pszBuffer, int nSize);
