// The csv output: one header line, then one record per site and satellite.
// RFC 4180 quoting, '.' as the decimal point, angles to 2 decimals, range
// to 1, the delay to 3; longitudes east positive; azimuths from 0 to below
// 360 and skews above -90 to 90 as written; the skew, range and delay stay
// empty where the model gives none. The clearance over a skyline (empty
// without one), then the obstacle's columns when they are asked for, then
// the delay. Heights and distances at the site in the run's unit, which the
// column's name ends with.
#pragma once

#include "aim/output/part.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "aim/core/text_buffer.hpp"
#include "aim/output/text_out.hpp"
#include "aim/report/obstructions.hpp"
#include "aim/report/site_pointing.hpp"

namespace veldaro::aim {

// The installer's columns come after the delay, when asked for.
std::string csv_header(const Obstructions* obstructions, LengthUnit lengths,
                       const InstallerSettings* installer = nullptr);

void append_csv_field(std::string& out, std::string_view text);

// Each satellite's name and longitude fields, the same on every site's
// rows, made once for a run of many sites. Points into `satellites`, which
// must outlive it.
class CsvSatelliteFields {
public:
    explicit CsvSatelliteFields(const std::vector<PreparedSatellite>& satellites);
    // The fields of one of those satellites; null for another (a site's own).
    const RowPiece* of(const PreparedSatellite& satellite) const;

private:
    const PreparedSatellite* first_;
    std::vector<RowPiece> fields_;
};

// The rows of one site; `satellite_fields` the run's, when it has made them.
void append_csv_records(std::string& out, const ReportSettings& settings, const SitePointing& pointing);
void append_csv_records(TextBuffer& out, const ReportSettings& settings, const SitePointing& pointing,
                        const CsvSatelliteFields* satellite_fields);

}  // namespace veldaro::aim
