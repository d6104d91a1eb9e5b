// memory_info_test.cpp - the memory tree of one request: which reader fills the physical
// part, where the logical figures come from, and the debug log of a request.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>

#include "framework/win32.h"
#include "module/host_sdk.h"
#include "memory/memory_info.h"
#include "module/dll/memory_request.h"
#include "module/dll/module_state.h"
#include "tests/memory/core_library_loaded.h"
#include "tests/memory/memory_test_support.h"
#include "tests/support/test_support.h"

namespace {

// Runs whole memory requests and checks the tree under the root item. The physical part comes from
// the device reader or, if that finds nothing, from the controller reader, and is left out when
// both fail; the logical part comes last with these six names in this order. Tests replace the
// version and memory status through function pointers that answer from globals, so those globals
// must be filled before the request. The module must be started before a request and stopped
// afterwards, which the fixture does for its own tests.
const std::vector<std::string> kLogicalNames = {kOsPhysical, kAvailPhysical, kPageFile,
                                                kAvailPageFile, kVirtual, kAvailVirtual};

// The sister module QLNRAMS.dll is found while this lives.
class SisterModuleFound {
public:
    // SetDllDirectoryA changes the DLL search path of the whole process, not just of this object,
    // so an instance should live no longer than the requests that need the module.
    SisterModuleFound() { SetDllDirectoryA(BuildPath("host/sister").c_str()); }
    // A null argument restores the default search order; without it, later tests that expect the
    // sister module to be absent could still find it.
    ~SisterModuleFound() { SetDllDirectoryA(nullptr); }
};

// The module's debug log lines, read back from the host's core library.
class DebugLogLines {
public:
    // Gives the lines captured so far, so it is called after the request and while this object
    // still lives.
    std::vector<std::string> Texts() const { return m_capture.Texts(); }

private:
    // Members are built in the order they are declared and destroyed in reverse, so the core
    // library is released before the capture ends.
    LogCapture m_capture;
    CoreLibraryLoaded m_core;
};

// Readings that present a version record (and the memory status figures, once they are
// asked for), with the system's sister module.
OsVersionRecord g_presentedVersion;
// Answers for either kind of record with the same figures and reports success with 1. Being a
// plain function behind a pointer, it can get its data only from the global.
int PresentVersion(OsRecordKind, OsVersionRecord* pRecord) {
    *pRecord = g_presentedVersion;
    return 1;
}
int NoProductOption(const char*, char*, DWORD) { return 0; }

MemoryStatusFigures g_presentedStatus;
// Counts calls to PresentStatus, so that a test can tell whether the status was read at all, even
// when its figures are not shown.
int g_nStatusReads = 0;
void PresentStatus(MemoryStatusFigures* pFigures) {
    ++g_nStatusReads;
    *pFigures = g_presentedStatus;
}

// Starts from the system's readings and replaces only the version part, so anything else the
// request reads stays real. The result refers to a single global record: a second call changes
// what readings made earlier will report.
MemoryInfoReadings PresentedVersion(DWORD dwPlatform, DWORD dwMajor, DWORD dwMinor) {
    // Clears what an earlier test or row left in the fields that are not set here.
    std::memset(&g_presentedVersion, 0, sizeof g_presentedVersion);
    g_presentedVersion.dwPlatformId = dwPlatform;
    g_presentedVersion.dwMajorVersion = dwMajor;
    g_presentedVersion.dwMinorVersion = dwMinor;
    MemoryInfoReadings readings = SystemMemoryInfoReadings();
    readings.os = OsReadings{&PresentVersion, &NoProductOption};
    return readings;
}

MemoryInfoReadings PresentedStatus(MemoryInfoReadings readings, const MemoryStatusFigures& figures) {
    g_presentedStatus = figures;
    // The count starts again with each set of readings, which is why LogicalSourceByVersion can
    // expect exactly 1 in every row.
    g_nStatusReads = 0;
    readings.pfnReadStatus = &PresentStatus;
    return readings;
}

std::string Megabytes(double dBytes) {
    char sz[64];
    // Two decimals, rounded: 536870912 bytes give 512.00 MB. Expected values are formatted here as
    // the tree shows them, so that the tests compare texts.
    std::snprintf(sz, sizeof sz, "%.2f MB", dBytes / 1024 / 1024);
    return sz;
}

std::vector<std::uint8_t> OneDimmTable() {
    SmbiosStructure device = MemoryDevice(0x1100, 0x1000);
    device.Word(0x0C, 0x0200).String(0x10, "DIMM_A").Word(0x15, 133);
    return SmbiosBuilder().Add(MemoryArray(0x1000, 3)).Add(device).End().Bytes();
}

// Takes the last child rather than child 1, because the physical item is missing when no SMBIOS
// data is found and the logical item is then child 0. The root must have at least one child.
const CInfoItem* Logical(const CInfoItem* pRoot) { return ChildAt(pRoot, pRoot->m_children.GetCount() - 1); }

class MemoryInfoTest : public ::testing::Test {
protected:
    void SetUp() override { StartDLL(); }
    // GoogleTest runs this even after an ASSERT has ended the test body early, so the module does
    // not stay started for the next test.
    void TearDown() override { StopDLL(); }
};

TEST_F(MemoryInfoTest, PhysicalFromDevicesThenLogical) {
    ServedTable served(OneDimmTable(), 2, 3);
    const CInfoItem* pRoot = GetMemoryInfoWith(PresentedVersion(2, 5, 0));
    ASSERT_NE(pRoot, nullptr);
    // The returned pointer is the module's own root item and not a copy, so the tests read it but
    // do not delete it.
    EXPECT_EQ(pRoot, g_pRootItem);
    EXPECT_EQ(std::string(pRoot->m_strName), kMemory);
    EXPECT_EQ(std::string(pRoot->m_strValue), "");
    EXPECT_EQ(pRoot->m_dwAttributes, 0u);
    EXPECT_EQ(ChildNames(pRoot), (std::vector<std::string>{kPhysical, kLogical}));
    EXPECT_EQ(ChildNames(ChildAt(pRoot, 0)), (std::vector<std::string>{"512.00 MB", std::string(kSlot) + " 0"}));
    EXPECT_EQ(ChildNames(Logical(pRoot)), kLogicalNames);
    for (const ItemRow& row : Descendants(Logical(pRoot))) EXPECT_EQ(row.dwAttributes, 0u) << row.strName;
}

TEST_F(MemoryInfoTest, PhysicalFromControllersWhenNoDeviceIsSystemMemory) {
    SmbiosStructure video = MemoryDevice(0x1100, 0x2000);
    video.Word(0x0C, 32);
    // Length 0x12 covers the 15 fixed bytes, one two-byte slot handle at 0x0F and one closing
    // byte. Count 1 and handle 0x0600 lead to the module record below.
    SmbiosStructure controller(5, 0x12, 0x0500);
    controller.Byte(0x04, 3).Byte(0x08, 6).Byte(0x0E, 1).Word(0x0F, 0x0600);
    SmbiosStructure module(6, 0x0C, 0x0600);
    // Size bytes hold a power of two in megabytes: 6 stands for 64 MB.
    module.Byte(0x09, 0x06).Byte(0x0A, 0x06);
    ServedTable served(
        SmbiosBuilder().Add(MemoryArray(0x2000, 4)).Add(video).Add(controller).Add(module).End().Bytes(), 2, 3);
    const CInfoItem* pRoot = GetMemoryInfo();
    EXPECT_EQ(ChildNames(pRoot), (std::vector<std::string>{kPhysical, kLogical}));
    // The total's form also tells the readers apart: the controller reader writes whole megabytes,
    // the device reader two decimals.
    EXPECT_EQ(ChildNames(ChildAt(pRoot, 0)), (std::vector<std::string>{"64 MB", std::string(kController) + " 0"}));
}

// The log of a request, line by line: the device reader passes over a video-memory device and
// one whose array is missing, and finds nothing; the controller reader passes over a
// controller record of length 14, then describes a resolved and an unresolved slot.
TEST_F(MemoryInfoTest, DebugLogOfOneRequest) {
    SmbiosStructure video = MemoryDevice(0x1100, 0x2000);
    video.Word(0x0C, 32);
    SmbiosStructure lost = MemoryDevice(0x1101, 0x3000);
    lost.Word(0x0C, 32);
    // Fourteen bytes end at offset 0x0D, just before the slot count at 0x0E.
    SmbiosStructure shortController(5, 14, 0x0500);
    SmbiosStructure controller(5, 0x14, 0x0501);
    controller.Byte(0x08, 6).Byte(0x0E, 2).Word(0x0F, 0x0600).Word(0x11, 0x0ABC);
    SmbiosStructure module(6, 0x0C, 0x0600);
    module.Byte(0x09, 0x06).Byte(0x0A, 0x06);
    ServedTable served(SmbiosBuilder()
                           .Add(MemoryArray(0x2000, 4))
                           .Add(video)
                           .Add(lost)
                           .Add(shortController)
                           .Add(controller)
                           .Add(module)
                           .End()
                           .Bytes(),
                       2, 3);
    // The capture has to be in place before the request, or its first lines would be missed.
    DebugLogLines log;
    GetMemoryInfo();
    // The texts are compared letter by letter, odd spellings included. Array Structure appears
    // once, since only the video device's handle resolves. The described controller is #1 because
    // the short one before it took instance 0 without a line of its own. Find Valid Memory Device
    // follows only the slot whose handle names a module.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "        Memory Information",
                               "    Memory Size",
                               "SMBIOS Get Memory - 2",
                               "Find Memoery Structure #0",
                               "Find Memoery Array Structure",
                               "Find Memoery Structure #1",
                               "SMBIOS Get Memory - Not Get Information!",
                               "SMBIOS Get Memory - 1",
                               "Find Memoery Controlleer Structure #1",
                               "Find Memoery Device Structure #0 - HANDLE 0x0600",
                               "Find Valid Memory Device",
                               "Find Memoery Device Structure #1 - HANDLE 0x0ABC",
                               "SMBIOS Get Memory - Get Information!",
                           }));
}

// A count that claims more slots than the record holds: the held slots log as ever, and the
// rest are neither looked up, logged nor shown.
TEST_F(MemoryInfoTest, SlotsPastTheRecordAreNeitherLoggedNorShown) {
    // 0x13 bytes are the 15 fixed ones and exactly two handles, against a claimed count of 255.
    // The table holds no module records, so both handles stay unresolved.
    SmbiosStructure controller(5, 0x13, 0x0501);
    controller.Byte(0x04, 3).Byte(0x08, 6).Byte(0x0E, 255).Word(0x0F, 0x0600).Word(0x11, 0x0ABC);
    ServedTable served(SmbiosBuilder().Add(controller).End().Bytes(), 2, 3);
    DebugLogLines log;
    const CInfoItem* pRoot = GetMemoryInfo();
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"        Memory Information", "    Memory Size", "SMBIOS Get Memory - 2",
                                        "SMBIOS Get Memory - Not Get Information!", "SMBIOS Get Memory - 1",
                                        "Find Memoery Controlleer Structure #0",
                                        "Find Memoery Device Structure #0 - HANDLE 0x0600",
                                        "Find Memoery Device Structure #1 - HANDLE 0x0ABC",
                                        "SMBIOS Get Memory - Get Information!"}));
    const CInfoItem* pController = ChildAt(ChildAt(pRoot, 0), 1);
    // The count is shown as the record states it, 255, although only two slots follow. An
    // unresolved slot carries the unknown text as its own value.
    EXPECT_EQ(ChildValues(pController), (std::vector<std::string>{"64 MB", "None", "255", kUnknown, kUnknown}));
}

TEST_F(MemoryInfoTest, NoSmbiosLeavesLogicalMemoryAlone) {
    DebugLogLines log;
    const CInfoItem* pRoot = GetMemoryInfo();
    EXPECT_EQ(ChildNames(pRoot), std::vector<std::string>{kLogical});
    EXPECT_EQ(ChildNames(Logical(pRoot)), kLogicalNames);
    // Both readers are still tried, in the usual order, and each logs its own failure.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"        Memory Information", "    Memory Size",
                                                      "SMBIOS Get Memory - 2", "SMBIOS Get Memory - Not Get Information!",
                                                      "SMBIOS Get Memory - 1",
                                                      "SMBIOS Get Memory - Not Get Information!"}));
}

// Which source fills the six logical children, by version and by the sister module's presence.
TEST_F(MemoryInfoTest, LogicalSourceByVersion) {
    // 536870912 is 512 MB; 4294967295, the largest count, stays positive: 4096.00 MB.
    const MemoryStatusFigures status = {536870912u, 4294967295u, 0u, 1048576u, 2147483648u, 5242880u};
    // In the order of kLogicalNames. The second figure is one byte short of 4096 MB and rounds up
    // to it; read as a signed number it would come out negative.
    const std::vector<std::string> kFromStatus = {"512.00 MB", "4096.00 MB", "0.00 MB", "1.00 MB", "2048.00 MB",
                                                  "5.00 MB"};
    const std::vector<std::string> kUnknownSix(6, kUnknown);
    MEMORYSTATUSEX ex;
    // GlobalMemoryStatusEx fails unless the caller sets the structure's length first.
    ex.dwLength = sizeof ex;
    ASSERT_TRUE(GlobalMemoryStatusEx(&ex));
    struct Case {
        DWORD dwPlatform, dwMajor, dwMinor;
        bool bSister;
        enum { kStatus, kSister, kUnknownValues } source;
    };
    // Platform 1 is the Windows 95 line and 2 is Windows NT. Versions before 5.0 use the status
    // figures even when the sister module can be found. From 5.0 on only the sister module will
    // do: without it the values are unknown, and the status figures do not step in.
    const Case cases[] = {
        {1, 4, 10, true, Case::kStatus},  {1, 4, 90, false, Case::kStatus}, {2, 4, 0, true, Case::kStatus},
        {2, 5, 0, true, Case::kSister},   {2, 6, 1, true, Case::kSister},   {2, 5, 0, false, Case::kUnknownValues},
        {2, 10, 0, false, Case::kUnknownValues},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        const MemoryInfoReadings readings = PresentedStatus(PresentedVersion(c.dwPlatform, c.dwMajor, c.dwMinor), status);
        // The search path must be set before the request, and the pointer restores it at the end
        // of each row, also when an ASSERT leaves the test. The last two rows follow rows that had
        // the module and must still miss it.
        std::unique_ptr<SisterModuleFound> pSister(c.bSister ? new SisterModuleFound : nullptr);
        const CInfoItem* pLogical = Logical(GetMemoryInfoWith(readings));
        EXPECT_EQ(ChildNames(pLogical), kLogicalNames) << "row " << i;
        EXPECT_EQ(g_nStatusReads, 1) << "row " << i << ": the status is read on every request";
        const std::vector<std::string> values = ChildValues(pLogical);
        switch (c.source) {
            case Case::kStatus:
                EXPECT_EQ(values, kFromStatus) << "row " << i;
                break;
            case Case::kUnknownValues:
                EXPECT_EQ(values, kUnknownSix) << "row " << i;
                break;
            case Case::kSister:
                ASSERT_EQ(values.size(), 6u) << "row " << i;
                // Positions 0, 2 and 4 are totals, which can be compared with the reading taken
                // earlier. The available figures between them change from moment to moment, so
                // only their form is checked below.
                EXPECT_EQ(values[0], Megabytes(static_cast<double>(ex.ullTotalPhys))) << "row " << i;
                EXPECT_EQ(values[2], Megabytes(static_cast<double>(ex.ullTotalPageFile))) << "row " << i;
                EXPECT_EQ(values[4], Megabytes(static_cast<double>(ex.ullTotalVirtual))) << "row " << i;
                for (const std::string& value : values)
                    EXPECT_TRUE(std::regex_match(value, std::regex("[0-9]+\\.[0-9]{2} MB"))) << "row " << i << ": " << value;
                break;
        }
    }
}

// The system's own readings, under the version Wine presents (QLN_OS_VERSION, set by the
// version test set): the memory status before Windows 2000, the sister module from then on.
TEST(LogicalMemorySystemTest, SourceFollowsTheVersion) {
    const char* pszVersion = std::getenv("QLN_OS_VERSION");
    if (pszVersion == nullptr) GTEST_SKIP() << "QLN_OS_VERSION names the version Wine presents";
    const std::string version(pszVersion);
    const bool bBefore2000 = version == "win95" || version == "win98" || version == "winme" || version == "nt40";
    // The sister module is made available for every version, so on the older ones the test also
    // shows that it is passed over.
    SisterModuleFound sister;
    StartDLL();
    // The values are copied into strings before the module stops, so nothing below depends on the
    // tree. The ASSERT also waits until after StopDLL, as this test has no fixture to stop the
    // module for it.
    const std::vector<std::string> values = ChildValues(Logical(GetMemoryInfo()));
    StopDLL();
    ASSERT_EQ(values.size(), 6u);
    if (bBefore2000) {
        // Each branch asks the call its source is expected to match: on machines with more than 4
        // GB, GlobalMemoryStatus can report other figures than GlobalMemoryStatusEx.
        MEMORYSTATUS status;
        status.dwLength = sizeof status;
        GlobalMemoryStatus(&status);
        EXPECT_EQ(values[0], Megabytes(static_cast<double>(status.dwTotalPhys))) << version;
        EXPECT_EQ(values[2], Megabytes(static_cast<double>(status.dwTotalPageFile))) << version;
        EXPECT_EQ(values[4], Megabytes(static_cast<double>(status.dwTotalVirtual))) << version;
    } else {
        MEMORYSTATUSEX ex;
        ex.dwLength = sizeof ex;
        ASSERT_TRUE(GlobalMemoryStatusEx(&ex));
        EXPECT_EQ(values[0], Megabytes(static_cast<double>(ex.ullTotalPhys))) << version;
        EXPECT_EQ(values[2], Megabytes(static_cast<double>(ex.ullTotalPageFile))) << version;
        EXPECT_EQ(values[4], Megabytes(static_cast<double>(ex.ullTotalVirtual))) << version;
    }
}

}  // namespace
