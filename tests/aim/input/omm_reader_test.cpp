// The OMM readers: the same five sets (case 00005 of the 2006 revision's
// verification set, four geostationary ones, one numbered 270005, alpha-5
// T0005 in the TLE form) in the TLE form and in OMM's JSON, CSV and XML
// (tests/aim/data/elements/, written by hand from the TLE lines: the epoch
// YYDDD.DDDDDDDD as the calendar date and the day's fraction times 86400 s,
// the eccentricity's implied point written, BSTAR's " 28098-4" as
// 0.28098e-4, the designator's year whole) read into the same sets,
// propagated to the same states, and read by python3-sgp4's omm module
// (tests/aim/data/omm_elements.py, run here) into the same elements. Each
// refusal's message is spelled out.
#include "aim/input/omm_reader.hpp"

#include <gtest/gtest.h>

#include <numbers>
#include <unistd.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "aim/aim_runs.hpp"
#include "aim/core/errors.hpp"
#include "aim/input/data_files.hpp"
#include "aim/input/element_file.hpp"
#include "aim/propagation/sgp4.hpp"
#include "support/program_run.hpp"

namespace veldaro::aim {
namespace {

using testing::SOURCE;

// The order is shared with found in the first test, which pairs forms[f] with found[f]. The TLE
// file must stay first, since that test reads forms[0] as the reference for the others.
const std::vector<std::string> forms = {"same_sets.tle", "same_sets.json", "same_sets.csv", "same_sets.xml"};

std::string fixture(const std::string& name) { return (SOURCE / "tests/aim/data/elements" / name).string(); }

// Compares with EXPECT_EQ, so the doubles must agree exactly, with no tolerance: a reader that
// parses 0.1859667 or converts a unit by another route and lands one bit away fails here. The list
// is written by hand, so a field added to ElementSet goes unchecked until it is added here too.
void expect_same(const ElementSet& a, const ElementSet& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.catalogue_number, b.catalogue_number);
    EXPECT_EQ(a.designator, b.designator);
    EXPECT_EQ(a.mean.epoch_days_1950, b.mean.epoch_days_1950);
    EXPECT_EQ(a.mean.bstar, b.mean.bstar);
    EXPECT_EQ(a.mean.inclination, b.mean.inclination);
    EXPECT_EQ(a.mean.ascending_node, b.mean.ascending_node);
    EXPECT_EQ(a.mean.eccentricity, b.mean.eccentricity);
    EXPECT_EQ(a.mean.perigee, b.mean.perigee);
    EXPECT_EQ(a.mean.mean_anomaly, b.mean.mean_anomaly);
    EXPECT_EQ(a.mean.mean_motion, b.mean.mean_motion);
}

TEST(OmmReader, EveryFormReadsTheSameSetsAndTheyPropagateToTheSameStates) {
    // The start of a first line is enough to tell the TLE form: no name line before it, and no
    // complete line.
    EXPECT_EQ(element_form_of("1 00005U"), ElementForm::Tle);
    const std::vector<ElementForm> found = {ElementForm::Tle, ElementForm::OmmJson, ElementForm::OmmCsv,
                                            ElementForm::OmmXml};
    // The TLE reading is the reference, so a few of its values are first pinned to literals;
    // otherwise a mistake common to the four readers would pass the comparisons below.
    const std::vector<ElementSet> tle = read_element_file(fixture(forms[0]));
    ASSERT_EQ(tle.size(), 5U);
    EXPECT_EQ(tle[0].name, "VANGUARD 1");
    EXPECT_EQ(tle[0].designator, "1958-002B");
    EXPECT_EQ(tle[4].catalogue_number, 270005);
    for (std::size_t f = 0; f < forms.size(); ++f) {
        SCOPED_TRACE(forms[f]);
        const std::string path = fixture(forms[f]);
        // The form is told from the file's content: element_form_of gets the text and not the
        // path, so the extension plays no part.
        EXPECT_EQ(element_form_of(read_data_file(path, "element file", false)), found[f]);
        const std::vector<ElementSet> sets = read_element_file(path);
        ASSERT_EQ(sets.size(), tle.size());
        for (std::size_t i = 0; i < sets.size(); ++i) {
            expect_same(sets[i], tle[i]);
            // Minutes from the epoch: a day before it, the epoch itself, half a day and ten days
            // after. Equal elements put through the same arithmetic give equal states, which is
            // why no tolerance is needed even at ten days.
            for (const double minutes : {-1440.0, 0.0, 720.0, 14400.0}) {
                const Sgp4Result a = Sgp4(sets[i].mean).at(minutes);
                const Sgp4Result b = Sgp4(tle[i].mean).at(minutes);
                for (std::size_t k = 0; k < 3; ++k) {
                    EXPECT_EQ(a.state.position_km[k], b.state.position_km[k]);
                    EXPECT_EQ(a.state.velocity_km_s[k], b.state.velocity_km_s[k]);
                }
            }
        }
    }
}

TEST(OmmReader, Python3Sgp4ReadsEveryFormToTheSameElements) {
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        const veldaro::testing::ProgramRun python = veldaro::testing::run_program(
            VELDARO_DEBIAN_PYTHON3, {"-B", "omm_elements.py", fixture(form)}, SOURCE / "tests/aim/data");
        ASSERT_EQ(python.exit_status, 0) << python.err;
        std::istringstream rows(python.out);
        std::size_t compared = 0;
        for (const ElementSet& s : read_element_file(fixture(form))) {
            // A row is the catalogue number and then eight values, the epoch first, in the order
            // of the sets in the file. The zeros matter: if the script prints too few rows, the
            // reads fail and leave zeros, and the catalogue number then differs instead of
            // repeating the previous row's.
            int number = 0;
            double v[8] = {};
            rows >> number;
            for (double& x : v) rows >> x;
            EXPECT_EQ(number, s.catalogue_number);
            EXPECT_NEAR(s.mean.epoch_days_1950, v[0], 1e-9);  // sgp4 splits the day in two; 86 us
            const double ours[7] = {s.mean.bstar,   s.mean.inclination,  s.mean.ascending_node, s.mean.eccentricity,
                                    s.mean.perigee, s.mean.mean_anomaly, s.mean.mean_motion};
            // The order of ours must follow the script's columns after the epoch, hence v[k + 1].
            // EXPECT_DOUBLE_EQ allows four units in the last place, room for a unit conversion
            // done in another order by the other program.
            for (std::size_t k = 0; k < 7; ++k) EXPECT_DOUBLE_EQ(ours[k], v[k + 1]) << k;
            ++compared;
        }
        // Without this count a reader that returned no sets would pass, as the loop would compare
        // nothing.
        EXPECT_EQ(compared, 5U);
    }
}

const std::string vanguard_json =
    R"({"OBJECT_NAME":"VANGUARD 1","OBJECT_ID":"1958-002B","EPOCH":"2000-06-27T18:50:19.733568",)"
    R"("MEAN_MOTION":10.82419157,"ECCENTRICITY":0.1859667,"INCLINATION":34.2682,"RA_OF_ASC_NODE":348.7242,)"
    R"("ARG_OF_PERICENTER":331.7664,"MEAN_ANOMALY":19.3264,"EPHEMERIS_TYPE":0,"CLASSIFICATION_TYPE":"U",)"
    R"("NORAD_CAT_ID":5,"ELEMENT_SET_NO":475,"REV_AT_EPOCH":41366,"BSTAR":0.28098e-4,)"
    R"("MEAN_MOTION_DOT":0.00000023,"MEAN_MOTION_DDOT":0})";

// Changes the first occurrence only, so the text sought must be long enough to be met first at the
// right place: a lone 5 in the CSV row would hit 1958, hence ",5,475". If it is not found, the
// check names it and std::string::replace then throws out_of_range for npos, so no case runs on
// unchanged text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The TLE form has five characters for the number, and alpha-5 ends at Z9999, which is 339999.
// Both 612345 and the nine-digit 999999999, the largest the readers accept, lie beyond it.
TEST(OmmReader, ReadsACatalogueNumberPastTheTleFormsReach) {
    const std::string text = "[\n" + replaced(vanguard_json, R"("NORAD_CAT_ID":5,)", R"("NORAD_CAT_ID":612345,)") + "\n]";
    const std::vector<ElementSet> sets = read_element_sets(text, "big.json");
    ASSERT_EQ(sets.size(), 1U);
    EXPECT_EQ(sets[0].catalogue_number, 612345);
    // The heading leaves out EPHEMERIS_TYPE, CLASSIFICATION_TYPE, ELEMENT_SET_NO and REV_AT_EPOCH,
    // and the epoch ends in Z, so this also shows that those columns may be absent and the Z is
    // accepted.
    const std::string csv = "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
                            "ARG_OF_PERICENTER,MEAN_ANOMALY,NORAD_CAT_ID,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\n"
                            "X,2026-001A,2026-01-01T00:00:00Z,1.0027,0.0001,0.1,10,20,30,999999999,0,0,0\n";
    EXPECT_EQ(read_element_sets(csv, "big.csv").at(0).catalogue_number, 999999999);
    // One object, not in an array, its numbers in strings as Space-Track writes them.
    const std::string strings = replaced(replaced(vanguard_json, R"("NORAD_CAT_ID":5,)", R"("NORAD_CAT_ID":"400005",)"),
                                         R"("ECCENTRICITY":0.1859667)", R"("ECCENTRICITY":"0.1859667")");
    const std::vector<ElementSet> one = read_element_sets(strings, "one.json");
    ASSERT_EQ(one.size(), 1U);
    EXPECT_EQ(one[0].catalogue_number, 400005);
    EXPECT_EQ(one[0].mean.eccentricity, 0.1859667);
}

TEST(OmmReader, ReadsStandardInputForADash) {
    int ends[2] = {};
    ASSERT_EQ(::pipe(ends), 0);
    const std::string text = read_data_file(fixture("same_sets.csv"), "element file");
    // The whole text is written before anything reads the pipe, so it must fit the pipe's buffer
    // (64 KiB by default on Linux) or the write would block for good. The write end is then
    // closed, as the reader would otherwise wait for more instead of meeting the end of the input.
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(ends[1]);
    // Keeps the real standard input, so that descriptor 0 can be given back to the tests that
    // follow in this process.
    const int saved = ::dup(0);
    ::dup2(ends[0], 0);
    ::close(ends[0]);
    const std::vector<ElementSet> sets = read_element_file("-");
    ::dup2(saved, 0);
    ::close(saved);
    // The assertions wait until descriptor 0 is restored: a failing ASSERT returns from the test
    // at once and would leave the pipe in its place.
    ASSERT_EQ(sets.size(), 5U);
    EXPECT_EQ(sets[4].catalogue_number, 270005);
}

// One faulty input: fault labels the case and becomes its test name, text is what the reader gets,
// and message is the whole expected error, compared in full.
struct Refusal {
    const char* fault;
    std::string text;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// It prints the short label in place of the struct's raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.fault; }

class OmmRefusal : public ::testing::TestWithParam<Refusal> {};

// The name "bad" given to the reader is what each expected message starts with. Reading without an
// exception is a failure, and an exception that is not a DataError passes the catch and fails the
// test as well.
TEST_P(OmmRefusal, NamesTheFileThePlaceAndTheField) {
    try {
        read_element_sets(GetParam().text, "bad");
        ADD_FAILURE() << "read";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

const std::string csv_heading =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
    "MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,"
    "MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n";
// Seventeen fields to match the heading. Emptying one keeps the count, so the fault is a missing
// field; writing 10.82419157 as "10,8" splits it in two, and the 18 fields are refused before any
// value is looked at.
const std::string csv_row = "VANGUARD 1,1958-002B,2000-06-27T18:50:19.733568,10.82419157,0.1859667,34.2682,348.7242,"
                            "331.7664,19.3264,0,U,5,475,41366,0.28098e-4,0.00000023,0\r\n";

std::string xml_of(const std::string& metadata, const std::string& mean) {
    return "<?xml version=\"1.0\"?>\n<ndm>\n<omm>\n<body><segment>\n<metadata>\n<OBJECT_NAME>VANGUARD 1</OBJECT_NAME>\n"
           "<OBJECT_ID>1958-002B</OBJECT_ID>\n" + metadata + "</metadata>\n<data>\n<meanElements>\n" + mean +
           "<MEAN_MOTION units=\"rev/day\">10.82419157</MEAN_MOTION>\n<INCLINATION>34.2682</INCLINATION>\n"
           "<RA_OF_ASC_NODE>348.7242</RA_OF_ASC_NODE>\n<ARG_OF_PERICENTER>331.7664</ARG_OF_PERICENTER>\n"
           "<MEAN_ANOMALY>19.3264</MEAN_ANOMALY>\n</meanElements>\n<tleParameters>\n<NORAD_CAT_ID>5</NORAD_CAT_ID>\n"
           "<BSTAR>0.28098e-4</BSTAR>\n<MEAN_MOTION_DOT>0.00000023</MEAN_MOTION_DOT>\n"
           "<MEAN_MOTION_DDOT>0</MEAN_MOTION_DDOT>\n</tleParameters>\n</data>\n</segment></body>\n</omm>\n</ndm>\n";
}

const std::string good_epoch = "<EPOCH>2000-06-27T18:50:19.733568</EPOCH>\n";
const std::string good_ecc = "<ECCENTRICITY>0.1859667</ECCENTRICITY>\n";
const std::string sgp4_theory = "<MEAN_ELEMENT_THEORY>SGP4</MEAN_ELEMENT_THEORY>\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, OmmRefusal,
    ::testing::Values(
        Refusal{"json missing field", "[\n" + replaced(vanguard_json, R"("MEAN_ANOMALY":19.3264,)", "") + "\n]",
                "bad:2: object 1: MEAN_ANOMALY is missing: an SGP4 element set needs it"},
        Refusal{"json bad number", "[\n" + vanguard_json + ",\n" + replaced(vanguard_json, "34.2682", R"("34.26x")") + "]",
                "bad:3: object 2: INCLINATION '34.26x' is not a number"},
        Refusal{"json eccentricity", "[" + replaced(vanguard_json, "0.1859667", "1.0") + "]",
                "bad:1: object 1: ECCENTRICITY '1.0' is out of range: 0 to below 1"},
        Refusal{"json epoch", "[" + replaced(vanguard_json, "2000-06-27T18:50", "2000-06-31T18:50") + "]",
                "bad:1: object 1: EPOCH '2000-06-31T18:50:19.733568' is not an ISO 8601 UTC time from 1950 on "
                "(YYYY-MM-DDThh:mm:ss.ssssss, a Z after it allowed)"},
        Refusal{"json theory", "[" + replaced(vanguard_json, "{", R"({"MEAN_ELEMENT_THEORY":"SGP8",)") + "]",
                "bad:1: object 1: MEAN_ELEMENT_THEORY 'SGP8' is not SGP4: the elements are the mean elements of "
                "another theory"},
        Refusal{"json broken", "[\n" + vanguard_json.substr(0, 40),
                "bad:2: is not JSON: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        Refusal{"json number too large", "[" + replaced(vanguard_json, "0.28098e-4", "1e999") + "]",
                "bad: is not JSON to read: number overflow parsing '1e999'"},
        Refusal{"csv missing field", csv_heading + replaced(csv_row, "331.7664", ""),
                "bad:2: ARG_OF_PERICENTER is missing: an SGP4 element set needs it"},
        Refusal{"csv bad number", csv_heading + csv_row + replaced(csv_row, "10.82419157", "10,8"),
                "bad:3: 18 fields where the heading (line 1) names 17"},
        Refusal{"csv bad mean motion", csv_heading + replaced(csv_row, "10.82419157", "ten"),
                "bad:2: MEAN_MOTION 'ten' is not a number"},
        Refusal{"csv eccentricity", csv_heading + replaced(csv_row, "0.1859667", "-0.1"),
                "bad:2: ECCENTRICITY '-0.1' is out of range: 0 to below 1"},
        Refusal{"csv epoch", csv_heading + replaced(csv_row, "2000-06-27T", "2000-06-27 "),
                "bad:2: EPOCH '2000-06-27 18:50:19.733568' is not an ISO 8601 UTC time from 1950 on "
                "(YYYY-MM-DDThh:mm:ss.ssssss, a Z after it allowed)"},
        Refusal{"csv 6-digit over 9", csv_heading + replaced(csv_row, ",5,475", ",1000000000,475"),
                "bad:2: NORAD_CAT_ID '1000000000' is out of range: 1 to 999999999"},
        Refusal{"xml missing field", xml_of(sgp4_theory, good_epoch),
                "bad:3: omm 1: ECCENTRICITY is missing: an SGP4 element set needs it"},
        Refusal{"xml bad number", xml_of(sgp4_theory, good_epoch + "<ECCENTRICITY>0.18.5</ECCENTRICITY>\n"),
                "bad:13: omm 1: ECCENTRICITY '0.18.5' is not a number"},
        Refusal{"xml eccentricity", xml_of(sgp4_theory, good_epoch + "<ECCENTRICITY>1.5</ECCENTRICITY>\n"),
                "bad:13: omm 1: ECCENTRICITY '1.5' is out of range: 0 to below 1"},
        Refusal{"xml epoch", xml_of(sgp4_theory, "<EPOCH>2000-179T18:50:19</EPOCH>\n" + good_ecc),
                "bad:12: omm 1: EPOCH '2000-179T18:50:19' is not an ISO 8601 UTC time from 1950 on "
                "(YYYY-MM-DDThh:mm:ss.ssssss, a Z after it allowed)"},
        Refusal{"xml theory", xml_of("<MEAN_ELEMENT_THEORY>DSST</MEAN_ELEMENT_THEORY>\n", good_epoch + good_ecc),
                "bad:8: omm 1: MEAN_ELEMENT_THEORY 'DSST' is not SGP4: the elements are the mean elements of another "
                "theory"},
        Refusal{"xml units", replaced(xml_of(sgp4_theory, good_epoch + good_ecc), "rev/day", "rad/s"),
                "bad:14: omm 1: MEAN_MOTION's units 'rad/s' are not rev/day, the method's"},
        Refusal{"json object too long", "[" + replaced(vanguard_json, "{", R"({"COMMENT":")" + std::string(65536, 'c') + "\",") + "]",
                "bad:1: object 1 is longer than 65536 bytes, far more than an element set holds"},
        Refusal{"csv line too long", csv_heading + replaced(csv_row, "VANGUARD 1", std::string(65536, 'V')),
                "bad:2: line longer than 65536 bytes"},
        Refusal{"xml omm too long", replaced(xml_of(sgp4_theory, good_epoch + good_ecc), "<body>",
                                             "<!--" + std::string(65536, 'x') + "-->\n<body>"),
                "bad:3: omm 1 is longer than 65536 bytes, far more than an element set holds"},
        Refusal{"xml bad tag", replaced(xml_of(sgp4_theory, good_epoch + good_ecc), "?>", "?/>"),
                "bad:1: is not XML: a tag is not well-formed here"},
        Refusal{"xml broken", "<ndm>\n<omm>\n</ndm>\n", "bad:3: is not XML: </ndm> doesn't have matching <ndm>."}),
    [](const ::testing::TestParamInfo<Refusal>& case_info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and wants them
        // unique: "csv 6-digit over 9" becomes csv_6_digit_over_9. A label with other punctuation,
        // or two alike once changed, would stop the test program at registration.
        std::string name = case_info.param.fault;
        for (char& c : name) {
            if (c == ' ' || c == '-') c = '_';
        }
        return name;
    });

}  // namespace
}  // namespace veldaro::aim
