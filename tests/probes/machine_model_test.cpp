// machine_model_test.cpp - the model lookup with its two files written into the prefix's
// c:\orvut\ (the built-in table and the key: machine_model_table_test.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/win32.h"
#include "probes/machine_model.h"
#include "tests/fileinfo/guarded_buffer.h"

namespace {

const char kFolder[] = "c:\\orvut";
const char kModelFile[] = "c:\\orvut\\model.qmv";
const char kLookupFile[] = "c:\\orvut\\hdid.dat";

struct Answer {
    int nResult;
    std::string code, name, catalogue, extra;
};

// Each test starts with neither file on disk, because the lookup depends on which of them exist.
// The paths are fixed, so two of these tests running at once would disturb each other.
class MachineModelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Files left behind by a run that broke off would count as input; a stale lookup file
        // alone would shut out the built-in table.
        Remove();
        CreateDirectoryA(kFolder, nullptr);
    }
    void TearDown() override {
        Remove();
        // Succeeds only on an empty folder, so the files have to go first.
        RemoveDirectoryA(kFolder);
    }
    static void Remove() {
        DeleteFileA(kModelFile);
        DeleteFileA(kLookupFile);
    }
    // Binary mode keeps the bytes as given; text mode would turn each LF into CR LF. A failed open
    // ends this function but not the calling test.
    static void Write(const char* pszPath, const std::string& bytes) {
        FILE* f = std::fopen(pszPath, "wb");
        ASSERT_NE(f, nullptr) << pszPath;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    static Answer Ask() {
        GuardedBuffer code(kMachineModelBufferSize), name(kMachineModelBufferSize), catalogue(kMachineModelBufferSize),
            extra(kMachineModelBufferSize);
        Answer a;
        a.nResult = GetMachineModel(code.Data(), name.Data(), catalogue.Data(), extra.Data());
        EXPECT_TRUE(code.GuardsIntact() && name.GuardsIntact() && catalogue.GuardsIntact() && extra.GuardsIntact());
        a.code = code.Text();
        a.name = name.Text();
        a.catalogue = catalogue.Text();
        a.extra = extra.Text();
        return a;
    }
};

// Checks all five values without stopping, so one wrong output does not hide the rest.
void ExpectAnswer(const Answer& a, int nResult, const std::string& code, const std::string& name,
                  const std::string& catalogue, const std::string& extra, const std::string& where) {
    EXPECT_EQ(a.nResult, nResult) << where;
    EXPECT_EQ(a.code, code) << where;
    EXPECT_EQ(a.name, name) << where;
    EXPECT_EQ(a.catalogue, catalogue) << where;
    EXPECT_EQ(a.extra, extra) << where;
}

TEST_F(MachineModelFiles, NoModelFileOrAnEmptyOne) {
    ExpectAnswer(Ask(), 0, "", "", "", "", "no model file");
    Write(kLookupFile, "QX-100\tName\tCat\n");
    Write(kModelFile, "");
    ExpectAnswer(Ask(), 0, "", "", "", "", "empty model file");
}

TEST_F(MachineModelFiles, BuiltInTableWithoutTheLookupFile) {
    // The code keeps its blanks; the lookup uses it trimmed. Only the first line counts.
    Write(kModelFile, "  QX-100 \t\r\nNB-10\r\n");
    ExpectAnswer(Ask(), 1, "  QX-100 \t", kModelTable[0].pszName, "QX100-A", "", "blanks around the code");
    Write(kModelFile, "QX-200");
    ExpectAnswer(Ask(), 1, "QX-200", kModelTable[1].pszName, "QX200-B/QX200-C", "", "first of two rows");
    Write(kModelFile, "EOF\n");
    ExpectAnswer(Ask(), 0, "EOF", "", "", "", "the terminator is never found");
    Write(kModelFile, "qx-100\n");
    ExpectAnswer(Ask(), 0, "qx-100", "", "", "", "case counts");
    Write(kModelFile, "ZZ-999\n");
    ExpectAnswer(Ask(), 0, "ZZ-999", "", "", "", "unknown code");
}

// The presence of the lookup file, not its content, rules out the built-in table: that table knows
// QX-100, yet both cases give 0.
TEST_F(MachineModelFiles, AnEmptyLookupFileDecides) {
    Write(kModelFile, "QX-100\n");
    Write(kLookupFile, "");
    ExpectAnswer(Ask(), 0, "QX-100", "", "", "", "empty lookup file");
    Write(kLookupFile, "NB-10\tOther\tCat\n");
    ExpectAnswer(Ask(), 0, "QX-100", "", "", "", "no matching line");
}

TEST_F(MachineModelFiles, LookupFileLines) {
    struct Case {
        const char* pszWhat;
        std::string lookup;
        int nResult;
        const char* pszName;
        const char* pszCatalogue;
        const char* pszExtra;
    };
    // The code field must match exactly, blanks and case included, while the other fields are
    // trimmed. A line with the right code but fewer than three fields, or with an empty name or
    // catalogue, is passed over and the search goes on. Whatever follows the third TAB is the
    // extra text, inner TABs included: "E1\tE2 \t " gives "E1\tE2".
    const Case cases[] = {
        {"three fields", "QX-100\tName\tCat\n", 1, "Name", "Cat", ""},
        {"four fields, blanks around each", "QX-100\t  Name A  \t  Cat A  \t  Extra A  \n", 1, "Name A", "Cat A",
         "Extra A"},
        {"CR LF line ends", "X\tY\tZ\r\nQX-100\tName\tCat\tExtra\r\n", 1, "Name", "Cat", "Extra"},
        {"two fields skipped, a later line used", "QX-100\tShort\nQX-100\tLong\tCat\n", 1, "Long", "Cat", ""},
        {"trailing blank before the TAB", "QX-100 \tName\tCat\n", 0, "", "", ""},
        {"leading blank before the code", " QX-100\tName\tCat\n", 0, "", "", ""},
        {"five fields", "QX-100\tName\tCat\tE1\tE2 \t \n", 1, "Name", "Cat", "E1\tE2"},
        {"empty name field", "QX-100\t\tCat\nQX-100\tName\tCat2\n", 1, "Name", "Cat2", ""},
        {"empty catalogue field", "QX-100\tName\t\nQX-100\tName3\tCat3\n", 1, "Name3", "Cat3", ""},
        {"no TAB", "QX-100 Name Cat\n", 0, "", "", ""},
        {"last line without a line end", "A\tB\tC\nQX-100\tName\tCat", 1, "Name", "Cat", ""},
        {"code's case", "qx-100\tName\tCat\n", 0, "", "", ""},
        {"the built-in table is not asked", "NB-10\tOther\tCat\n", 0, "", "", ""},
    };
    Write(kModelFile, "QX-100\r\n");
    for (const Case& c : cases) {
        Write(kLookupFile, c.lookup);
        ExpectAnswer(Ask(), c.nResult, "QX-100", c.pszName, c.pszCatalogue, c.pszExtra, c.pszWhat);
    }
}

TEST_F(MachineModelFiles, LongLinesAndTextsAreCut) {
    // Only the first 1023 bytes of a line are read; what follows is not a line of its own.
    Write(kModelFile, "QX-100\n");
    // The 1023 filler bytes make the cut fall right before "QX-100\tWrong", so reading the rest as
    // a new line would return "Wrong".
    Write(kLookupFile, std::string(1023, 'y') + "QX-100\tWrong\tWrong\nQX-100\tRight\tRight\n");
    ExpectAnswer(Ask(), 1, "QX-100", "Right", "Right", "", "2000-byte line");
    // The head takes 7 + 200 + 5 = 212 bytes, so 811 of the 2000 bytes of extra text survive the
    // line cut; the output cut then leaves 127.
    const std::string head = "QX-100\t" + std::string(200, 'n') + "\tCat\t";
    Write(kLookupFile, head + std::string(2000, 'e') + "\n");
    ExpectAnswer(Ask(), 1, "QX-100", std::string(127, 'n'), "Cat", std::string(127, 'e'), "long fields");
    // A fourth field that starts past byte 1023 is not read.
    Write(kLookupFile, "QX-100\tName\t" + std::string(1100, 'c') + "\tExtra\n");
    // The catalogue starts after 12 bytes, so 1011 of its bytes are read and the third TAB is not.
    // The line still counts as one with three fields.
    ExpectAnswer(Ask(), 1, "QX-100", "Name", std::string(127, 'c'), "", "fourth field past the read");
    // Cut on a whole character: 126 bytes and a double-byte character.
    Write(kLookupFile, "QX-100\t" + std::string(126, 'n') + "\x82\xA0\tCat\n");
    // A plain cut at 127 bytes would keep the lead byte 0x82 without its second byte, so the name
    // stops at 126.
    ExpectAnswer(Ask(), 1, "QX-100", std::string(126, 'n'), "Cat", "", "double-byte character at the cut");
    const std::string longCode(2000, 'k');
    Write(kModelFile, longCode + "\n");
    ExpectAnswer(Ask(), 0, std::string(127, 'k'), "", "", "", "2000-byte model code");
}

TEST_F(MachineModelFiles, TheCodeIsLookedUpAsShown) {
    // The key is the code output, at most 127 bytes of the first line, trimmed; a catalogue
    // line with the code a person sees is the one found.
    const std::string shown(127, 'k');
    // In the second case the cut at 127 bytes leaves 120 letters and 7 blanks: the output keeps
    // those blanks, the key drops them, and "tail" plays no part.
    const struct {
        const char* pszWhat;
        std::string model;
        std::string code;  // shown
        std::string key;   // the code field of the line that must be found
    } cases[] = {
        {"200-byte code", std::string(200, 'k') + "\r\n", shown, shown},
        {"blanks across the cut", std::string(120, 'k') + std::string(10, ' ') + "tail\n",
         std::string(120, 'k') + std::string(7, ' '), std::string(120, 'k')},
        {"a double-byte character across the cut", std::string(126, 'k') + "\x82\xA0" + "\n", std::string(126, 'k'),
         std::string(126, 'k')},
    };
    for (const auto& c : cases) {
        Write(kModelFile, c.model);
        const std::string whole = c.model.substr(0, c.model.find_first_of("\r\n"));
        // The line keyed by the uncut first line comes first on purpose: a lookup with that longer
        // code would stop there and answer "Whole line".
        Write(kLookupFile, whole + "\tWhole line\tW\n" + c.key + "\tAs shown\tS\n");
        ExpectAnswer(Ask(), 1, c.code, "As shown", "S", "", c.pszWhat);
    }
}

TEST_F(MachineModelFiles, LinesOfAnyBytes) {
    Write(kModelFile, std::string("QX-100\0junk\n", 12));
    // The second line has an empty code field, so its QX-100 is only a name. The third ends at its
    // NUL, before any TAB, and so has no fields to use. The fourth is the match.
    static const char kLookup[] = "\xFF\xFE\x00\x01\n\tQX-100\tN\tC\nQX-100\0\tWrong\tWrong\nQX-100\tName\tCat\n";
    Write(kLookupFile, std::string(kLookup, sizeof kLookup - 1));
    ExpectAnswer(Ask(), 1, "QX-100", "Name", "Cat", "", "NULs end a line's text");
    // Unlike an empty model file, which gives 0, a lone line end supplies a code of no characters,
    // and a lookup line that begins with a TAB matches it.
    Write(kModelFile, "\n");
    Write(kLookupFile, "\tName\tCat\n");
    ExpectAnswer(Ask(), 1, "", "Name", "Cat", "", "an empty first line is an empty code");
}

}  // namespace
