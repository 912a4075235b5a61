// kestrana-calc form, run as a program: every box of both forms as the
// windows build them, so users and tests can read the forms without them.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "e1/model/form_model.h"
#include "e2/model/e2_form_model.h"
#include "editions/edition.h"
#include "records/record_json.h"
#include "support/tool_test.h"

namespace kestrana {
namespace {

// The fixture only hands ToolTest its prefix; every test below goes through the RunTool helper it
// inherits and reads status, stdout and stderr from the ToolRun it returns.
class FormCli : public ToolTest {
protected:
    FormCli() : ToolTest("kestrana_form_") {}
};

// The line of each control in one part of the JSON, by name.
std::map<std::string, std::string> LinesByName(const std::string& part) {
    std::map<std::string, std::string> out;
    std::istringstream in(part);
    std::string line;
    while (std::getline(in, line)) {
        // Only lines holding a control's opening {"name": "…" are kept; other lines of the JSON
        // are skipped, and a later line with the same name would overwrite an earlier one, so
        // duplicate names shrink the map and fail the size check below.
        const std::string key = "{\"name\": \"";
        const size_t at = line.find(key);
        if (at == std::string::npos) continue;
        const size_t start = at + key.size();
        // The name runs from just after the key to the next quote, e.g. {"name": "edP301", "code":
        // 301, ... gives the key edP301.
        out[line.substr(start, line.find('"', start) - start)] = line;
    }
    return out;
}

TEST_F(FormCli, ListsEveryBoxOfBothFormsWithCodeAndCaption) {
    for (const Edition* e : {&Edition2019(), &Edition2018()}) {
        SCOPED_TRACE(e->year);
        const ToolRun r = RunTool("form", "--json --edition " + std::to_string(e->year));
        ASSERT_EQ(r.status, 0) << r.err;
        // The output is cut at the E2 object: what comes before it is read as the E1 controls and
        // the rest as E2's, so the E1 part must be printed first.
        const size_t e2At = r.out.find("\"E2\": {");
        ASSERT_NE(e2At, std::string::npos);
        const auto e1 = LinesByName(r.out.substr(0, e2At));
        const auto e2 = LinesByName(r.out.substr(e2At));

        const FormModel& form = E1FormModel(*e);
        ASSERT_EQ(e1.size(), form.Controls().size());
        size_t codeBoxes = 0;
        for (const FormControl& c : form.Controls()) {
            const std::string& line = e1.at(c.name);
            // A box without a code must print "code": null; the trailing comma keeps 30 from
            // matching 301.
            const std::string code = c.IsCodeBox() ? std::to_string(c.code) : "null";
            codeBoxes += c.IsCodeBox();
            EXPECT_NE(line.find("\"code\": " + code + ","), std::string::npos) << line;
            EXPECT_NE(line.find("\"page\": " + std::to_string(c.page) + ","), std::string::npos) << line;
            // x and y are matched as one adjacent pair, so their order in the line is fixed.
            EXPECT_NE(line.find("\"x\": " + std::to_string(c.rect.x) + ", \"y\": " + std::to_string(c.rect.y)),
                      std::string::npos)
                << line;
            EXPECT_NE(line.find("\"caption\": " + JsonString(c.pageCaption)), std::string::npos) << line;
            EXPECT_NE(line.find(std::string("\"hidden\": ") + (c.visible ? "false" : "true")), std::string::npos)
                << line;
            if (c.IsCodeBox()) {
                EXPECT_FALSE(c.pageCaption.empty()) << c.name;
            }
        }
        // 2018 has five more code boxes than 2019: nine added, four removed, as form_model_test's
        // Expected table works out.
        EXPECT_EQ(codeBoxes, e->year == 2019 ? 424u : 429u);
        EXPECT_NE(r.out.find("\"codeBoxes\": " + std::to_string(codeBoxes)), std::string::npos);

        const E2Form& e2form = E2FormModel(*e);
        ASSERT_EQ(e2.size(), e2form.Controls().size());
        for (const E2Control& c : e2form.Controls())
            EXPECT_NE(e2.at(c.name).find("\"caption\": " + JsonString(c.head)), std::string::npos) << c.name;
    }
}

TEST_F(FormCli, TextListAndBadArguments) {
    // With no arguments the tool prints the plain-text listing, and its first line shows edition
    // 2019.
    const ToolRun text = RunTool("form", "");
    ASSERT_EQ(text.status, 0);
    // rfind at position 0 only matches a prefix, so the header must open the output.
    EXPECT_EQ(text.out.rfind("E1 form, edition 2019 (income year 2018): ", 0), 0u) << text.out.substr(0, 80);
    EXPECT_NE(text.out.find("424 code boxes"), std::string::npos);
    EXPECT_NE(text.out.find("edP055            055  amount"), std::string::npos);
    EXPECT_NE(text.out.find("Ιατρικά έξοδα"), std::string::npos);
    EXPECT_NE(text.out.find("\nE2 form, edition 2019: "), std::string::npos);
    // A year the tool does not know, a missing value, an unknown flag and a stray word each give
    // status 2, an empty stdout and the usage line on stderr.
    for (const char* args : {"--edition 2020", "--edition", "--bogus", "extra"}) {
        const ToolRun r = RunTool("form", args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err.find("usage: kestrana-calc form"), std::string::npos) << args;
    }
}

}  // namespace
}  // namespace kestrana
