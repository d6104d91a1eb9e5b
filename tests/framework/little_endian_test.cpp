// little_endian_test.cpp - little-endian fields of a run of bytes: their byte order, and that
// no field is read past the run's end.
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/little_endian.h"

namespace {

// Nine bytes leave room for an eight-byte field at offset 0 or 1. Each byte but the last is its
// offset plus one, so a wrong offset or order shows in the value; the last, 0xF9, has its top bit
// set, so a sign-extended byte would show too.
const std::uint8_t kBytes[9] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xF9};

TEST(LittleEndianReader, FieldsInByteOrder) {
    const CLittleEndianReader r(kBytes, sizeof kBytes);
    EXPECT_EQ(r.Byte(8), 0xF9u);
    EXPECT_EQ(r.Word(0), 0x0201u);
    EXPECT_EQ(r.Word(7), 0xF908u) << "a field may end on the run's last byte";
    EXPECT_EQ(r.Dword(1), 0x05040302u);
    EXPECT_EQ(r.Qword(1), 0xF908070605040302ull);
}

TEST(LittleEndianReader, FieldsPastTheEndReadAsZero) {
    // Each width at the first offset that would reach past the run, and far past it.
    const struct {
        // nSize is the size the reader is told; the array behind it stays nine bytes long. In the
        // row {3, 0, 4} the fourth byte exists in memory and still must not count. In the last two
        // rows offset plus width wraps round to 0, so a bounds check that adds them would wrongly
        // accept the field.
        std::size_t nSize, nOffset, nWidth;
    } cases[] = {
        {9, 9, 1}, {9, 8, 2}, {9, 6, 4}, {9, 2, 8}, {3, 0, 4}, {0, 0, 1}, {9, SIZE_MAX, 1}, {9, SIZE_MAX - 1, 2},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const CLittleEndianReader r(kBytes, cases[i].nSize);
        EXPECT_FALSE(r.Holds(cases[i].nOffset, cases[i].nWidth)) << "row " << i;
        std::uint64_t qwField = 0;
        switch (cases[i].nWidth) {
            case 1: qwField = r.Byte(cases[i].nOffset); break;
            case 2: qwField = r.Word(cases[i].nOffset); break;
            case 4: qwField = r.Dword(cases[i].nOffset); break;
            default: qwField = r.Qword(cases[i].nOffset); break;
        }
        EXPECT_EQ(qwField, 0u) << "row " << i;
    }
    EXPECT_TRUE(CLittleEndianReader(kBytes, 9).Holds(1, 8));
    EXPECT_EQ(CLittleEndianReader(nullptr, 9).Size(), 0u) << "no bytes: an empty run, whatever its claimed size";
}

TEST(LittleEndianReader, ReadLeavesItsTargetAloneOutsideTheRun) {
    // With a run of six, the Dword at offset 2 takes bytes 2 to 5 and just fits, while at offset 3
    // it would need byte 6.
    const CLittleEndianReader r(kBytes, 6);
    std::uint32_t dwValue = 7;
    EXPECT_TRUE(r.Read(2, &dwValue));
    EXPECT_EQ(dwValue, 0x06050403u);
    // Set again, because the successful read above changed it.
    dwValue = 7;
    EXPECT_FALSE(r.Read(3, &dwValue));
    EXPECT_EQ(dwValue, 7u);
    std::uint16_t wValue = 7;
    EXPECT_TRUE(r.Read(4, &wValue));
    EXPECT_EQ(wValue, 0x0605u);
}

}  // namespace
