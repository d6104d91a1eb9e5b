/* qlnram.h - the host SDK of QLNRAM.DLL: what a host compiles against to load the module,
 * hand it the six host services, ask it for the memory tree and read that tree in place.
 * It stands alone: it needs nothing but the compiler's <stdint.h>, in C or C++.
 *
 * What a host may do:
 *  - call the five exports (cdecl, undecorated names, ordinals 1 to 5), on one thread, in the
 *    order SetCTEntryPoint, StartDLL, GetMemoryInfo (once or more), StopDLL; link with the
 *    import library libqlnram.dll.a, or load QLNRAM.DLL and look the exports up by name;
 *  - read the tree GetMemoryInfo returns, in place, through the layouts below: an item's name,
 *    its value (NUL-terminated texts in code page 932), its attribute word and its children in
 *    order, by following the list nodes from the head;
 *  - keep the tree until its next GetMemoryInfo or its StopDLL, which free it.
 * What a host must not do: write into the tree, free any part of it, or call the exports from
 * more than one thread. The SMBIOS structures the services return stay the host's own.
 */
#ifndef QLNRAM_H
#define QLNRAM_H

#include <stdint.h>

#if !defined(_WIN32) && !defined(__cdecl)
#define __cdecl
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The host services ("CT entry points"), all cdecl. A structure pointer points at the
 * structure's header (type, length, handle), its string set directly after the formatted area. */
typedef const uint8_t*(__cdecl* PFN_GETSMBIOSSTRUCTURE)(int nType, int nInstance);
typedef const uint8_t*(__cdecl* PFN_GETSMBIOSSTRUCTUREBYHANDLE)(int nHandle);
typedef int(__cdecl* PFN_GETSMBIOSVERSION)(uint8_t* pMajor, uint8_t* pMinor);
typedef int(__cdecl* PFN_CTENTRYPOINT4)(const char* pszText1, const char* pszText2, int nValue);
typedef int(__cdecl* PFN_CTENTRYPOINT5)(int, int, int, int, int);
typedef int(__cdecl* PFN_CTENTRYPOINT6)(int, int, int, int, int);

/* The tree as a host reads it in place (32-bit layout). */
struct QlnInfoItem;

/* One node of an item's child list. */
typedef struct QlnItemNode {
    const struct QlnItemNode* pNext; /* null after the last child */
    const struct QlnItemNode* pPrev;
    const struct QlnInfoItem* pItem;
} QlnItemNode;

/* An item's child list; read pHead and nCount only. */
typedef struct QlnItemList {
    const void* pObjectTable;
    const QlnItemNode* pHead;
    const QlnItemNode* pTail;
    const void* pReserved1;
    const void* pReserved2;
    int32_t nCount;
    int32_t nBlockSize;
} QlnItemList;

/* One information item. Bits 8-15 of the attribute word hold a kind code, bits 24-31 an
 * order key, bits 16-18 a severity (below); the other bits are flags (0x20: a detail item, or
 * a file that cannot be opened). */
typedef struct QlnInfoItem {
    const void* pObjectTable; /* the item's table of virtual operations */
    const char* pszName;      /* the name text; never null */
    const char* pszValue;     /* the value text; never null */
    uint32_t dwAttributes;
    QlnItemList children;
} QlnInfoItem;

/* The severity field of the attribute word. A memory check-up finding holds its severity
 * here, the check-up item the highest of its findings; every other item holds 0. */
#define QLNRAM_SEVERITY_MASK 0x00070000u
#define QLNRAM_SEVERITY_SHIFT 16
#define QLNRAM_SEVERITY_INFO 1     /* a fact worth knowing */
#define QLNRAM_SEVERITY_ADVISORY 2 /* something that could be better */
#define QLNRAM_SEVERITY_WARNING 3  /* something is probably wrong */
#define QLNRAM_SEVERITY_CRITICAL 4 /* errors are logged */
#define QLNRAM_SEVERITY_OF(dwAttributes) (((dwAttributes) & QLNRAM_SEVERITY_MASK) >> QLNRAM_SEVERITY_SHIFT)

/* A module-internal build names its own item class here; a host leaves it alone. */
#ifndef QLNRAM_ITEM
#define QLNRAM_ITEM QlnInfoItem
#endif

/* The exports, by undecorated name, ordinals 1 to 5. */
const char* __cdecl GetExtDLLVersion(void);
QLNRAM_ITEM* __cdecl GetMemoryInfo(void);
int __cdecl SetCTEntryPoint(PFN_GETSMBIOSSTRUCTURE pfnGetStructure, PFN_GETSMBIOSSTRUCTUREBYHANDLE pfnGetByHandle,
                            PFN_GETSMBIOSVERSION pfnGetVersion, PFN_CTENTRYPOINT4 pfnEntry4,
                            PFN_CTENTRYPOINT5 pfnEntry5, PFN_CTENTRYPOINT6 pfnEntry6);
void __cdecl StartDLL(void);
void __cdecl StopDLL(void);

/* Types of the exports, for GetProcAddress. */
typedef const char*(__cdecl* PFN_GETEXTDLLVERSION)(void);
typedef QLNRAM_ITEM*(__cdecl* PFN_GETMEMORYINFO)(void);
typedef int(__cdecl* PFN_SETCTENTRYPOINT)(PFN_GETSMBIOSSTRUCTURE, PFN_GETSMBIOSSTRUCTUREBYHANDLE, PFN_GETSMBIOSVERSION,
                                         PFN_CTENTRYPOINT4, PFN_CTENTRYPOINT5, PFN_CTENTRYPOINT6);
typedef void(__cdecl* PFN_STARTDLL)(void);
typedef void(__cdecl* PFN_STOPDLL)(void);

#ifdef __cplusplus
}
#endif

#endif /* QLNRAM_H */
