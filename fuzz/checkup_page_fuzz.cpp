// checkup_page_fuzz.cpp - a whole SMBIOS table through the memory request to the check-up
// page: the tree read for the page, its slot map and memory bar, and the page drawn.
//
// Byte 0 chooses as for smbios_memory: bits 0-3 hide types 16, 17, 5 and 6, bits 4-6 the
// version a raw table is served as; bit 7 draws the map with a limit of 3 sockets. The rest
// is a dump file or a raw table of up to 4 KiB. The table's texts reach the page as they are (no code page
// conversion), so any bytes can. The page must hold exactly as many '<' and '>' as the same
// page with every text empty (no text became markup), end its data's script element once,
// and be well-formed UTF-8. The page with every text empty is the check's reference: it is
// laid out once for each shape of content and leaves no coverage.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_table.h"
#include "fuzz/uncounted_coverage.h"
#include "host/qlncheck/json_text.h"
#include "host/qlncheck/page_html.h"
#include "host/qlncheck/page_items.h"
#include "host/qlncheck/page_slot_map.h"
#include "host/smbios/smbios_services.h"
#include "host/smbios/smbios_table.h"
#include "include/qlnram.h"

namespace {

const size_t kLargestTable = 4096;

std::string Same(const char* pszText) { return pszText; }

// The page's '<' and '>', counted in one pass.
struct Brackets {
    size_t nOpen = 0;
    size_t nClose = 0;
};

FUZZ_OWN_SCAN Brackets CountBrackets(const std::string& page) {
    Brackets brackets;
    const char* p = page.data();
    const char* const pEnd = p + page.size();
    // Counted a block at a time in bytes, which the compiler keeps in vector registers.
    while (p < pEnd) {
        const size_t nBlock = static_cast<size_t>(pEnd - p) < 255 ? static_cast<size_t>(pEnd - p) : 255;
        unsigned char nOpen = 0;
        unsigned char nClose = 0;
        for (size_t i = 0; i < nBlock; ++i) {
            nOpen += p[i] == '<';
            nClose += p[i] == '>';
        }
        brackets.nOpen += nOpen;
        brackets.nClose += nClose;
        p += nBlock;
    }
    return brackets;
}

FUZZ_UNTRACED size_t CountScriptEnds(const std::string& page) {
    static const char kEnd[] = "</script";
    size_t n = 0;
    const char* p = page.data();
    const char* const pEnd = p + page.size();
    while ((p = static_cast<const char*>(memmem(p, static_cast<size_t>(pEnd - p), kEnd, sizeof kEnd - 1))) != nullptr) {
        ++n;
        ++p;
    }
    return n;
}

// The same item with every text empty, built without copying the texts.
PageItem Blank(const PageItem& item) {
    PageItem blank;
    blank.dwAttributes = item.dwAttributes;
    blank.children.reserve(item.children.size());
    for (const PageItem& child : item.children) blank.children.push_back(Blank(child));
    return blank;
}

// The same content with every text empty and the data an empty object. Kinds of module
// become plain names, one for each (the legend has an entry per kind).
PageContent Blanked(const PageContent& content) {
    PageContent blank;
    blank.header.resize(content.header.size());
    std::map<std::string, std::string> kinds;
    for (const PageBoard& board : content.boards) {
        PageBoard blankBoard;
        for (const PageSocket& socket : board.sockets) {
            const std::string kind = kinds.emplace(socket.kind, "k" + std::to_string(kinds.size())).first->second;
            blankBoard.sockets.push_back(PageSocket{"", "", "", "", "", kind, socket.bInstalled});
        }
        blank.boards.push_back(std::move(blankBoard));
    }
    for (const PageFigure& figure : content.figures) {
        PageFigure blankFigure;
        blankFigure.bKnown = figure.bKnown;
        blankFigure.dMegabytes = figure.dMegabytes;
        blank.figures.push_back(blankFigure);
    }
    blank.bFindings = content.bFindings;
    for (const PageFinding& finding : content.findings) {
        PageFinding blankFinding;
        blankFinding.evidence.resize(finding.evidence.size());
        blank.findings.push_back(std::move(blankFinding));
    }
    blank.tree = Blank(content.tree);
    blank.dataJson = "{}";
    return blank;
}

// Two independent 64-bit hashes of what the page with every text empty depends on: what
// Blanked keeps, in its order. A cached count is taken only when both match.
class Shape {
public:
    FUZZ_UNTRACED void Add(std::uint64_t nValue) {
        for (int i = 0; i < 64; i += 8) m_nFnv = (m_nFnv ^ ((nValue >> i) & 0xFF)) * 1099511628211u;
        m_nMix = (m_nMix + nValue + 1) * 0x9E3779B97F4A7C15u;
        m_nMix ^= m_nMix >> 29;
    }
    std::uint64_t First() const { return m_nFnv; }
    std::uint64_t Second() const { return m_nMix; }

private:
    std::uint64_t m_nFnv = 14695981039346656037u;
    std::uint64_t m_nMix = 0;
};

FUZZ_UNTRACED void AddItemShape(const PageItem& item, Shape* pShape) {
    pShape->Add(item.dwAttributes);
    pShape->Add(item.children.size());
    for (const PageItem& child : item.children) AddItemShape(child, pShape);
}

FUZZ_UNTRACED Shape ShapeOf(const PageContent& content, size_t nLimit) {
    Shape shape;
    shape.Add(nLimit);
    shape.Add(content.header.size());
    shape.Add(content.boards.size());
    std::vector<const std::string*> kinds;  // in order of first appearance, as Blanked numbers them
    for (const PageBoard& board : content.boards) {
        shape.Add(board.sockets.size());
        for (const PageSocket& socket : board.sockets) {
            size_t nKind = 0;
            while (nKind < kinds.size() && *kinds[nKind] != socket.kind) ++nKind;
            if (nKind == kinds.size()) kinds.push_back(&socket.kind);
            shape.Add(nKind);
            shape.Add(socket.bInstalled);
        }
    }
    shape.Add(content.figures.size());
    for (const PageFigure& figure : content.figures) {
        std::uint64_t nBits;
        std::memcpy(&nBits, &figure.dMegabytes, sizeof nBits);
        shape.Add(figure.bKnown);
        shape.Add(nBits);
    }
    shape.Add(content.bFindings);
    shape.Add(content.findings.size());
    for (const PageFinding& finding : content.findings) shape.Add(finding.evidence.size());
    AddItemShape(content.tree, &shape);
    return shape;
}

// The '<' and '>' of the page with every text empty, laid out once for each shape of
// content: most inputs the fuzzer tries change texts and numbers, not the shape, and then
// cost one layout instead of two. The reference layout is the check's, not a path under
// test: it leaves no coverage, so that an input reaches the same coverage whether its
// reference was cached or not. The cache is a fixed table (nothing is allocated and kept,
// which would send every new shape through a leak check); a slot holds the latest shape.
FUZZ_UNTRACED Brackets BlankPageBrackets(const PageContent& content, size_t nLimit) {
    struct Entry {
        bool bUsed;
        std::uint64_t nFirst;
        std::uint64_t nSecond;
        Brackets brackets;
    };
    static Entry s_cache[1 << 16];
    const Shape shape = ShapeOf(content, nLimit);
    Entry& entry = s_cache[shape.First() % (sizeof s_cache / sizeof s_cache[0])];
    if (entry.bUsed && entry.nFirst == shape.First() && entry.nSecond == shape.Second()) return entry.brackets;
    Brackets brackets;
    {
        const UncountedCoverage uncounted;
        brackets = CountBrackets(RenderPage(Blanked(content), nLimit));
    }
    entry = Entry{true, shape.First(), shape.Second(), brackets};
    return brackets;
}

// Well-formed UTF-8, checked here rather than with the page's own reading of it: no overlong
// form, no surrogate, nothing past U+10FFFF, no cut sequence.
FUZZ_OWN_SCAN bool IsUtf8(const std::string& text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const pEnd = p + text.size();
    while (p < pEnd) {
        // Eight ASCII bytes at a time: the page is mostly markup.
        std::uint64_t eight;
        while (pEnd - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080u) == 0)) p += 8;
        if (p == pEnd) break;
        const unsigned lead = *p++;
        if (lead < 0x80) continue;
        int nMore;
        unsigned codePoint;
        if (lead >= 0xC0 && lead < 0xE0) {
            nMore = 1, codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            nMore = 2, codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF8) {
            nMore = 3, codePoint = lead & 0x07;
        } else {
            return false;
        }
        if (pEnd - p < nMore) return false;
        for (int i = 0; i < nMore; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) return false;
            codePoint = codePoint << 6 | (*p & 0x3F);
        }
        static const unsigned kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[nMore] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint < 0xE000))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    DropDebugOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t nSize) {
    // A larger table draws only more sockets and items of the same kinds, at a cost that
    // would make the run a fraction as fast; the map's limit is reached through bit 7.
    if (nSize < 1 || nSize > kLargestTable + 1) return 0;
    const std::uint8_t nChoice = pData[0];
    SmbiosTable table;
    if (!LoadFuzzTable(pData, nSize, &table)) return 0;

    ServeSmbiosTable(&table);
    InstallSmbiosServices(&SetCTEntryPoint);
    StartDLL();
    const CInfoItem* pRoot = GetMemoryInfo();
    FUZZ_CHECK(pRoot != nullptr);
    PageContent content;
    content.tree = PageItemOf(pRoot, &Same);
    StopDLL();
    content.boards = SlotMapBoards(content.tree, table);
    ServeSmbiosTable(nullptr);
    content.figures = MemoryFigures(content.tree);
    // The table's first text stands for every other field, and in the data.
    const std::string text = content.tree.children.size() > 1 && content.tree.children[0].children.size() > 1 &&
                                     !content.tree.children[0].children[1].children.empty()
                                 ? content.tree.children[0].children[1].children[0].value
                                 : std::string();
    content.title = text;
    content.header = {{text, text}};
    content.bFindings = true;
    content.findings = {PageFinding{text, text, text, {PageEvidence{text, text}}}};
    content.dataJson = "{\"text\": " + JsonQuote(text) + "}";

    const size_t nLimit = (nChoice & 0x80) != 0 ? 3 : kMaxMapSockets;
    const std::string page = RenderPage(content, nLimit);
    const Brackets brackets = CountBrackets(page);
    const Brackets blankBrackets = BlankPageBrackets(content, nLimit);
    FUZZ_CHECK(brackets.nOpen == blankBrackets.nOpen);
    FUZZ_CHECK(brackets.nClose == blankBrackets.nClose);
    FUZZ_CHECK(CountScriptEnds(page) == 1);
    FUZZ_CHECK(IsUtf8(page));
    return 0;
}
