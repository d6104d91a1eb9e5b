// phrase_tokens.h - the phrase table and the four-character tokens of its first 19 phrases.
//
// Phrase i of the dictionary stands as the token "&%02X#" (&00# to &12#). Every phrase comes
// before the shorter phrases it contains, so that replacing in table order turns a long
// phrase into one token.
#pragma once

#include "framework/string.h"

enum : int {
    kPhraseTableSize = 49,
    kPhraseTokenCount = 19,  // the dictionary: entries 0 to 18
};

// Filled while the module is loaded and released when it is unloaded; never changed between.
extern const CString g_astrPhrases[kPhraseTableSize];

// The dictionary phrases replaced by their tokens, in table order.
CString EncodePhraseTokens(const char* pszText);
// The tokens &00# to &12# replaced by their phrases, in table order.
CString DecodePhraseTokens(const char* pszText);
// The same, appended to strText.
void AppendDecodedPhraseTokens(CString& strText, const char* pszText);
