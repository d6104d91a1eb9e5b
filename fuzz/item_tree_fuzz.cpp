// item_tree_fuzz.cpp - an item tree built from the input, driven into the report, the copy,
// the lookups, the sorts and Serialize, then cleared.
//
// The input is a program: each step takes an operation byte and, where it needs them, a
// name, a value and a number. The tree is capped, so that every input ends soon.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/archive.h"
#include "framework/collections.h"
#include "framework/file.h"
#include "fuzz/fuzz_support.h"
#include "items/info_item.h"
#include "items/item_copy.h"
#include "items/item_lookup.h"
#include "items/item_report.h"

namespace {

// Counts the root too. Cases 0 to 2 stop adding at this number, while the default case may go one
// past it and then ends the program.
const int kMaxItems = 400;
const int kMaxSteps = 600;

// The string goes through c_str(), so the text ends at its first NUL: the bytes 41 00 42 give "A".
// Once the input is used up the result is empty.
CString Text(FuzzedDataProvider& input, size_t nMax) {
    const std::string s = input.ConsumeRandomLengthString(nMax);
    return CString(s.c_str());
}

}  // namespace

// libFuzzer calls this once, before the first input, so the setting holds for every run of the
// process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    DropDebugOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t nSize) {
    FuzzedDataProvider input(pData, nSize);
    std::unique_ptr<CInfoItem> pRoot(new CInfoItem);
    pRoot->m_strName = Text(input, 40);
    // The way from the root down to the current item, in plain pointers; pRoot owns the root. Case
    // 4 never pops the last entry, so back() always has an item to give.
    std::vector<CInfoItem*> path{pRoot.get()};
    int nItems = 1;
    // Every step takes at least one byte, so short inputs end by running dry and long ones at the
    // step limit.
    for (int nStep = 0; nStep < kMaxSteps && input.remaining_bytes() > 0; ++nStep) {
        CInfoItem* pHere = path.back();
        // Drawn before the operation, whether or not that uses it; moving the draw would change
        // what every saved input means. The sorts take its lowest bit as a flag: -1 and 3 give 1,
        // 20 gives 0.
        const int nPosition = input.ConsumeIntegralInRange<int>(-1, 20);
        switch (input.ConsumeIntegralInRange<int>(0, 15)) {
            case 0:
            case 1:
            case 2:
                if (nItems < kMaxItems) {
                    CInfoItem* pChild = pHere->AddChild(Text(input, 80), Text(input, 300));
                    pChild->m_dwAttributes = input.ConsumeIntegral<DWORD>();
                    ++nItems;
                }
                break;
            case 3:
                // A position without a child gives null, and the step then leaves the path alone.
                if (CInfoItem* pChild = GetChildAt(pHere, nPosition)) path.push_back(pChild);
                break;
            case 4:
                if (path.size() > 1) path.pop_back();
                break;
            case 5:
                pHere->SortByName(nPosition & 1);
                break;
            case 6:
                pHere->SortByNameDescending(nPosition & 1);
                break;
            case 7:
                pHere->SortByOrder();
                pHere->ReverseChildren();
                break;
            case 8: {
                // One name serves all the lookups, so that each searches the same children for it.
                // The results are dropped: the calls only have to finish cleanly.
                const CString strName = Text(input, 40);
                FindKind4ChildByName(pHere, strName);
                FindKind8ChildByName(pHere, strName);
                FindKind16ChildByName(pHere, strName);
                GetKind4Value(pHere, strName);
                GetKind8Value(pHere, strName);
                GetKind16QuotedValue(pHere, strName);
                GetWmiQueryValueDword(pHere, strName);
                pHere->FindChild(strName);
                break;
            }
            case 9:
                FindKind4Child(pHere, nPosition);
                FindKind8Child(pHere, nPosition);
                FindKind16Child(pHere, nPosition);
                pHere->HasEqualChild(GetChildAt(pHere, nPosition));
                break;
            case 10:
                // Only the current item's subtree goes; the path above it stays valid.
                if (path.size() > 1) {
                    PruneChildren(pHere);
                    nItems = kMaxItems;  // counts are no longer exact: stop growing
                }
                break;
            case 11:
                pHere->LoadName(input.ConsumeIntegralInRange<UINT>(2000, 2700));
                pHere->LoadValue(input.ConsumeIntegralInRange<UINT>(2000, 2700));
                break;
            default:
                pHere->AddChild(Text(input, 8), Text(input, 8));
                ++nItems;
                // Setting the step counter ends the loop after this addition: with 400 counted,
                // the new item makes 401 and no further step runs. After a prune, which sets the
                // count to 400, the next default step does the same.
                if (nItems > kMaxItems) nStep = kMaxSteps;
                break;
        }
    }

    CStringArray lines;
    // When the loop ended because the input ran dry, this draw gives its minimum, -2, so such runs
    // always render with that number.
    RenderItemReport(pRoot.get(), lines, input.ConsumeIntegralInRange<int>(-2, 200), 0);
    std::unique_ptr<CInfoItem> pCopy(CopyInfoTree(pRoot.get()));
    FUZZ_CHECK(pCopy != nullptr);
    CMemFile file;
    {
        // The inner block destroys the archive before the file's length is checked, so whatever it
        // still writes on the way out is counted.
        CArchive ar(&file, CArchive::store);
        pRoot->Serialize(ar);
        pCopy->Serialize(ar);
    }
    FUZZ_CHECK(file.GetLength() > 0);
    return 0;
}
