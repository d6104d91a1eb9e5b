// smbios_memory_layout.h - the SMBIOS structures that the memory tree, the check-up and the
// host's page read: their type numbers, and the fields of the Physical Memory Array and the
// Memory Device as offsets from the start of the structure.
#pragma once

#include "framework/types.h"

namespace smbios {

const int kTypeBios = 0;
const int kTypeSystem = 1;
const int kTypeMemoryController = 5;
const int kTypeMemoryModule = 6;
const int kTypeMemoryArray = 16;
const int kTypeMemoryDevice = 17;
const int kTypeMemoryError32 = 18;
const int kTypeMappedRange = 19;
const int kTypeMemoryError64 = 33;

// Physical Memory Array (type 16).
namespace array {
const int kUse = 0x05;
const int kErrorCorrection = 0x06;
const int kMaximumCapacity = 0x07;
const int kDeviceCount = 0x0D;
const int kExtendedMaximumCapacity = 0x0F;
// Values of kUse.
const BYTE kUseSystemMemory = 3;
}  // namespace array

// Memory Device (type 17).
namespace device {
const int kArrayHandle = 0x04;
const int kErrorHandle = 0x06;
const int kTotalWidth = 0x08;
const int kDataWidth = 0x0A;
const int kSize = 0x0C;
const int kFormFactor = 0x0E;
const int kDeviceLocator = 0x10;
const int kBankLocator = 0x11;
const int kMemoryType = 0x12;
const int kTypeDetail = 0x13;
const int kSpeed = 0x15;
const int kManufacturer = 0x17;
const int kSerialNumber = 0x18;
const int kAssetTag = 0x19;
const int kPartNumber = 0x1A;
const int kExtendedSize = 0x1C;
const int kConfiguredSpeed = 0x20;
const int kTechnology = 0x28;
const int kNonVolatileSize = 0x34;
const int kExtendedSpeed = 0x54;
const int kExtendedConfiguredSpeed = 0x58;
}  // namespace device

}  // namespace smbios
