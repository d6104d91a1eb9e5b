// checkup_view_test.cpp - the host's check-up view: which system figures it runs with, and
// the findings' JSON as a page embeds it.
#include <gtest/gtest.h>

#include "host/qlncheck/checkup_view.h"
#include "host/qlncheck/host_options.h"
#include "memory/memory_checkup.h"
#include "module/display_text.h"

namespace {

// Checks where each figure comes from: with no option given, from the system if the tables are
// this machine's own and from nowhere otherwise; a figure given as an option wins in both cases.
TEST(CheckupView, SystemFiguresOnlyForTheMachinesTables) {
    HostOptions options;
    // With tables that are not the machine's, the bHas flags stay false and the OS width stays 0,
    // so this machine's figures are not mixed with another machine's slots.
    const MemoryCheckupReadings none = CheckupReadings(options, false);
    EXPECT_FALSE(none.bHasTotalPhysical || none.bHasFirmwareInstalled || none.bHasHypervisorBit);
    EXPECT_EQ(none.nOsBits, 0);

    // The system is asked twice, here and inside CheckupReadings, so the figures compared must not
    // change between two calls.
    const MemoryCheckupReadings system = SystemMemoryCheckupReadings();
    const MemoryCheckupReadings machine = CheckupReadings(options, true);
    EXPECT_TRUE(machine.bHasTotalPhysical);
    EXPECT_EQ(machine.qwTotalPhysicalBytes, system.qwTotalPhysicalBytes);
    EXPECT_EQ(machine.nOsBits, system.nOsBits);
    EXPECT_EQ(machine.bHypervisorBit, system.bHypervisorBit);

    options.bHasUsable = true;
    options.nUsableMb = 3584;
    options.nOsBits = 32;
    options.bVirtual = true;
    for (bool bMachine : {false, true}) {
        const MemoryCheckupReadings given = CheckupReadings(options, bMachine);
        EXPECT_TRUE(given.bHasTotalPhysical) << bMachine;
        // 3584 MB is 3758096384 bytes, more than a signed 32-bit number holds, hence the shift in
        // 64 bits.
        EXPECT_EQ(given.qwTotalPhysicalBytes, 3584ull << 20) << bMachine;
        EXPECT_EQ(given.nOsBits, 32) << bMachine;
        EXPECT_TRUE(given.bHasHypervisorBit && given.bHypervisorBit) << bMachine;
    }
}

TEST(CheckupView, FindingsJsonIndentedForEmbedding) {
    // An empty list stays on one line whatever the indent.
    EXPECT_EQ(CheckupFindingsJson({}, 4), "[]");
    MemoryFinding finding{"slots.room", kSeverityInfo, IDS_CHECKUP_SLOTS_FREE, {"4", "3"}, {}};
    // The two pieces of evidence take different routes: this one has a name from the string table,
    // a format and a figure, while the next has a literal subject and no format, so its argument
    // is the value as it stands. Only the one with pszFigure set adds to "figures".
    CheckupEvidence count;
    count.nNameId = IDS_SLOT_COUNT;
    count.pszValueFormat = "%d";
    count.args = {"4"};
    count.pszFigure = "sockets";
    count.qwFigure = 4;
    CheckupEvidence named;
    named.strSubject = "DIMM \"A\"";
    named.args = {"a\\b"};
    finding.evidence = {count, named};
    // The indent of 4 is that of the line the array closes on: the closing bracket has 4 spaces,
    // the finding's braces 6, its keys 8 and the evidence rows 10. The opening bracket has none,
    // since it follows a key on the page's own line.
    EXPECT_EQ(CheckupFindingsJson({finding}, 4),
              "[\n"
              "      {\n"
              "        \"key\": \"slots.room\",\n"
              "        \"severity\": \"info\",\n"
              "        \"text\": \"4 個のスロットのうち 3 個が空いています\",\n"
              "        \"figures\": {\"sockets\": 4},\n"
              "        \"evidence\": [\n"
              "          {\"name\": \"スロット数\", \"value\": \"4\"},\n"
              "          {\"name\": \"DIMM \\\"A\\\"\", \"value\": \"a\\\\b\"}\n"
              "        ]\n"
              "      }\n"
              "    ]");
}

}  // namespace
