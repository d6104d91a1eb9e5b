// sample_table.h - the host's built-in SMBIOS table, for machines whose own tables cannot be
// read: two populated DIMMs and an empty socket, described both by array and device records
// (types 16, 17) and by the older controller and module records (types 5, 6).
#pragma once

#include <cstdint>
#include <vector>

enum { kSampleSmbiosMajor = 2, kSampleSmbiosMinor = 3 };

std::vector<std::uint8_t> MakeSampleSmbiosTable();
