// The columns of a sites file from its header's names and from the choices
// on the command line. The spellings are those spreadsheets and GPS tools
// write; a foot is 0.3048 m exactly (the international yard and pound
// agreement of 1959).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aim/core/errors.hpp"
#include "aim/input/site_columns.hpp"
#include "support/expect_error.hpp"

namespace veldaro::aim {
namespace {

using veldaro::testing::message_thrown;

CsvRecord header(std::vector<std::string> fields) { return CsvRecord{std::move(fields), 1}; }

TEST(SiteColumns, HeaderSpellingsNameTheirField) {
    // metres_per_unit is empty when the heading names no unit, which is not the same as 1.0 for
    // metres written out: an empty one leaves the unit open.
    struct Case {
        const char* text;
        SiteField field;
        std::optional<double> metres_per_unit;
    };
    // The spellings show what is ignored: case (beyond ASCII too, as in the capital form of
    // Längengrad), spaces around and inside brackets, and words for the reference level such as
    // MSL or a.s.l. The unit may stand in brackets, after an underscore or after a space. One
    // kilometre is 1000.0 metres per unit.
    const Case cases[] = {
        {"name", SiteField::Name, {}},          {" Site ", SiteField::Name, {}},
        {"CUSTOMER", SiteField::Name, {}},      {"Id", SiteField::Name, {}},
        {"Latitude", SiteField::Latitude, {}},  {"LAT", SiteField::Latitude, {}},
        {"lat_deg", SiteField::Latitude, {}},   {"Latitude (\u00b0)", SiteField::Latitude, {}},
        {"longitude", SiteField::Longitude, {}}, {"Lon", SiteField::Longitude, {}},
        {"lng", SiteField::Longitude, {}},      {"Long", SiteField::Longitude, {}},
        {"Height", SiteField::Height, {}},      {"height_m", SiteField::Height, 1.0},
        {"Height (m)", SiteField::Height, 1.0}, {"HEIGHT ( FT )", SiteField::Height, 0.3048},
        {"height_ft", SiteField::Height, 0.3048}, {"Altitude (feet)", SiteField::Height, 0.3048},
        {"alt", SiteField::Height, {}},         {"Declination", SiteField::Declination, {}},
        // A height in any unit and from the sea or the ellipsoid, as offices and GPS tools head it.
        {"Altitude ft", SiteField::Height, 0.3048}, {"Height [m]", SiteField::Height, 1.0},
        {"Height m", SiteField::Height, 1.0},   {"H\u00f6he (m)", SiteField::Height, 1.0},
        {"HAE (m)", SiteField::Height, 1.0},    {"Height_km", SiteField::Height, 1000.0},
        {"Elevation (m a.s.l.)", SiteField::Height, 1.0}, {"Altitude MSL (ft)", SiteField::Height, 0.3048},
        {"H\u00f6he \u00fc. NN", SiteField::Height, {}}, {"Altitud (metros)", SiteField::Height, 1.0},
        {"Quota (m s.l.m.)", SiteField::Height, 1.0}, {"GPS Altitude", SiteField::Height, {}},
        // German, French, Spanish, Italian and Portuguese, and the forms of a GPS export.
        {"Breitengrad", SiteField::Latitude, {}}, {"L\u00e4ngengrad", SiteField::Longitude, {}},
        {"LÄNGENGRAD", SiteField::Longitude, {}}, {"Breite", SiteField::Latitude, {}},
        {"L\u00e4nge", SiteField::Longitude, {}}, {"Latitud", SiteField::Latitude, {}},
        {"Longitud", SiteField::Longitude, {}}, {"Latitudine", SiteField::Latitude, {}},
        {"Longitudine", SiteField::Longitude, {}}, {"Latitude (WGS84)", SiteField::Latitude, {}},
        {"GPS Latitude", SiteField::Latitude, {}}, {"Lat \u00b0", SiteField::Latitude, {}},
        {"Lon\u00ba", SiteField::Longitude, {}}, {"Geogr. Breite", SiteField::Latitude, {}},
        {"Nom", SiteField::Name, {}},           {"Nome", SiteField::Name, {}},
        {"Nombre", SiteField::Name, {}},        {"Customer ID", SiteField::Name, {}},
        {"D\u00e9clinaison magn\u00e9tique", SiteField::Declination, {}},
        {"Magnetic declination", SiteField::Declination, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<FieldName> name = read_field_name(c.text);
        // Stops here on an unknown heading, since the lines below dereference name.
        ASSERT_TRUE(name);
        EXPECT_EQ(name->field, c.field);
        EXPECT_EQ(name->metres_per_unit, c.metres_per_unit);
    }
}

TEST(SiteColumns, OtherColumnsAreNoneOfTheSitesFields) {
    // Near misses: a heading that merely contains a known word is not that field. "sat_longitude"
    // is the satellite's, "Nombre de calle" begins with a word for the name but is a street's, and
    // "Latitude (rad)" is in a unit the reader does not take for degrees.
    for (const char* text : {"Address", "Phone", "sat_longitude", "longitude_source", "site_id", "satellite",
                             "magnetic_azimuth", "Latitude Ref", "Latitude (rad)", "Nombre de calle", "Name 2", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(read_field_name(text));
    }
}

// Never passed over as another column: a height read in the wrong unit, or
// not at all, puts the dish at the wrong height without a word.
TEST(SiteColumns, AHeightInAUnitNotKnownIsRefusedUnlessAnotherColumnHoldsTheHeight) {
    // Reading the heading alone does not throw: it reports the unit it could not place, and
    // site_columns decides whether that matters.
    EXPECT_EQ(read_field_name("Height (in)")->unknown, "in");
    const CsvRecord inches = header({"name", "lat", "lon", "Height (in)"});
    EXPECT_EQ(message_thrown<ParseError>([&] { site_columns(&inches, {}, {}); }),
              "column 4 'Height (in)': 'in' is no unit of a height (m, ft or km): give the height's column and unit "
              "with --columns, as height_m=4 or height_ft=4");
    // Choosing the column does not help by itself, as height=4 says nothing about the unit and the
    // heading's is still unknown. Only a key with its own unit, such as height_ft=4 below, settles
    // it.
    EXPECT_EQ(message_thrown<ParseError>([&] { site_columns(&inches, parse_column_choices("height=4"), {}); }),
              "column 4 'Height (in)': 'in' is no unit of a height (m, ft or km): give the height's column and unit "
              "with --columns, as height_m=4 or height_ft=4");
    EXPECT_DOUBLE_EQ(site_columns(&inches, parse_column_choices("height_ft=4"), {}).height_metres_per_unit, 0.3048);
    // "Altitude accuracy (m)" looks like a height that is not fully understood, but the next
    // column is one that is, so the first is passed over without an error. Indexes in SiteColumns
    // count from 0, so 4u is the fifth column, while messages and command-line choices count from
    // 1.
    const CsvRecord both = header({"name", "lat", "lon", "Altitude accuracy (m)", "Altitude (ft)"});
    const SiteColumns c = site_columns(&both, {}, {});
    EXPECT_EQ(c.height, 4u);
    EXPECT_DOUBLE_EQ(c.height_metres_per_unit, 0.3048);
}

// The column that tells a row in messages: its id, else its name.
TEST(SiteColumns, ARowIsToldByItsIdElseItsName) {
    // The id column wins over the name although it comes last. Without either an id or a header,
    // the first column, index 0, tells the row.
    const CsvRecord with_id = header({"Name", "lat", "lon", "Customer ID"});
    EXPECT_EQ(site_columns(&with_id, {}, {}).id, 3u);
    const CsvRecord names = header({"lat", "lon", "Nom"});
    EXPECT_EQ(site_columns(&names, {}, {}).id, 2u);
    EXPECT_EQ(site_columns(nullptr, {}, {}).id, 0u);
}

TEST(SiteColumns, AnExportsHeaderFindsItsColumns) {
    const CsvRecord h = header({"Customer ID", "Name", "Address", "Latitude", "Longitude", "Height (ft)", "Phone"});
    const SiteColumns c = site_columns(&h, {}, parse_column_list("customer id, PHONE"));
    EXPECT_FALSE(c.positional);
    EXPECT_EQ(c.name, 1u);
    EXPECT_EQ(c.latitude, 3u);
    EXPECT_EQ(c.longitude, 4u);
    EXPECT_EQ(c.height, 5u);
    EXPECT_DOUBLE_EQ(c.height_metres_per_unit, 0.3048);
    EXPECT_FALSE(c.declination);
    // The requested columns are matched whatever their case, and their names come back in the
    // header's spelling: "customer id" gives "Customer ID" and "PHONE" gives "Phone".
    EXPECT_EQ(c.kept, (std::vector<std::size_t>{0, 6}));
    EXPECT_EQ(c.kept_names, (std::vector<std::string>{"Customer ID", "Phone"}));
}

// "name" is taken before "site", "customer" and "id", whatever their order.
TEST(SiteColumns, TheBestNameAliasWins) {
    // The aliases rank by word and not by position: "site" wins from the last place over "id" and
    // "customer" before it.
    const CsvRecord h = header({"id", "customer", "lat", "lon", "site"});
    EXPECT_EQ(site_columns(&h, {}, {}).name, 4u);
    const CsvRecord both = header({"Name", "lat", "lon", "id"});
    EXPECT_EQ(site_columns(&both, {}, {}).name, 0u);
}

// A header is read by its names, whatever their order: a row under it has
// the header's fields, no more (a fourth is not the height under three).
TEST(SiteColumns, AHeaderOfTheHeaderlessOrderIsReadByItsNames) {
    const CsvRecord h = header({"NAME", "LATITUDE", "LONGITUDE"});
    const SiteColumns named = site_columns(&h, {}, {});
    EXPECT_FALSE(named.positional);
    EXPECT_EQ(named.latitude, 1u);
    EXPECT_FALSE(named.height);
    // The header resembles the program's own results, so it can serve as a sites file again. That
    // needs "sat_longitude" not to count as a second longitude, which would be refused as two
    // columns for one field, and "elevation" to give way to "height_m".
    const CsvRecord own_output = header({"site", "latitude", "longitude", "height_m", "declination", "satellite",
                                         "sat_longitude", "azimuth", "elevation"});
    const SiteColumns c = site_columns(&own_output, {}, {});
    EXPECT_FALSE(c.positional);
    EXPECT_EQ(c.satellite, 5u);
    EXPECT_EQ(c.height, 3u);  // an elevation is the height only without a height or an altitude
}

TEST(SiteColumns, ChoicesByNumberAndByNameOverTheHeader) {
    const CsvRecord h = header({"A", "B", "Y", "X", "Elev (ft)"});
    // A choice may be a number counted from 1 or a heading in any case: name=2 is index 1, and
    // lat=y finds "Y" at index 2. None of the first four headings means anything by itself, so
    // those columns are found through the choices alone.
    const SiteColumns c = site_columns(&h, parse_column_choices("name=2, lat=y,lon=4,height=5"), {});
    EXPECT_EQ(c.name, 1u);
    EXPECT_EQ(c.latitude, 2u);
    EXPECT_EQ(c.longitude, 3u);
    EXPECT_EQ(c.height, 4u);
    EXPECT_DOUBLE_EQ(c.height_metres_per_unit, 0.3048);  // the heading's unit, as the key gives none
    // No name is chosen and no heading offers one, and that is accepted: of the fields, only a
    // missing latitude or longitude is refused in these tests.
    const SiteColumns feet = site_columns(&h, parse_column_choices("lat=3,lon=4,height_ft=5"), {});
    EXPECT_DOUBLE_EQ(feet.height_metres_per_unit, 0.3048);
    // Without a header a choice can only be a number, and a kept column has no heading to take its
    // name from, so one is made from its number: column 1 becomes "column_1".
    const SiteColumns no_header = site_columns(nullptr, parse_column_choices("lat=7,lon=8"), parse_column_list("1"));
    EXPECT_EQ(no_header.latitude, 6u);
    EXPECT_EQ(no_header.kept_names, (std::vector<std::string>{"column_1"}));
}

TEST(SiteColumns, WrongChoicesAndHeadersSayWhy) {
    const CsvRecord h = header({"name", "lat", "lon"});
    const CsvRecord twice = header({"lat", "lon", "Latitude"});
    const CsvRecord no_lon = header({"name", "lat", "x"});
    // The refusals come in two stages. parse_column_choices rejects what the text alone shows,
    // such as lat=3,lon=3, or Who and who, which are one heading whatever the case. site_columns
    // rejects what needs the header: lat=lat and lon=2 clash only once lat is found to be column
    // 2. The twenty nines exceed a 64-bit integer, yet must get the same message as 65538, the
    // first column past the limit, and not wrap round to a small number.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { parse_column_choices("lat"); }, "give FIELD=COLUMN for each column, as lat=4 or lat=Latitude"},
        {[] { parse_column_choices("colour=3"); },
         "'colour' is none of name, id, lat, lon, height (height_ft for feet, height_km), declination"},
        {[] { parse_column_choices("lat=0"); }, "column 0: columns are counted from 1"},
        // 65536 bytes hold at most 65536 delimiters: 65537 empty fields.
        {[] { parse_column_choices("lat=99999999999999999999"); },
         "column 99999999999999999999 is past the last a file can have, column 65537 of a line of 65536 bytes: "
         "give a column's number, counted from 1"},
        {[] { parse_column_choices("lat=65538"); },
         "column 65538 is past the last a file can have, column 65537 of a line of 65536 bytes: "
         "give a column's number, counted from 1"},
        {[] { parse_column_choices("lat=3,lon=3"); },
         "lat=3 and lon=3 choose one column for the latitude and the longitude: give each its own column"},
        {[] { parse_column_choices("name=Who,lat=2,height=who"); },
         "name=Who and height=who choose one column for the name and the height: give each its own column"},
        {[] { parse_column_choices("lat=3,lat=4"); }, "lat=3 and lat=4 both choose the latitude: give it once"},
        {[] { parse_column_choices("Latitude=2, lat=4"); },
         "Latitude=2 and lat=4 both choose the latitude: give it once"},
        {[] { parse_column_choices("height_ft=4,height=5"); },
         "height_ft=4 and height=5 both choose the height: give it once"},
        {[&] { site_columns(&h, parse_column_choices("lat=lat,lon=2"), {}); },
         "lat=lat and lon=2 both name column 2: give each field its own column"},
        {[] { parse_column_list("id,,phone"); }, "a column is missing: give its number (from 1) or its header name"},
        {[&] { site_columns(&h, {}, parse_column_list("phone")); },
         "no column is named 'phone'; the header names name, lat, lon"},
        {[&] { site_columns(&h, {}, parse_column_list("4")); }, "column 4: the header has only 3 columns"},
        {[] { site_columns(nullptr, {}, parse_column_list("id")); },
         "'id' names a column, but the file's first line names no columns"},
        {[&] { site_columns(&twice, {}, {}); }, "columns 1 and 3 both hold the latitude; choose one with --columns"},
        {[&] { site_columns(&no_lon, {}, {}); }, "no column holds the longitude: name one with --columns lon=N"},
        {[] { site_columns(nullptr, parse_column_choices("lon=2"), {}); },
         "no column holds the latitude: name one with --columns lat=N"},
    };
    for (const auto& [call, message] : cases) {
        // The calls have no label of their own, so the expected message tells which one failed.
        SCOPED_TRACE(message);
        EXPECT_EQ(message_thrown<ParseError>(call), message);
    }
}

}  // namespace
}  // namespace veldaro::aim
