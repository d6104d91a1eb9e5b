// cpu_registry_test.cpp - the processor naming with the registry of the test prefix: the
// override values under SOFTWARE\Orvanta\QLWDATA of any type and size, the processor name
// string, and the real instruction on this machine.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "fileinfo/text/text_buffer.h"
#include "framework/win32.h"
#include "probes/cpu_name.h"
#include "probes/cpuid.h"
#include "tests/fileinfo/guarded_buffer.h"
#include "tests/probes/cpu_test_readings.h"

namespace {

// Checks how a processor gets its three texts (maker, name, detail) when the live registry takes
// part. Tests write real values, run NameCpu on made-up readings or GetCpuName on this machine,
// and compare the texts. One fixture clears the override key around each test; the other borrows
// the system's ProcessorNameString and puts it back. Both work on HKEY_LOCAL_MACHINE, which is
// shared state, so tests running at the same time in one prefix would disturb each other.
const char kOverrideKey[] = "SOFTWARE\\Orvanta\\QLWDATA";

// Gives each test an absent override key. SetUp deletes it too, since a run that was broken off
// may have left values behind, and the result is ignored because the key is usually not there.
class CpuOverrideKey : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteKeyA(HKEY_LOCAL_MACHINE, kOverrideKey); }
    void TearDown() override { RegDeleteKeyA(HKEY_LOCAL_MACHINE, kOverrideKey); }
    // Writes one raw value with the type and byte count given, creating the key on first use. The
    // ASSERT leaves only this helper, so after a failure the calling test still goes on.
    static void Set(const char* pszName, DWORD dwType, const void* pData, DWORD cbData) {
        HKEY hKey;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kOverrideKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExA(hKey, pszName, 0, dwType, static_cast<const BYTE*>(pData), cbData), ERROR_SUCCESS);
        RegCloseKey(hKey);
    }
    static void SetText(const char* pszName, const char* pszText) {
        // The count includes the NUL, as REG_SZ data is normally stored.
        Set(pszName, REG_SZ, pszText, static_cast<DWORD>(std::strlen(pszText) + 1));
    }
};

// Signature 0x683 reads as family 6, model 8, stepping 3, and 0x82 is the L2 descriptor. Its value
// names therefore start "GenuineIntel 6 8", with " 82" added in the form that names the
// descriptor.
const CpuReadings kPentium3 = Processor("GenuineIntel", 0x683, 0x82);

TEST_F(CpuOverrideKey, VendorAndNameValuesTheLaterWinning) {
    SetText("GenuineIntel", "Override maker");
    SetText("GenuineIntel 6 8 82 N", "with descriptor");
    // The maker comes from the value named by the vendor alone and the name from the one ending in
    // N. No value ending in A exists yet, so the detail keeps its built-in text.
    CpuNameTexts t = NameCpu(kPentium3, SystemCpuNameRegistry());
    EXPECT_STREQ(t.strMaker, "Override maker");
    EXPECT_STREQ(t.strName, "with descriptor");
    EXPECT_STREQ(t.strDetail, " 256KB L2 Cache");
    // The value with the descriptor is still there, so this shows the order: when both exist, the
    // one without the descriptor wins.
    SetText("GenuineIntel 6 8 N", "without descriptor");
    SetText("GenuineIntel 6 8 A", "detail");
    t = NameCpu(kPentium3, SystemCpuNameRegistry());
    EXPECT_STREQ(t.strName, "without descriptor");
    EXPECT_STREQ(t.strDetail, "detail");
    // An empty value is a value: it empties the text.
    SetText("GenuineIntel 6 8 82 A", "");
    // Both detail values are now empty, so neither of them can bring a text back.
    SetText("GenuineIntel 6 8 A", "");
    EXPECT_STREQ(NameCpu(kPentium3, SystemCpuNameRegistry()).strDetail, "");
}

TEST_F(CpuOverrideKey, ValuesOfAnyTypeUpToTheFirstNul) {
    const DWORD dwNumber = 0x00004241;  // bytes 'A' 'B' 0 0
    // The registry type is not looked at: the four bytes are taken as characters, low byte first,
    // giving "AB" and then the NUL that ends the text.
    Set("GenuineIntel 6 8 N", REG_DWORD, &dwNumber, sizeof dwNumber);
    EXPECT_STREQ(NameCpu(kPentium3, SystemCpuNameRegistry()).strName, "AB");
    const char binary[] = {'b', 'i', 'n', '\0', 'x', 'y'};
    Set("GenuineIntel 6 8 N", REG_BINARY, binary, sizeof binary);
    EXPECT_STREQ(NameCpu(kPentium3, SystemCpuNameRegistry()).strName, "bin");
    const char multi[] = "one\0two\0";
    Set("GenuineIntel 6 8 N", REG_MULTI_SZ, multi, sizeof multi);
    EXPECT_STREQ(NameCpu(kPentium3, SystemCpuNameRegistry()).strName, "one");
    // A value of no bytes counts as present and empties the name; it does not fall back to the
    // built-in one.
    Set("GenuineIntel 6 8 N", REG_BINARY, nullptr, 0);
    EXPECT_STREQ(NameCpu(kPentium3, SystemCpuNameRegistry()).strName, "");
}

TEST_F(CpuOverrideKey, LongValuesAndTheCallersBuffers) {
    // 512 bytes without a NUL fill the whole read; the text stops there.
    const std::string full(512, 'n');
    // REG_BINARY keeps the data at exactly 512 bytes with no terminator, so the reader has to end
    // the text itself.
    Set("GenuineIntel 6 8 N", REG_BINARY, full.data(), 512);
    EXPECT_EQ(std::string(NameCpu(kPentium3, SystemCpuNameRegistry()).strName), full);
    // A value larger than the read cannot be read: the text stays.
    const std::string larger(600, 'x');
    Set("GenuineIntel 6 8 A", REG_SZ, larger.c_str(), 601);
    EXPECT_STREQ(NameCpu(kPentium3, SystemCpuNameRegistry()).strDetail, " 256KB L2 Cache");

    // This processor's own value names, for GetCpuName's buffers.
    WORD wType, wFamily, wModel, wStepping;
    char szVendor[17];
    DWORD dwFeatures, a, b, c, d;
    // GetCpuName reads the real processor, so the value names below must be built from its own
    // vendor, family and model.
    if (!GetCpuIdentity(&wType, &wFamily, &wModel, &wStepping, szVendor, &dwFeatures)) GTEST_SKIP() << "no CPUID";
    ASSERT_EQ(ExecCpuid(2, &a, &b, &c, &d), 1);
    char szName[64], szDetail[64];
    std::snprintf(szName, sizeof szName, "%s %X %X N", szVendor, wFamily, wModel);
    // The low byte of leaf 2 EDX is the descriptor part of the name, printed in hex without
    // leading zeros like the family and model.
    std::snprintf(szDetail, sizeof szDetail, "%s %X %X %X A", szVendor, wFamily, wModel, static_cast<unsigned>(d & 0xFF));
    // 300 characters fit the registry read but not the caller's buffer, so the cut tested here is
    // the one made when the text is handed out.
    SetText(szVendor, std::string(300, 'm').c_str());
    Set(szName, REG_BINARY, full.data(), 512);
    // 254 bytes, then a double-byte character that does not fit whole.
    const std::string cut = std::string(254, 'd') + "\x82\xA0" + "tail";
    // Byte 255 would be the lead byte 0x82 alone. The copy drops the pair whole, so 254 characters
    // are expected here where the other two texts give 255.
    SetText(szDetail, cut.c_str());
    GuardedBuffer maker(kCpuNameBufferSize), name(kCpuNameBufferSize), detail(kCpuNameBufferSize);
    EXPECT_EQ(GetCpuName(maker.Data(), name.Data(), detail.Data()), 1);
    EXPECT_EQ(std::string(maker.Text()), std::string(255, 'm'));
    EXPECT_EQ(std::string(name.Text()), std::string(255, 'n'));
    EXPECT_EQ(std::string(detail.Text()), std::string(254, 'd'));
    // The guards around each buffer show that the cut texts and their NULs stayed inside.
    EXPECT_TRUE(maker.GuardsIntact() && name.GuardsIntact() && detail.GuardsIntact());
}

// /proc/cpuinfo's first value of a field, read through Wine's drive Z:.
std::string CpuInfoField(const std::string& field) {
    std::ifstream file("Z:\\proc\\cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        if (line.compare(0, field.size(), field) != 0) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Skips the blanks after the colon: "vendor_id : GenuineIntel" gives "GenuineIntel".
        const size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return std::string();
}

TEST_F(CpuOverrideKey, TheRealInstructionOnThisMachine) {
    const std::string vendor = CpuInfoField("vendor_id");
    if (vendor.empty()) GTEST_SKIP() << "no vendor_id in /proc/cpuinfo";
    // The type and family start at values the checks below refuse, so an output left unwritten
    // fails the test.
    WORD wType = 9, wFamily = 0, wModel = 99, wStepping = 99;
    char szVendor[17];
    // No byte is a NUL beforehand, so the compare with vendor_id needs the call to write its own
    // terminator.
    std::memset(szVendor, 'x', sizeof szVendor);
    DWORD dwFeatures = 0;
    ASSERT_EQ(GetCpuIdentity(&wType, &wFamily, &wModel, &wStepping, szVendor, &dwFeatures), 1);
    EXPECT_EQ(std::string(szVendor), vendor);
    EXPECT_LE(wType, 3);
    EXPECT_GE(wFamily, 4);
    EXPECT_NE(dwFeatures & 0x10, 0u) << "every processor that runs Wine has a time-stamp counter";
    DWORD dwMax = 0;
    EXPECT_EQ(IsCpuidSupported(&dwMax), 1);
    EXPECT_GE(dwMax, 1u);
    DWORD dwLeaf = 0;
    EXPECT_EQ(GetCpuidEax(&dwLeaf), 1);
    // Two separate calls report the highest basic leaf and must agree.
    EXPECT_EQ(dwLeaf, dwMax);
    char szHead[17];
    EXPECT_EQ(GetCpuBrandHead(szHead), 1);
    EXPECT_LE(std::strlen(szHead), 16u);

    // With no overrides, GetCpuName on this machine answers as the naming of its readings.
    const CpuNameTexts expected = NameCpu(ReadCpuReadings(), SystemCpuNameRegistry());
    char szMaker[kCpuNameBufferSize], szName[kCpuNameBufferSize], szDetail[kCpuNameBufferSize];
    EXPECT_EQ(GetCpuName(szMaker, szName, szDetail), 1);
    EXPECT_STREQ(szMaker, expected.strMaker);
    EXPECT_STREQ(szName, expected.strName);
    EXPECT_STREQ(szDetail, expected.strDetail);
    // Comparing the two paths would miss a mistake they share, so two known vendors are also
    // checked against fixed texts.
    if (vendor == "AuthenticAMD") {
        EXPECT_STREQ(szMaker, "Advanced Micro Devices");
    } else if (vendor == "GenuineIntel") {
        EXPECT_STREQ(szMaker, "Intel(R)");
    }
}

// The prefix's processor key, its ProcessorNameString put back as it was at the end.
class ProcessorNameValue : public ::testing::Test {
protected:
    static constexpr const char* kKey = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
    void SetUp() override {
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ | KEY_WRITE, &m_hKey) != ERROR_SUCCESS) {
            // TearDown runs even after a skip in SetUp; the null handle tells it there is nothing
            // to restore or close.
            m_hKey = nullptr;
            GTEST_SKIP() << "no writable CentralProcessor\\0 key";
        }
        DWORD dwSize = 0;
        // With no data buffer the query returns just the type and size, which sizes the string for
        // the second call.
        m_bHad = RegQueryValueExA(m_hKey, "ProcessorNameString", nullptr, &m_dwType, nullptr, &dwSize) == ERROR_SUCCESS;
        if (m_bHad) {
            m_saved.resize(dwSize);
            RegQueryValueExA(m_hKey, "ProcessorNameString", nullptr, &m_dwType, reinterpret_cast<BYTE*>(&m_saved[0]),
                             &dwSize);
        }
    }
    void TearDown() override {
        if (m_hKey == nullptr) return;
        // Puts back the saved bytes with their old type, or deletes the value if there was none,
        // so later programs in the prefix see what they saw before.
        if (m_bHad) {
            RegSetValueExA(m_hKey, "ProcessorNameString", 0, m_dwType, reinterpret_cast<const BYTE*>(m_saved.data()),
                           static_cast<DWORD>(m_saved.size()));
        } else {
            RegDeleteValueA(m_hKey, "ProcessorNameString");
        }
        RegCloseKey(m_hKey);
    }
    // Replaces the live value until TearDown. As in the other fixture, a failed ASSERT ends this
    // helper but not the test.
    void Set(DWORD dwType, const void* pData, DWORD cbData) {
        ASSERT_EQ(RegSetValueExA(m_hKey, "ProcessorNameString", 0, dwType, static_cast<const BYTE*>(pData), cbData),
                  ERROR_SUCCESS);
    }

private:
    HKEY m_hKey = nullptr;
    bool m_bHad = false;
    DWORD m_dwType = 0;
    std::string m_saved;
};

// A processor whose leaf 0 reads zeros has no vendor text to be its maker.
const CpuReadings kNoVendor = Processor("", 0x543);

TEST_F(ProcessorNameValue, TakenForAnEmptyMakerWhenItIsText) {
    // Sixteen bytes are the 15 characters and the NUL.
    Set(REG_SZ, "Some CPU 1.0GHz", 16);
    EXPECT_STREQ(NameCpu(kNoVendor, SystemCpuNameRegistry()).strMaker, "Some CPU 1.0GHz");
    // A vendor that is known keeps its own maker text, although the registry value is still set.
    EXPECT_STREQ(NameCpu(Processor("GenuineIntel", 0x683), SystemCpuNameRegistry()).strMaker, "Intel(R)");
    // Stored without its NUL, the text still ends.
    Set(REG_SZ, "No NUL", 6);
    EXPECT_STREQ(NameCpu(kNoVendor, SystemCpuNameRegistry()).strMaker, "No NUL");
    // Any length: the whole text, cut only when handed out.
    const std::string longer = std::string(2000, 'p');
    Set(REG_SZ, longer.c_str(), 2001);
    const CpuNameTexts t = NameCpu(kNoVendor, SystemCpuNameRegistry());
    // The 2000 characters arrive whole, so the 512-byte limit of the override values does not hold
    // for this one.
    EXPECT_EQ(std::string(t.strMaker), longer);
    GuardedBuffer maker(kCpuNameBufferSize);
    CopyToBuffer(t.strMaker, maker.Data(), maker.Size());
    EXPECT_EQ(std::string(maker.Text()), std::string(255, 'p'));
    EXPECT_TRUE(maker.GuardsIntact());
    // Another type is not the processor's name.
    Set(REG_BINARY, "Binary CPU", 11);
    EXPECT_STREQ(NameCpu(kNoVendor, SystemCpuNameRegistry()).strMaker, "Unknown");
    // An empty string of the right type does not count as a name either, so the maker falls to
    // "Unknown".
    Set(REG_SZ, "", 1);
    EXPECT_STREQ(NameCpu(kNoVendor, SystemCpuNameRegistry()).strMaker, "Unknown");
}

}  // namespace
