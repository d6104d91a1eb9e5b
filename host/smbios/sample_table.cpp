// sample_table.cpp - the built-in SMBIOS table, made with SmbiosBuilder.
#include "host/smbios/sample_table.h"

#include "host/smbios/smbios_builder.h"

namespace {

enum : std::uint16_t {
    kControllerHandle = 0x0500,
    kFirstModuleHandle = 0x0600,
    kArrayHandle = 0x1000,
    kFirstDeviceHandle = 0x1100,
    kNoErrorInformation = 0xFFFE,
};

struct SampleSocket {
    const char* pszBank;
    const char* pszDevice;
    std::uint16_t nSizeMb;      // 0: empty socket
    std::uint8_t nSizeLog2;     // the same size as a module record's exponent
    std::uint8_t nMemoryType;   // SMBIOS type 17 code
    std::uint16_t nSpeedMhz;
    std::uint8_t nSpeedNs;      // the module record's current speed
    const char* pszManufacturer;
    const char* pszSerial;
    const char* pszAssetTag;
    const char* pszPartNumber;
};

// One SDRAM and one DDR module (code 12h, past the module's name list), then an empty socket.
const SampleSocket kSockets[] = {
    {"BANK 0", "DIMM 0", 512, 9, 0x0F, 133, 7, "Orvanta Memory", "0A1B2C3D", "QLN-0001", "OM512S133"},
    {"BANK 1", "DIMM 1", 256, 8, 0x12, 200, 5, "Orvanta Memory", "0E4F5061", "QLN-0002", "OM256D200"},
    {"BANK 2", "DIMM 2", 0, 0, 0x02, 0, 0, "", "", "", ""},
};
const std::uint8_t kSocketCount = sizeof kSockets / sizeof kSockets[0];

SmbiosStructure ArrayRecord() {
    SmbiosStructure array(16, 0x0F, kArrayHandle);
    array.Byte(0x04, 0x03)          // location: system board
        .Byte(0x05, 0x03)           // use: system memory
        .Byte(0x06, 0x03)           // error correction: none
        .Dword(0x07, 3u * 512 * 1024)
        .Word(0x0B, kNoErrorInformation)
        .Word(0x0D, kSocketCount);
    return array;
}

SmbiosStructure DeviceRecord(const SampleSocket& socket, std::uint16_t nHandle) {
    const bool bInstalled = socket.nSizeMb != 0;
    SmbiosStructure device(17, 0x1B, nHandle);
    device.Word(0x04, kArrayHandle)
        .Word(0x06, kNoErrorInformation)
        .Word(0x08, bInstalled ? 64 : 0xFFFF)
        .Word(0x0A, bInstalled ? 64 : 0xFFFF)
        .Word(0x0C, socket.nSizeMb)
        .Byte(0x0E, 0x09)  // DIMM
        .String(0x10, socket.pszDevice)
        .String(0x11, socket.pszBank)
        .Byte(0x12, socket.nMemoryType)
        .Word(0x13, bInstalled ? 0x0080 : 0x0004)  // synchronous; unknown
        .Word(0x15, socket.nSpeedMhz);
    if (bInstalled) {
        device.String(0x17, socket.pszManufacturer)
            .String(0x18, socket.pszSerial)
            .String(0x19, socket.pszAssetTag)
            .String(0x1A, socket.pszPartNumber);
    }
    return device;
}

SmbiosStructure ControllerRecord() {
    const std::uint8_t nLength = static_cast<std::uint8_t>(0x0F + 2 * kSocketCount + 1);
    SmbiosStructure controller(5, nLength, kControllerHandle);
    controller.Byte(0x04, 0x03)     // error detecting method: none
        .Byte(0x05, 0x04)           // error correcting capability: none
        .Byte(0x06, 0x03)           // supported interleave: one-way
        .Byte(0x07, 0x03)           // current interleave: one-way
        .Byte(0x08, 0x09)           // maximum module size: 2^9 MB
        .Word(0x09, 0x0006)         // supported speeds: 70 ns, 60 ns
        .Word(0x0B, 0x0500)         // supported types: DIMM, SDRAM
        .Byte(0x0D, 0x04)           // module voltage: 3.3 V
        .Byte(0x0E, kSocketCount);
    for (std::uint8_t i = 0; i < kSocketCount; ++i)
        controller.Word(0x0F + 2u * i, static_cast<std::uint16_t>(kFirstModuleHandle + i));
    controller.Byte(0x0F + 2u * kSocketCount, 0x04);  // enabled error correcting capability: none
    return controller;
}

SmbiosStructure ModuleRecord(const SampleSocket& socket, std::uint16_t nHandle) {
    const bool bInstalled = socket.nSizeMb != 0;
    const std::uint8_t nSize = bInstalled ? socket.nSizeLog2 : 0x7F;  // 7Fh: not installed
    SmbiosStructure module(6, 0x0C, nHandle);
    module.String(0x04, socket.pszBank)
        .Byte(0x05, 0xFF)           // bank connections: none
        .Byte(0x06, socket.nSpeedNs)
        .Word(0x07, bInstalled ? 0x0500 : 0x0002)  // DIMM, SDRAM; unknown
        .Byte(0x09, nSize)
        .Byte(0x0A, nSize)
        .Byte(0x0B, 0x00);          // error status: none
    return module;
}

}  // namespace

std::vector<std::uint8_t> MakeSampleSmbiosTable() {
    SmbiosBuilder builder;
    builder.Add(ControllerRecord());
    for (std::uint8_t i = 0; i < kSocketCount; ++i)
        builder.Add(ModuleRecord(kSockets[i], static_cast<std::uint16_t>(kFirstModuleHandle + i)));
    builder.Add(ArrayRecord());
    for (std::uint8_t i = 0; i < kSocketCount; ++i)
        builder.Add(DeviceRecord(kSockets[i], static_cast<std::uint16_t>(kFirstDeviceHandle + i)));
    return builder.End().Bytes();
}
