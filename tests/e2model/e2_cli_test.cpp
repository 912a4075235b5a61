// kestrana-calc e2, run as a program: a stored E2 recomputed as the window
// opens it.
#include <gtest/gtest.h>

#include <fstream>

#include "records/e2_record.h"
#include "records/record_files.h"
#include "support/tool_test.h"

namespace kestrana {
namespace {

// The fixture hands ToolTest its own prefix; each test writes its records under the fixture's dir_
// and runs the tool against them.
class E2Cli : public ToolTest {
protected:
    E2Cli() : ToolTest("kestrana_e2cli_") {}
    // Builds the argument that names the record file for a tax number inside dir_, in single
    // quotes so it passes through RunTool's argument string as one argument. The short-file test
    // below expects File("short") to reach dir_/Tables/E2short.dta.
    std::string File(const char* afm) const { return "'" + E2FileName(afm, dir_.string()) + "'"; }
};

TEST_F(E2Cli, RecomputesRowsAndTotals) {
    E2Record r;
    r.SetText("edAFM", "123456783");
    r.SetText("edBigName", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    r.SetText("edEidosMist1", "10");
    r.SetText("edDate11", "01/01");
    r.SetText("edDate21", "31/12");
    r.SetReal("edEnoikio1", 500);
    r.SetText("edSinid1", "50");
    r.SetText("edEidosMist2", "41");
    r.SetReal("edLi2", 250);
    r.SetReal("edTotal1", 1);  // stale: recomputed
    WriteE2File(r, dir_.string());

    // Only the file is given, so the tool uses its default edition; the run with --edition 2018
    // below is the one that differs.
    const ToolRun run = RunTool("e2", File("123456783"));
    ASSERT_EQ(run.status, 0) << run.err;
    // Row 1 traced: 01/01 to 31/12 is 12 months, 12 × 500 = 6000, and a share of 50 gives 3000 in
    // the leasing column, marked as column 1. Row 2's type 41 keeps its stored 250 in column 4.
    // The stale 1 shows up only under storedTotals.
    for (const char* part :
         {"\"AFM\": \"123456783\"", "\"Surname\": \"ΠΑΠΑΔΟΠΟΥΛΟΣ\"", "\"automaticCalculation\": true",
          "{\"row\": 1, \"location\": \"\", \"leaseType\": \"10\", \"start\": \"01/01\", "
          "\"end\": \"31/12\", \"months\": 12, \"rent\": 500, \"share\": \"50\", "
          "\"leasing\": 3000, \"freeGrant\": 0, \"ownUse\": 0, \"uncollected\": 0, "
          "\"columnMarks\": [1, 0, 0, 0, 0]}",
          "\"uncollected\": 250, \"columnMarks\": [0, 0, 0, 1, 0]}", "\"totals\": [3000, 0, 0, 250]",
          "\"storedTotals\": [1, 0, 0, 0]", "\"messages\": []"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;

    // Edition 2018: type 41 feeds no column.
    const ToolRun older = RunTool("e2", "--edition 2018 " + File("123456783"));
    ASSERT_EQ(older.status, 0) << older.err;
    // In this edition row 2's 250 no longer counts, so the fourth total drops to 0 while the
    // leasing total stays 3000.
    EXPECT_NE(older.out.find("\"totals\": [3000, 0, 0, 0]"), std::string::npos) << older.out;
}

TEST_F(E2Cli, BadInputComputesNothing) {
    std::filesystem::create_directories(dir_ / "Tables");
    // 7619 zero bytes make a file the tool cannot read as a whole record: it exits with 1, prints
    // the input/output error on stderr and writes nothing on stdout.
    std::ofstream(dir_ / "Tables" / "E2short.dta", std::ios::binary) << std::string(7619, '\0');
    const ToolRun shortFile = RunTool("e2", File("short"));
    EXPECT_EQ(shortFile.status, 1);
    EXPECT_TRUE(shortFile.out.empty());
    EXPECT_NE(shortFile.err.find("Σφάλμα εισόδου/εξόδου"), std::string::npos) << shortFile.err;
    // Malformed command lines exit with 2 and print nothing on stdout. This keeps them apart from
    // status 1, which means a named file could not be read.
    for (const char* args : {"", "--edition 2020 x.dta", "--json x.dta", "a.dta b.dta"}) {
        const ToolRun run = RunTool("e2", args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_TRUE(run.out.empty()) << args;
    }
    // No record was written for "404", so the file is missing; like the short file, this is status
    // 1 and not a usage error.
    const ToolRun missing = RunTool("e2", File("404"));
    EXPECT_EQ(missing.status, 1);
}

}  // namespace
}  // namespace kestrana
