// entry_points_test.cpp - the service wrappers with and without services, and string skipping.
#include <gtest/gtest.h>

#include "module/entry_points.h"

namespace {
int g_nCalls;
// Type 17, length 4, handle 0x1234 with its low byte first, then the two NULs of an empty string
// set.
const BYTE kStructure[] = {17, 4, 0x34, 0x12, 0, 0};
const BYTE* __cdecl FakeGetStructure(int nType, int nInstance) {
    ++g_nCalls;
    return (nType == 17 && nInstance == 0) ? kStructure : nullptr;
}
// The answer 5 is neither 0 nor 1, so a wrapper that reduced it to a yes or no would be noticed.
int __cdecl FakeGetVersion(BYTE* pMajor, BYTE* pMinor) {
    *pMajor = 2;
    *pMinor = 3;
    return 5;
}
// All three arguments enter the sum, so one that is lost or altered on the way changes the result.
int __cdecl FakeEntry4(const char* a, const char* b, int n) { return a[0] + b[0] + n; }
}  // namespace

TEST(EntryPoints, NullServicesAnswerNothing) {
    StoreEntryPoints(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    BYTE nMajor = 0;
    BYTE nMinor = 0;
    EXPECT_EQ(GetSmbiosStructure(17, 0), nullptr);
    EXPECT_EQ(GetSmbiosStructureByHandle(0x1234), nullptr);
    EXPECT_EQ(GetSmbiosVersion(&nMajor, &nMinor), 0);
    EXPECT_EQ(nMajor, 0);
    EXPECT_EQ(nMinor, 0);
    EXPECT_EQ(IsSmbiosAvailable(), 0);
    EXPECT_EQ(CTEntryPoint4("a", "b", 1), 0);
    EXPECT_EQ(CTEntryPoint5(1, 2, 3, 4, 5), 0);
    EXPECT_EQ(CTEntryPoint6(1, 2, 3, 4, 5), 0);
}

TEST(EntryPoints, ResultsPassUnchanged) {
    g_nCalls = 0;
    StoreEntryPoints(&FakeGetStructure, nullptr, &FakeGetVersion, &FakeEntry4, nullptr, nullptr);
    EXPECT_EQ(GetSmbiosStructure(17, 0), kStructure);
    EXPECT_EQ(GetSmbiosStructure(17, 1), nullptr);
    // Both lookups reached the service, including the one it answered with null.
    EXPECT_EQ(g_nCalls, 2);
    EXPECT_EQ(IsSmbiosAvailable(), 5);
    EXPECT_EQ(CTEntryPoint4("a", "b", 1), 'a' + 'b' + 1);
    // The stored pointers outlive the test, so the fakes are taken out again.
    StoreEntryPoints(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// A single NUL only separates strings. In the third set the NUL after "AB" is passed over, and the
// pair after "C" ends the set six bytes in. The 0x11 marks the first byte after each set.
TEST(SkipSmbiosStrings, StepsPastTheDoubleNul) {
    const BYTE empty[] = {0, 0, 0x11};
    const BYTE one[] = {'A', 0, 0, 0x11};
    const BYTE two[] = {'A', 'B', 0, 'C', 0, 0, 0x11};
    EXPECT_EQ(SkipSmbiosStrings(empty), empty + 2);
    EXPECT_EQ(SkipSmbiosStrings(one), one + 3);
    EXPECT_EQ(SkipSmbiosStrings(two), two + 6);
}
