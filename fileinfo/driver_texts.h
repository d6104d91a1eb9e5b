// driver_texts.h - the numbers of the display texts the driver items are named with.
//
// QLNRAM.DLL's own string table holds none of them (they load as missing there); the module
// that uses the driver routines supplies them in its own table, as the stand-in host does
// (host/qlncheck/qlncheck.rc includes this header for the numbers).
#pragma once

#define IDS_DRIVER_VERSION_TEXT    2034
#define IDS_DRIVER_SIZE            2059
#define IDS_DRIVER_COMMENTS        2246
#define IDS_DRIVER_NOT_FOUND       2417
#define IDS_DRIVER_DATE            2418
#define IDS_DRIVER_FILE_VERSION    2419
#define IDS_DRIVER_LANGUAGE        2420
#define IDS_DRIVER_COMPANY         2421
#define IDS_DRIVER_PRODUCT         2422
#define IDS_DRIVER_DESCRIPTION     2423
#define IDS_DRIVER_NO_ENTRIES      2678
