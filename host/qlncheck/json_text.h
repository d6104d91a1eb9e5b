// json_text.h - the pieces of the host's JSON documents: quoted texts, numbers in the C
// locale, and the head every document starts with (its schema name and the tool).
#pragma once

#include <cstddef>
#include <string>

// The schema of each JSON view, "qlnram/VIEW/N": N rises with any change a consumer could
// trip over; members added to an object keep it. docs/schema/ holds one JSON Schema each.
extern const char kMemorySchema[];   // the memory tree (--json)
extern const char kCheckupSchema[];  // the memory check-up (--checkup --json)
extern const char kProbesSchema[];   // the hardware probes (--probes --json)
extern const char kFileSchema[];     // one file's version information (--file --json)
extern const char kDriversSchema[];  // driver items (--drivers --json)
extern const char kExpandSchema[];   // a path macro expansion (--expand --json)
extern const char kPageSchema[];     // the data embedded in the check-up page (--page)

// The host program, as the documents and --version name it.
extern const char kToolName[];
// "M.m.p.b", the project's version.
std::string ToolVersion();

// Length of the well-formed UTF-8 sequence at text[at], or 0 when there is none (a stray
// continuation byte, an overlong form, a surrogate, a code point past U+10FFFF, a cut end).
size_t Utf8SequenceLength(const std::string& text, size_t at);

// A UTF-8 text as a JSON string, quotes included. Control characters are escaped; bytes
// that do not form UTF-8 become U+FFFD, so that the result is always valid JSON.
std::string JsonQuote(const std::string& utf8);

// A number with nDecimals decimals (0 to 9), rounded half away from zero, with a '.' whatever
// locale the process runs in; "null" for a value that is not finite.
std::string JsonFixed(double dValue, int nDecimals);

// The first members of every document of the host, without braces:
// "schema": "qlnram/VIEW/N", "tool": {"name": "QLNCHECK.EXE", "version": "M.m.p.b"}
std::string JsonDocumentHead(const char* pszSchema);
