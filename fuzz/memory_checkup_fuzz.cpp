// memory_checkup_fuzz.cpp - a whole SMBIOS table served to the memory check-up.
//
// Byte 0 chooses as for smbios_memory (bits 0-3 hide types 16, 17, 5 and 6, bits 4-6 the
// version a raw table is served as; bit 7 is unused); the rest is a dump file or a raw
// structure table. The system's figures come from the input's last eight bytes (which the
// table holds too): a usable size in MB, the Windows bits, the hypervisor bit and the
// firmware's installed figure. The check-up runs while the module runs, as a host asks it,
// and must append exactly one item. The inputs are smbios_memory's, so both targets share
// its seeds and dictionary.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_table.h"
#include "host/smbios/smbios_services.h"
#include "host/smbios/smbios_table.h"
#include "include/qlnram.h"
#include "items/info_item.h"
#include "memory/memory_checkup.h"

namespace {

// Bytes 0-3 of the tail: usable MB (FFFF FFFFh: unknown); byte 4: 32- or 64-bit Windows by
// bit 0, unknown when bit 1 is set; byte 5: bit 0 the hypervisor bit, bit 1 whether it is
// known; bytes 6-7: the firmware's installed figure in GB, 0 when unknown.
MemoryCheckupReadings ReadingsFrom(const std::uint8_t* pTail) {
    MemoryCheckupReadings readings;
    const std::uint32_t nUsableMb = pTail[0] | (pTail[1] << 8) | (pTail[2] << 16) | (static_cast<std::uint32_t>(pTail[3]) << 24);
    readings.bHasTotalPhysical = nUsableMb != 0xFFFFFFFF;
    readings.qwTotalPhysicalBytes = static_cast<std::uint64_t>(nUsableMb) << 20;
    readings.nOsBits = (pTail[4] & 2) != 0 ? 0 : (pTail[4] & 1) != 0 ? 64 : 32;
    readings.bHasHypervisorBit = (pTail[5] & 2) != 0;
    readings.bHypervisorBit = (pTail[5] & 1) != 0;
    const std::uint32_t nFirmwareGb = pTail[6] | (pTail[7] << 8);
    readings.bHasFirmwareInstalled = nFirmwareGb != 0;
    readings.qwFirmwareInstalledKb = static_cast<std::uint64_t>(nFirmwareGb) << 20;
    return readings;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    DropDebugOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t nSize) {
    SmbiosTable table;
    if (!LoadFuzzTable(pData, nSize, &table)) return 0;

    ServeSmbiosTable(&table);
    InstallSmbiosServices(&SetCTEntryPoint);
    StartDLL();
    // The stop frees the texts the check-up kept (a run that ends with more allocated than it
    // began is run again under a leak check).
    static const std::uint8_t kNoTail[8] = {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0};
    {
        CInfoItem parent;
        FUZZ_CHECK(GetMemoryCheckupWith(ReadingsFrom(nSize >= 9 ? pData + nSize - 8 : kNoTail), &parent) == 1);
        FUZZ_CHECK(parent.m_children.GetCount() == 1);
    }
    StopDLL();
    ServeSmbiosTable(nullptr);
    return 0;
}
