/* sdk_host.c - a host written against the SDK alone (include/qlnram.h and the import library
 * libqlnram.dll.a): it serves a small SMBIOS table of its own, asks the module for the memory
 * tree, walks it in place and prints it, one item a line, as "depth|attributes|name|value"
 * (texts as the module's code page 932 bytes). */
#include <stdio.h>
#include <string.h>

#include "qlnram.h"

/* One system-memory array (handle 0x10) holding one 512 MB device (0x11), and the end. */
static const uint8_t kTable[] = {
    /* type 16, length 15, handle 0x0010: location 3, use 3 (system memory), 1 device */
    16, 15, 0x10, 0x00, 0x03, 0x03, 0x03, 0x00, 0x00, 0x10, 0x00, 0xFE, 0xFF, 0x01, 0x00, 0, 0,
    /* type 17, length 27, handle 0x0011: array 0x0010, widths 64, size 512 MB, form DIMM,
     * locator "DIMM0", bank "BANK0", type DDR, speed 400 */
    17, 27, 0x11, 0x00, 0x10, 0x00, 0xFE, 0xFF, 0x40, 0x00, 0x40, 0x00, 0x00, 0x02, 0x09, 0x00, 0x01, 0x02,
    0x12, 0x80, 0x00, 0x90, 0x01, 0x00, 0x00, 0x00, 0x00,
    'D', 'I', 'M', 'M', '0', 0, 'B', 'A', 'N', 'K', '0', 0, 0,
    /* end of table */
    127, 4, 0xFF, 0xFE, 0, 0,
};

static const uint8_t* kStructures[3];

static void IndexTable(void) {
    size_t at = 0;
    int n = 0;
    while (n < 3) {
        kStructures[n++] = kTable + at;
        at += kTable[at + 1];
        while (kTable[at] != 0 || kTable[at + 1] != 0) ++at;
        at += 2;
    }
}

static const uint8_t* __cdecl GetStructure(int nType, int nInstance) {
    int i;
    for (i = 0; i < 3; ++i)
        if (kStructures[i][0] == nType && nInstance-- == 0) return kStructures[i];
    return NULL;
}

static const uint8_t* __cdecl GetStructureByHandle(int nHandle) {
    int i;
    for (i = 0; i < 3; ++i)
        if ((kStructures[i][2] | (kStructures[i][3] << 8)) == nHandle) return kStructures[i];
    return NULL;
}

static int __cdecl GetVersion(uint8_t* pMajor, uint8_t* pMinor) {
    *pMajor = 2;
    *pMinor = 3;
    return 1;
}

static int __cdecl Entry4(const char* a, const char* b, int c) { return 0; }
static int __cdecl Entry5(int a, int b, int c, int d, int e) { return 0; }

static void PrintItem(const QlnInfoItem* pItem, int nDepth) {
    const QlnItemNode* pNode;
    printf("%d|%08X|%s|%s\n", nDepth, (unsigned)pItem->dwAttributes, pItem->pszName, pItem->pszValue);
    for (pNode = pItem->children.pHead; pNode != NULL; pNode = pNode->pNext) PrintItem(pNode->pItem, nDepth + 1);
}

static int CountItems(const QlnInfoItem* pItem) {
    const QlnItemNode* pNode;
    int n = 1;
    int nChildren = 0;
    for (pNode = pItem->children.pHead; pNode != NULL; pNode = pNode->pNext, ++nChildren)
        n += CountItems(pNode->pItem);
    return nChildren == pItem->children.nCount ? n : -1000000;
}

int main(void) {
    const QlnInfoItem* pRoot;
    int nItems;
    IndexTable();
    if (!SetCTEntryPoint(GetStructure, GetStructureByHandle, GetVersion, Entry4, Entry5, Entry5)) return 1;
    StartDLL();
    printf("version %s\n", GetExtDLLVersion());
    pRoot = GetMemoryInfo();
    if (pRoot == NULL) {
        fprintf(stderr, "sdk_host: GetMemoryInfo returned no tree\n");
        return 1;
    }
    PrintItem(pRoot, 0);
    nItems = CountItems(pRoot);
    printf("items %d\n", nItems);
    StopDLL();
    return nItems > 0 ? 0 : 1;
}
