// memory_report_test.cpp - the text report of whole memory trees built from test tables, at
// the report's usual width, against checked-in expected texts (tests/memory/expected/).
#include <cstring>
#include <fstream>
#include <sstream>

#include "module/host_sdk.h"
#include "items/item_report.h"
#include "memory/memory_info.h"
#include "module/dll/memory_request.h"
#include "module/dll/module_state.h"
#include "tests/memory/core_library_loaded.h"
#include "tests/memory/memory_test_support.h"

namespace {

// Windows 98 with fixed memory figures, so that the logical part is the same everywhere.
int PresentWindows98(OsRecordKind, OsVersionRecord* pRecord) {
    // The record kind is ignored, so each query gets the same answer, and fields not set below
    // stay zero.
    std::memset(pRecord, 0, sizeof *pRecord);
    pRecord->dwPlatformId = 1;
    pRecord->dwMajorVersion = 4;
    pRecord->dwMinorVersion = 10;
    // Windows 9x repeats the version in the high word: 0x040A is 4.10, and the low word 0x08AE is
    // build 2222.
    pRecord->dwBuildNumber = 0x040A08AE;
    return 1;
}
int NoProductOption(const char*, char*, DWORD) { return 0; }
void PresentFigures(MemoryStatusFigures* pFigures) {
    *pFigures = MemoryStatusFigures{536870912, 268435456, 1073741824, 805306368, 2147352576, 4294967295u};
}
// Version and memory figures are fixed, but the last reader is the module's real one.
const MemoryInfoReadings kWindows98 = {{&PresentWindows98, &NoProductOption}, &PresentFigures, &LoadSisterAndRead};

// A system-memory array with one DIMM whose part number is too long for one report line,
// and an empty socket; a controller with two module slots for the older path.
std::vector<std::uint8_t> ReportTable() {
    SmbiosStructure dimm = MemoryDevice(0x1100, 0x1000);
    // 72 total bits against 64 data bits leave 8 for ECC; size 0x0400 is 1024 MB.
    dimm.Word(0x08, 72).Word(0x0A, 64).Word(0x0C, 0x0400).Byte(0x0E, 0x09).String(0x10, "DIMM_A").String(0x11, "BANK 0")
        .Byte(0x12, 0x0F).Word(0x13, 0x0080).Word(0x15, 133).String(0x17, "Quillon Memory Works")
        .String(0x18, "0A1B2C3D").String(0x19, "AT-0001")
        .String(0x1A, "QMW-PC133-1024-CL3-ECC-REGISTERED-LOW-PROFILE-72BIT-REV-C-0001");
    SmbiosStructure empty = MemoryDevice(0x1101, 0x1000);
    // The size word at 0x0C is not set, unlike in the DIMM above.
    empty.String(0x10, "DIMM_B").String(0x11, "BANK 1").Word(0x15, 133);

    SmbiosStructure controller(5, 0x13, 0x0500);
    // Two slot handles from 0x0F on give the length 0x0F + 2 * 2 = 0x13; another slot needs a new
    // length and count (0x0E) too.
    controller.Byte(0x04, 6).Byte(0x08, 9).Byte(0x0E, 2).Word(0x0F, 0x0600).Word(0x11, 0x0601);
    SmbiosStructure module0(6, 0x0C, 0x0600);
    // Size code 0x0A is a power of two: 2^10 = 1024 MB.
    module0.String(0x04, "DIMM_A").Byte(0x06, 60).Word(0x07, 0x0500).Byte(0x09, 0x0A).Byte(0x0A, 0x0A);
    SmbiosStructure module1(6, 0x0C, 0x0601);
    // Size code 0x7F marks a slot with no module.
    module1.String(0x04, "DIMM_B").Word(0x07, 0x0002).Byte(0x09, 0x7F).Byte(0x0A, 0x7F);

    return SmbiosBuilder().Add(MemoryArray(0x1000, 3)).Add(dimm).Add(empty).Add(controller).Add(module0)
        .Add(module1).End().Bytes();
}

std::string ExpectedText(const char* pszName) {
    // Binary mode keeps line ends as stored, so the expected files must use bare LF, as ReportOf
    // does.
    std::ifstream in(std::string(QLN_SOURCE_DIR) + "/tests/memory/expected/" + pszName, std::ios::binary);
    EXPECT_TRUE(in.good()) << pszName;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Goes through UTF-16. A length of -1 makes both conversions count the terminating null, which the
// final resize drops; otherwise it would end up inside the compared text.
std::string Utf8Of(const char* pszCp932) {
    const int nWide = MultiByteToWideChar(932, 0, pszCp932, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(nWide), L'\0');
    MultiByteToWideChar(932, 0, pszCp932, -1, &wide[0], nWide);
    const int nBytes = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(nBytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &text[0], nBytes, nullptr, nullptr);
    text.resize(static_cast<size_t>(nBytes - 1));
    return text;
}

std::string ReportOf(const CInfoItem* pRoot) {
    CStringArray lines;
    RenderItemReport(pRoot, lines, 79, 0);
    std::string text;
    for (int i = 0; i < lines.GetSize(); ++i) {
        // Measured before conversion, because a two-byte CP932 character usually takes three bytes
        // in UTF-8.
        EXPECT_LT(lines[i].GetLength(), 79) << "line " << i << " within the width";
        text += Utf8Of(lines[i]) + "\n";
    }
    return text;
}

class MemoryReport : public ::testing::Test {
protected:
    // Runs after the test body's ServedTable is gone but while m_core still exists.
    void TearDown() override { StopDLL(); }
    CoreLibraryLoaded m_core;
};

}  // namespace

TEST_F(MemoryReport, DevicePath) {
    ServedTable served(ReportTable(), 2, 3);
    EXPECT_EQ(ReportOf(GetMemoryInfoWith(kWindows98)), ExpectedText("report_devices.txt"));
}

TEST_F(MemoryReport, ControllerPathWhenDevicesAreHidden) {
    ServedTable served(ReportTable(), 2, 3);
    // Takes effect although the table is already served, since the services hold a pointer to this
    // same object.
    served.Table().HideType(17);
    EXPECT_EQ(ReportOf(GetMemoryInfoWith(kWindows98)), ExpectedText("report_controller.txt"));
}
