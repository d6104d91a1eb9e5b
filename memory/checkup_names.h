// checkup_names.h - the SMBIOS code names the check-up's evidence shows: memory types up
// to the current standard, error correction, error types, on-board form factors and
// persistent memory technologies.
#pragma once

#include "framework/string.h"
#include "framework/types.h"

// The name of the code, or "0x%02X" of it when the list has none.
CString CheckupMemoryTypeName(BYTE nCode);
CString CheckupErrorCorrectionName(BYTE nCode);
CString CheckupErrorTypeName(BYTE nCode);
CString CheckupFormFactorName(BYTE nCode);
CString CheckupTechnologyName(BYTE nCode);
