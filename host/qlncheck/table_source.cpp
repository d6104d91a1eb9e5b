// table_source.cpp - choosing and loading the SMBIOS table that the host serves.
#include "host/qlncheck/table_source.h"

#include <cstring>
#include <fstream>

#include "framework/little_endian.h"
#include "host/qlncheck/machine_tables.h"
#include "host/smbios/entry_point.h"
#include "host/smbios/sample_table.h"

namespace {

// Picks one SMBIOS source and loads it into the caller's SmbiosTable: the user's file if one is
// named, otherwise the machine's tables, otherwise the built-in sample. Each path brings its input
// down to structure bytes plus a version for LoadTable, except a dump file, which goes to LoadDump
// whole. A failed machine source leaves a note and falls through to the sample, while a failure of
// the user's file ends the selection. Hidden types are applied only once a table is loaded.
typedef SmbiosTable::Byte Byte;

// Linux's view of the firmware tables, reached through Wine's drive Z:.
const char kSysfsEntryPoint[] = "Z:\\sys\\firmware\\dmi\\tables\\smbios_entry_point";
const char kSysfsTable[] = "Z:\\sys\\firmware\\dmi\\tables\\DMI";
// A 3.x table may in principle be larger than 64 KiB, but no real one comes near this.
const size_t kMaxFileSize = size_t(16) << 20;

std::string Summary(const SmbiosTable& table) {
    return std::to_string(table.Major()) + "." + std::to_string(table.Minor()) + ", " +
           std::to_string(table.StructureCount()) + " structures";
}

std::string HiddenSuffix(const HostOptions& options) {
    std::string suffix;
    // The empty test picks the separator: types 5 and 6 give "; hiding type 5, 6", and an empty
    // list gives no suffix.
    for (int nType : options.hiddenTypes) suffix += (suffix.empty() ? "; hiding type " : ", ") + std::to_string(nType);
    return suffix;
}

// The machine's own tables: the firmware call on Windows, Linux's sysfs files under Wine.
bool LoadMachineTable(SmbiosTable* pTable, std::string* pSource, std::vector<std::string>* pNotes) {
    std::string error;
    if (IsRunningOnWine()) {
        std::vector<Byte> entryPoint;
        std::vector<Byte> table;
        // The || stops at the first file that fails, so error names that one; the table is not
        // read when the entry point could not be.
        if (!ReadFileBytes(kSysfsEntryPoint, &entryPoint, &error) || !ReadFileBytes(kSysfsTable, &table, &error)) {
            pNotes->push_back("the machine's tables cannot be read (" + error +
                              "), and Wine's firmware table holds no memory records");
            return false;
        }
        if (!LoadSysfsTable(entryPoint, std::move(table), pTable, &error)) {
            pNotes->push_back(std::string("the machine's table ") + kSysfsTable + " is unusable: " + error);
            return false;
        }
        *pSource = std::string("the machine (") + kSysfsTable + ")";
        return true;
    }
    std::vector<Byte> data;
    if (!ReadFirmwareSmbios(&data)) {
        pNotes->push_back("GetSystemFirmwareTable('RSMB') gives no table");
        return false;
    }
    if (!LoadFirmwareTable(data, pTable, &error)) {
        pNotes->push_back("the machine's firmware table is unusable: " + error);
        return false;
    }
    *pSource = "the machine (GetSystemFirmwareTable)";
    return true;
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<Byte>* pBytes, std::string* pError) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *pError = "cannot open " + path;
        return false;
    }
    // Bounded, so that a device such as /dev/zero ends in an error rather than a hang.
    pBytes->clear();
    char chunk[65536];
    // A read that meets the end of the file fails but still delivers its bytes, so gcount() lets
    // the last partial chunk in. A file of 70000 bytes arrives as 65536 and then 4464; the next
    // read yields 0 and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        pBytes->insert(pBytes->end(), chunk, chunk + in.gcount());
        // Tested after the append, so the buffer may pass the limit by up to one chunk before the
        // read is given up; a file of exactly 16 MiB is accepted.
        if (pBytes->size() > kMaxFileSize) {
            *pError = path + " is larger than " + std::to_string(kMaxFileSize >> 20) + " MiB: not an SMBIOS table";
            return false;
        }
    }
    // Reaching the end sets only eofbit and failbit; badbit marks a real read error, which would
    // otherwise pass for a short file.
    if (in.bad()) {
        *pError = "cannot read " + path;
        return false;
    }
    return true;
}

bool LoadTableFile(const std::string& path, bool bRaw, int nMajor, int nMinor, SmbiosTable* pTable,
                   std::string* pError) {
    std::vector<Byte> bytes;
    if (!ReadFileBytes(path, &bytes, pError)) return false;
    std::string error;
    if (bRaw) {
        if (pTable->LoadTable(std::move(bytes), nMajor, nMinor, &error)) return true;
        *pError = path + ": " + error;
        return false;
    }
    // Passed without a move, unlike the raw case, because the first byte is looked at again when
    // the load fails.
    if (pTable->LoadDump(bytes, &error)) return true;
    *pError = path + ": " + error;
    // A structure table starts with a type byte; an entry point with its underscore.
    if (!bytes.empty() && bytes[0] != '_') *pError += " (a bare structure table needs --smbios-version)";
    return false;
}

bool LoadFirmwareTable(const std::vector<Byte>& data, SmbiosTable* pTable, std::string* pError) {
    const size_t kHeader = 8;
    if (data.size() < kHeader) {
        *pError = "the firmware table is shorter than its header";
        return false;
    }
    // The length is a little-endian dword at offset 4, within the 8 bytes checked above.
    const size_t nLength = CLittleEndianReader(data.data(), data.size()).Dword(4);
    // The subtraction cannot wrap because size is at least 8 here, whereas adding 8 to a huge
    // nLength could. With 100 bytes of data, lengths up to 92 pass.
    if (nLength > data.size() - kHeader) {
        *pError = "the firmware table's header names more bytes than it holds";
        return false;
    }
    // Bytes beyond the stated length are dropped.
    std::vector<Byte> table(data.begin() + kHeader, data.begin() + static_cast<long>(kHeader + nLength));
    return pTable->LoadTable(std::move(table), data[1], data[2], pError);
}

bool LoadSysfsTable(const std::vector<Byte>& entryPoint, std::vector<Byte> table, SmbiosTable* pTable,
                    std::string* pError) {
    SmbiosEntryPoint entry;
    if (!DecodeSmbiosEntryPoint(entryPoint.data(), entryPoint.size(), &entry)) {
        *pError = "the entry point is neither \"_SM_\", \"_SM3_\" nor \"_DMI_\"";
        return false;
    }
    // Only the version is taken from the entry point; its address and length are not used, and the
    // table extends as far as the bytes passed in.
    return pTable->LoadTable(std::move(table), entry.nMajor, entry.nMinor, pError);
}

bool SelectSmbiosTable(const HostOptions& options, SmbiosTable* pTable, std::string* pSource,
                       std::vector<std::string>* pNotes, std::string* pError, bool* pbMachine) {
    std::string source;
    bool bMachine = false;
    if (!options.strSmbiosFile.empty()) {
        if (!LoadTableFile(options.strSmbiosFile, options.bRawTable, options.nRawMajor, options.nRawMinor, pTable, pError))
            return false;
        source = options.strSmbiosFile;
    } else if (LoadMachineTable(pTable, &source, pNotes)) {
        bMachine = true;
    } else {
        std::string error;
        if (!pTable->LoadTable(MakeSampleSmbiosTable(), kSampleSmbiosMajor, kSampleSmbiosMinor, &error)) {
            *pError = "the built-in sample table is malformed: " + error;
            return false;
        }
        source = "the built-in sample";
    }
    // Warnings are collected for whichever source was chosen, the user's file included, and before
    // any type is hidden.
    for (const std::string& warning : pTable->Warnings()) pNotes->push_back(source + ": " + warning);
    for (int nType : options.hiddenTypes) pTable->HideType(nType);
    *pSource = source + " (" + Summary(*pTable) + HiddenSuffix(options) + ")";
    // Like *pSource, this is set only on success; after a failure both keep the caller's values.
    if (pbMachine != nullptr) *pbMachine = bMachine;
    return true;
}
