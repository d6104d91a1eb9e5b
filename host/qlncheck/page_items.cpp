// page_items.cpp - reading the memory tree (and the table behind it) for the page.
#include "host/qlncheck/page_items.h"

#include <cstdio>
#include <map>

#include "host/qlncheck/page_texts.h"
#include "host/smbios/smbios_table.h"
#include "items/info_item.h"
#include "memory/smbios_memory_layout.h"
#include "memory/smbios_record.h"
#include "memory/smbios_walk.h"

namespace {

// DescribedControllers compares with >, so a record of exactly 14 bytes is not counted and one of
// 15 is.
const int kShortestController = 14;

// The slot items of the device reader: bank, speed, size, then for a device with memory form
// factor, the two widths, memory type and so on.
enum { kSlotBank, kSlotSpeed, kSlotSize, kSlotForm, kSlotType = 6 };
// The controller items of the module reader: three figures, then the slot items, whose
// children are socket, speed, the type item with one child per type bit, installed size.
enum { kControllerFirstSlot = 3 };
// These are positions among a slot's children, so they must follow the order in which the module
// reader adds them. kModuleSize is the last one needed, and ModuleSocket tests against it before
// it indexes.
enum { kModuleSocket, kModuleSpeed, kModuleType, kModuleSize };
const char kNotInstalled[] = "Not installed";

// A missing child gives an empty text, so a slot with few children needs no checks in the callers.
std::string ValueAt(const PageItem& item, size_t i) { return i < item.children.size() ? item.children[i].value : ""; }

// The space is added only between two non-empty texts: "DDR2" and "DIMM" give "DDR2 DIMM", while
// "" and "DIMM" give "DIMM".
std::string Joined(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + " " + b;
}

PageSocket DeviceSocket(const PageItem& slot) {
    PageSocket socket;
    socket.name = slot.name;
    socket.locator = ValueAt(slot, kSlotBank);
    socket.speed = ValueAt(slot, kSlotSpeed);
    socket.size = ValueAt(slot, kSlotSize);
    // Only a device with memory gets more than the first three children.
    socket.bInstalled = slot.children.size() > kSlotSize + 1;
    // The test above needs at least four children, as kSlotSize + 1 is 3. The kind joins type and
    // form factor, so equal types in different forms get separate colours and legend entries; for
    // an empty slot both stay empty.
    if (socket.bInstalled) {
        socket.type = ValueAt(slot, kSlotType);
        socket.kind = Joined(socket.type, ValueAt(slot, kSlotForm));
    }
    return socket;
}

PageSocket ModuleSocket(const PageItem& slot) {
    PageSocket socket;
    socket.name = slot.name;
    if (slot.children.size() <= kModuleSize) {  // no module record: the slot's value says so
        socket.size = slot.value;
        return socket;
    }
    socket.locator = ValueAt(slot, kModuleSocket);
    socket.speed = ValueAt(slot, kModuleSpeed);
    // The type item carries its types as child names, one for each set bit, and these are joined
    // with spaces in their order.
    for (const PageItem& bit : slot.children[kModuleType].children) socket.type = Joined(socket.type, bit.name);
    socket.size = ValueAt(slot, kModuleSize);
    // Only the beginning is compared, so further text after it does not matter. sizeof counts the
    // terminating null, hence the - 1: 13 characters are compared.
    socket.bInstalled = socket.size.compare(0, sizeof kNotInstalled - 1, kNotInstalled) != 0;
    socket.kind = socket.type;
    return socket;
}

// The word at offset 2 of an SMBIOS structure is its handle. It is written as four hex digits, so
// a handle of 0x1F appears as 0x001F.
std::string ArrayLabel(size_t nNumber, const BYTE* pArray) {
    const SmbiosRecord array(pArray);
    char szHandle[16];
    std::snprintf(szHandle, sizeof szHandle, "0x%04X", static_cast<unsigned>(array.Word(2)));
    return std::string(page_text::kArray) + " " + std::to_string(nNumber) + "（" + page_text::kHandle + " " +
           szHandle + "）";
}

// The system-memory devices as the device reader takes them, each with its array.
std::vector<std::pair<const BYTE*, const BYTE*>> SystemMemoryDevices(const SmbiosTable& table) {
    std::vector<std::pair<const BYTE*, const BYTE*>> devices;
    // Instances are asked for by number until the first null; kMaxSmbiosInstances bounds the loop.
    for (int i = 0; i < kMaxSmbiosInstances; ++i) {
        const BYTE* pDevice = table.FindByType(smbios::kTypeMemoryDevice, i);
        if (pDevice == nullptr) break;
        // A device names its array by handle. Devices whose array is not in the table, or serves
        // another use than system memory, are skipped. The array comes first in the pair, as
        // BoardsByArray groups by it.
        const BYTE* pArray = table.FindByHandle(SmbiosRecord(pDevice).Word(smbios::device::kArrayHandle));
        if (pArray != nullptr && SmbiosRecord(pArray).Byte(smbios::array::kUse) == smbios::array::kUseSystemMemory)
            devices.emplace_back(pArray, pDevice);
    }
    return devices;
}

// Boards by array, in table order, with a board for each system-memory array without devices.
std::vector<PageBoard> BoardsByArray(const std::vector<const PageItem*>& slots,
                                     const std::vector<std::pair<const BYTE*, const BYTE*>>& devices,
                                     const SmbiosTable& table) {
    std::map<const BYTE*, std::vector<PageSocket>> byArray;  // table order is address order
    // Slot i is taken to be device i, so slots and devices must have the same length and order.
    // SlotMapBoards checks the lengths before calling.
    for (size_t i = 0; i < slots.size(); ++i) byArray[devices[i].first].push_back(DeviceSocket(*slots[i]));
    for (int i = 0; i < kMaxSmbiosInstances; ++i) {
        const BYTE* pArray = table.FindByType(smbios::kTypeMemoryArray, i);
        if (pArray == nullptr) break;
        // The bare operator[] creates an entry without sockets if the array has none yet and
        // leaves an existing one as it is.
        if (SmbiosRecord(pArray).Byte(smbios::array::kUse) == smbios::array::kUseSystemMemory) byArray[pArray];
    }
    std::vector<PageBoard> boards;
    for (auto& entry : byArray) {
        PageBoard board;
        // Boards are numbered from 1: the size is read before this board is added.
        board.label = ArrayLabel(boards.size() + 1, entry.first);
        board.sockets = std::move(entry.second);
        boards.push_back(std::move(board));
    }
    return boards;
}

// The controller records the module reader describes (longer than 14 bytes), as it takes them.
size_t DescribedControllers(const SmbiosTable& table) {
    size_t nCount = 0;
    for (int i = 0; i < kMaxSmbiosInstances; ++i) {
        const BYTE* pController = table.FindByType(smbios::kTypeMemoryController, i);
        if (pController == nullptr) break;
        if (SmbiosRecord(pController).Length() > kShortestController) ++nCount;
    }
    return nCount;
}

}  // namespace

// The subtree is copied depth first, each text passing through pfnToUtf8. GetNext moves pos on,
// which is why the loop has no step of its own.
PageItem PageItemOf(const CInfoItem* pItem, TextToUtf8 pfnToUtf8) {
    PageItem item;
    item.name = pfnToUtf8(pItem->m_strName);
    item.value = pfnToUtf8(pItem->m_strValue);
    item.dwAttributes = pItem->m_dwAttributes;
    item.children.reserve(static_cast<size_t>(pItem->m_children.GetCount()));
    for (POSITION pos = pItem->m_children.GetHeadPosition(); pos != nullptr;)
        item.children.push_back(PageItemOf(pItem->m_children.GetNext(pos), pfnToUtf8));
    return item;
}

// With fewer than two children the root has no physical item. Otherwise the slots are matched to
// the table by count: devices first, then controllers, then the single board at the end.
std::vector<PageBoard> SlotMapBoards(const PageItem& root, const SmbiosTable& table) {
    if (root.children.size() < 2) return {};
    const PageItem& physical = root.children.front();
    std::vector<const PageItem*> slots;  // after the total item
    for (size_t i = 1; i < physical.children.size(); ++i) slots.push_back(&physical.children[i]);

    // The controller reader runs only where the device reader found no system-memory device.
    const auto devices = SystemMemoryDevices(table);
    // Equal counts are the sign that tree and table describe the same slots. With 4 slots but 3
    // devices the pairing by position would be wrong, so that case goes on to the single board.
    if (!devices.empty() && devices.size() == slots.size()) return BoardsByArray(slots, devices, table);
    if (devices.empty() && !slots.empty() && DescribedControllers(table) == slots.size()) {
        std::vector<PageBoard> boards;
        for (const PageItem* pController : slots) {
            PageBoard board;
            board.label = pController->name;
            // The controller's own three figures come before its slots and are skipped. A
            // controller with no more children than that gives a board without sockets.
            for (size_t i = kControllerFirstSlot; i < pController->children.size(); ++i)
                board.sockets.push_back(ModuleSocket(pController->children[i]));
            boards.push_back(std::move(board));
        }
        return boards;
    }

    // Nothing in the table fits the tree, so the slots stay together without grouping and are read
    // in the layout of the device reader.
    PageBoard board;
    board.label = physical.name;
    for (const PageItem* pSlot : slots) board.sockets.push_back(DeviceSocket(*pSlot));
    return {board};
}

std::vector<PageFigure> MemoryFigures(const PageItem& root) {
    std::vector<PageFigure> figures;
    auto add = [&figures](const char* pszRole, const std::string& label, const std::string& text) {
        PageFigure figure;
        figure.role = pszRole;
        figure.label = label;
        figure.text = text;
        figure.bKnown = ParseMegabytes(text, &figure.dMegabytes);
        figures.push_back(figure);
    };
    // The total is held in the name of the physical item's first child, not in its value. With
    // fewer than two children the only one is the logical item, and there is no installed figure.
    if (root.children.size() >= 2 && !root.children.front().children.empty())
        add("installed", root.children.front().name, root.children.front().children.front().name);
    if (!root.children.empty()) {
        // The logical item is the last child whether or not a physical one precedes it.
        const PageItem& logical = root.children.back();
        const char* const apszRoles[] = {"usable", "available"};
        for (size_t i = 0; i < 2 && i < logical.children.size(); ++i)
            add(apszRoles[i], logical.children[i].name, logical.children[i].value);
    }
    return figures;
}

// "512.00 MB" loses its unit, and the digits of "512.00" give 512. Another unit, a sign or a bare
// " MB" gives false, and *pdMegabytes is then left unchanged.
bool ParseMegabytes(const std::string& text, double* pdMegabytes) {
    const std::string unit = " MB";
    if (text.size() <= unit.size() || text.compare(text.size() - unit.size(), unit.size(), unit) != 0) return false;
    const std::string number = text.substr(0, text.size() - unit.size());
    double dWhole = 0;
    double dFraction = 0;
    double dScale = 1;
    bool bPoint = false;
    bool bDigits = false;
    for (char ch : number) {
        // The point counts once and only after a digit, so ".5" and "1.2.3" fall through to the
        // refusal below.
        if (ch == '.' && !bPoint && bDigits) {
            bPoint = true;
        } else if (ch >= '0' && ch <= '9') {
            bDigits = true;
            if (bPoint) {
                // Each digit after the point weighs a tenth of the one before: for "12.34" the
                // fraction grows by 3 * 0.1 and then by 4 * 0.01.
                dScale /= 10;
                dFraction += (ch - '0') * dScale;
            } else {
                dWhole = dWhole * 10 + (ch - '0');
            }
        } else {
            return false;
        }
    }
    // A number ending in its point, such as "5.", passes the loop and is refused here.
    if (!bDigits || number.back() == '.') return false;
    *pdMegabytes = dWhole + dFraction;
    return true;
}
