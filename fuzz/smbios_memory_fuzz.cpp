// smbios_memory_fuzz.cpp - a whole SMBIOS table served to the module's memory request.
//
// Byte 0 chooses: bits 0-3 hide types 16, 17, 5 and 6 (so that each reader path is reached
// alone), bits 4-6 the version a raw table is served as, bit 7 the text report of the tree.
// The rest is a dump file when it starts with an entry point, else a raw structure table.
// The request runs through the exports, and the tree it returns is freed. The report costs
// about as much as the request again and has a target of its own (item_tree), so here it
// runs only when chosen, and only for tables of up to 4 KiB: a larger table gives only more
// lines of the same kinds, and would make the run a fraction as fast. The memory check-up
// over the same inputs is a target of its own (memory_checkup).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/collections.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_table.h"
#include "host/smbios/smbios_services.h"
#include "host/smbios/smbios_table.h"
#include "include/qlnram.h"
#include "items/item_report.h"

namespace {

const std::size_t kReportedTableLimit = 4096;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    DropDebugOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t nSize) {
    if (nSize < 1) return 0;
    const std::uint8_t nChoice = pData[0];
    SmbiosTable table;
    if (!LoadFuzzTable(pData, nSize, &table)) return 0;

    ServeSmbiosTable(&table);
    InstallSmbiosServices(&SetCTEntryPoint);
    StartDLL();
    CInfoItem* pRoot = GetMemoryInfo();
    FUZZ_CHECK(pRoot != nullptr);
    if ((nChoice & 0x80) != 0 && nSize - 1 <= kReportedTableLimit) {
        CStringArray lines;
        RenderItemReport(pRoot, lines, 80, 0);
    }
    StopDLL();
    ServeSmbiosTable(nullptr);
    return 0;
}
