// probes_view.cpp - collecting the hardware probes and writing them for a person or as JSON.
#include "host/qlncheck/probes_view.h"

#include <cstdio>
#include <vector>

#include "fileinfo/text/text_buffer.h"
#include "host/qlncheck/json_text.h"
#include "host/qlncheck/text_output.h"
#include "probes/cpu_clock.h"
#include "probes/cpu_name.h"
#include "probes/cpuid.h"
#include "probes/cpuid_dump.h"
#include "probes/disk_space.h"
#include "probes/machine_model.h"

namespace {

// This is 67,108,864 bytes. The read loop tests the bound before it appends, so the buffer can
// pass it by up to one chunk; that excess is how an oversized file is recognised afterwards, while
// one of exactly this size is accepted.
const size_t kMaxDumpBytes = 64u << 20;

// The buffer size bounds the write: a figure of more than 63 characters would be cut, not overrun
// the array.
std::string FormatMb(double d) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%.2f", d);
    return sz;
}

// A text as GetCpuName hands it out: cut to its buffer on a whole character.
std::string AsHandedOut(const CString& text) {
    // The buffer has the size used for the live GetCpuName call, so texts from a dump get the same
    // length limit as those of this machine.
    char sz[kCpuNameBufferSize];
    CopyToBuffer(text, sz, sizeof sz);
    return sz;
}

// Shared by the dump and the live path, so both fill the identity fields alike. The brand index
// and the L2 descriptor are the low bytes of their registers, for example 0x00010805 gives 5; both
// are 0 when the identity reports no CPUID.
void SetIdentity(const CpuReadings& readings, ProbeFigures* p) {
    const CpuIdentity id = CpuIdentityOf(readings);
    p->vendor = id.szVendor;
    p->nFamily = id.wFamily;
    p->nModel = id.wModel;
    p->nStepping = id.wStepping;
    p->nType = id.wType;
    p->nBrandIndex = id.bCpuid ? static_cast<int>(readings.leaf1.dwEbx & 0xFF) : 0;
    p->nL2Descriptor = id.bCpuid ? static_cast<int>(readings.leaf2.dwEdx & 0xFF) : 0;
}

std::string Shown(const std::string& text, bool bUtf8) { return bUtf8 ? Cp932ToUtf8(text.c_str()) : text; }

// Conversion has to come before quoting: the second byte of a code page 932 character can be 0x5C,
// the backslash, which escaping byte by byte would take for a character of its own.
std::string Quoted(const std::string& cp932) { return JsonQuote(Cp932ToUtf8(cp932.c_str())); }

}  // namespace

bool ReadCpuidDumpFile(const std::string& path, CpuReadings* pReadings, std::string* pError) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        *pError = "cannot read " + path;
        return false;
    }
    std::vector<char> bytes;
    char chunk[65536];
    size_t n;
    // Read to a bound, so that an endless device ends too.
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() <= kMaxDumpBytes)
        bytes.insert(bytes.end(), chunk, chunk + n);
    // fread returns 0 both at the end of the file and on an error, and only ferror tells them
    // apart. It must be asked before fclose, after which the stream may no longer be used.
    const bool bError = std::ferror(f) != 0;
    std::fclose(f);
    if (bError) {
        *pError = "cannot read " + path;
        return false;
    }
    if (bytes.size() > kMaxDumpBytes) {
        *pError = path + ": larger than 64 MiB, no CPUID dump";
        return false;
    }
    // A parse result of 0 is the failure case here; any other result lets the caller use the
    // readings.
    if (ParseCpuidDump(bytes.data(), bytes.size(), pReadings) == 0) {
        *pError = path + ": no CPUID readings (lines \"CPUID 00000001: EAX-EBX-ECX-EDX\" or of `cpuid -r`)";
        return false;
    }
    return true;
}

// Only the processor and clock part depends on pDump. The machine model and the disk are always
// those of the machine running this code, so figures from a dump can describe two different
// machines.
ProbeFigures CollectProbes(const CpuReadings* pDump, const std::string& diskRoot) {
    ProbeFigures p;
    if (pDump != nullptr) {
        const CpuNameTexts texts = NameCpu(*pDump, SystemCpuNameRegistry());
        p.maker = AsHandedOut(texts.strMaker);
        p.name = AsHandedOut(texts.strName);
        p.detail = AsHandedOut(texts.strDetail);
        // This branch leaves bClock false and both MHz fields at 0; the text and JSON writers go
        // by the flag, not by the zeros.
        SetIdentity(*pDump, &p);
    } else {
        char szMaker[kCpuNameBufferSize], szName[kCpuNameBufferSize], szDetail[kCpuNameBufferSize];
        GetCpuName(szMaker, szName, szDetail);
        p.maker = szMaker;
        p.name = szName;
        p.detail = szDetail;
        // GetCpuName hands back only the three texts, so the family, model and other numbers need
        // readings of their own.
        SetIdentity(ReadCpuReadings(), &p);
        p.bClock = true;
        p.nRawMhz = GetCpuClockRaw();
        // Snapped from the stored raw figure rather than from a second measurement, so the two
        // reported clocks belong together.
        p.nMhz = SnapCpuClock(p.nRawMhz);
    }

    char szCode[kMachineModelBufferSize], szModelName[kMachineModelBufferSize], szCatalogue[kMachineModelBufferSize],
        szExtra[kMachineModelBufferSize];
    // The result is stored, not acted on; the texts are copied whatever it is, and readers such as
    // the page's model line check it themselves.
    p.nModelResult = GetMachineModel(szCode, szModelName, szCatalogue, szExtra);
    p.code = szCode;
    p.modelName = szModelName;
    p.catalogue = szCatalogue;
    p.extra = szExtra;

    p.diskRoot = diskRoot;
    // The empty test must come first, since back() on an empty string is undefined. "C:" becomes
    // "C:\", "C:\" stays as it is, and an empty root becomes a single backslash.
    if (p.diskRoot.empty() || p.diskRoot.back() != '\\') p.diskRoot += '\\';
    p.nDiskResult = GetDiskSpace(p.diskRoot.c_str(), &p.dTotalMb, &p.dFreeMb, &p.nClusterBytes);
    return p;
}

std::string ProbesText(const ProbeFigures& p, bool bUtf8) {
    std::string out;
    // Labels are padded to 18 columns, counting the indent and the colon: "maker" takes 8 and gets
    // 10 spaces. The longest labels here take 16; one of 15 or more letters would leave no gap
    // before its value.
    auto line = [&out](const char* pszLabel, const std::string& value) {
        std::string label = std::string("  ") + pszLabel + ":";
        if (label.size() < 18) label.resize(18, ' ');
        out += label + value + "\n";
    };
    char szHex[8];
    // The descriptor was masked to one byte, so this yields four characters, such as "0x07" for 7,
    // and fits with its terminator.
    std::snprintf(szHex, sizeof szHex, "0x%02X", p.nL2Descriptor);
    out += "processor\n";
    line("maker", Shown(p.maker, bUtf8));
    line("name", Shown(p.name, bUtf8));
    line("detail", Shown(p.detail, bUtf8));
    line("vendor", Shown(p.vendor, bUtf8));
    line("family", std::to_string(p.nFamily));
    line("model", std::to_string(p.nModel));
    line("stepping", std::to_string(p.nStepping));
    line("type", std::to_string(p.nType));
    line("brand index", std::to_string(p.nBrandIndex));
    line("L2 descriptor", szHex);
    out += "clock\n";
    // Without this test the zeros of an unmeasured clock would read as a result.
    if (p.bClock) {
        line("raw MHz", std::to_string(p.nRawMhz));
        line("MHz", std::to_string(p.nMhz));
    } else {
        line("MHz", "not measured for a CPUID dump");
    }
    out += "machine model\n";
    line("result", std::to_string(p.nModelResult));
    line("code", Shown(p.code, bUtf8));
    line("name", Shown(p.modelName, bUtf8));
    line("catalogue", Shown(p.catalogue, bUtf8));
    line("extra", Shown(p.extra, bUtf8));
    out += "disk " + p.diskRoot + "\n";
    line("result", std::to_string(p.nDiskResult));
    line("total MB", FormatMb(p.dTotalMb));
    line("free MB", FormatMb(p.dFreeMb));
    line("cluster bytes", std::to_string(p.nClusterBytes));
    return out;
}

// Each part but the last ends in a comma, so the disk object must stay last or the commas must
// move with it. The page embeds this whole document as the value of its "probes" key, so nothing
// may be written outside the outer braces.
std::string ProbesJson(const ProbeFigures& p) {
    std::string out = "{\n  " + JsonDocumentHead(kProbesSchema) + ",\n";
    out += "  \"cpu\": {\"maker\": " + Quoted(p.maker) + ", \"name\": " + Quoted(p.name) + ", \"detail\": " +
           Quoted(p.detail) + ", \"vendor\": " + Quoted(p.vendor) + ", \"family\": " + std::to_string(p.nFamily) +
           ", \"model\": " + std::to_string(p.nModel) + ", \"stepping\": " + std::to_string(p.nStepping) +
           ", \"type\": " + std::to_string(p.nType) + ", \"brand_index\": " + std::to_string(p.nBrandIndex) +
           ", \"l2_descriptor\": " + std::to_string(p.nL2Descriptor) + "},\n";
    // The key is written even without a measurement, so a reader can rely on finding "clock" and
    // has to allow for null.
    if (p.bClock) {
        out += "  \"clock\": {\"raw_mhz\": " + std::to_string(p.nRawMhz) + ", \"mhz\": " + std::to_string(p.nMhz) +
               "},\n";
    } else {
        out += "  \"clock\": null,\n";
    }
    out += "  \"model\": {\"result\": " + std::to_string(p.nModelResult) + ", \"code\": " + Quoted(p.code) +
           ", \"name\": " + Quoted(p.modelName) + ", \"catalogue\": " + Quoted(p.catalogue) +
           ", \"extra\": " + Quoted(p.extra) + "},\n";
    // The sizes go through JsonFixed rather than FormatMb, because snprintf takes its decimal
    // point from the current locale and JSON accepts only a full stop.
    out += "  \"disk\": {\"root\": " + Quoted(p.diskRoot) + ", \"result\": " + std::to_string(p.nDiskResult) +
           ", \"total_mb\": " + JsonFixed(p.dTotalMb, 2) + ", \"free_mb\": " + JsonFixed(p.dFreeMb, 2) +
           ", \"cluster_bytes\": " + std::to_string(p.nClusterBytes) + "}\n";
    out += "}\n";
    return out;
}
