#include "aim/output/element_columns.hpp"

#include "aim/core/number_text.hpp"
#include "aim/output/column_model.hpp"
#include "aim/output/json_output.hpp"
#include "aim/output/time_text.hpp"

namespace veldaro::aim {

namespace {

using enum ColumnId;

std::string key(ColumnId id) { return std::string(column(id).name); }

}  // namespace

const char* elements_state_word(const ElementsAge& age) { return age.stale ? "stale" : "current"; }

void append_elements_csv(std::string& out, const ReportSettings& settings, const PreparedSatellite& satellite) {
    if (!satellite.elements) {
        out += ",,,";
        return;
    }
    const ElementsAge& age = *satellite.elements;
    (out += ',') += iso_time(age.epoch_utc_s, settings.zone);
    out += ',';
    append_fixed(out, age.age_days, column(ElementsAgeDays).csv_decimals);
    (out += ',') += elements_state_word(age);
}

void add_elements_json(nlohmann::ordered_json& satellite_json, const ReportSettings& settings,
                       const PreparedSatellite& satellite) {
    if (!satellite.elements) {
        satellite_json[key(ElementsEpoch)] = nullptr;
        satellite_json[key(ElementsAgeDays)] = nullptr;
        satellite_json[key(ElementsState)] = nullptr;
        return;
    }
    const ElementsAge& age = *satellite.elements;
    satellite_json[key(ElementsEpoch)] = iso_time(age.epoch_utc_s, settings.zone);
    satellite_json[key(ElementsAgeDays)] = json_rounded(age.age_days, column(ElementsAgeDays).json_decimals);
    satellite_json[key(ElementsState)] = elements_state_word(age);
}

std::string elements_epoch_cell(const ReportSettings& settings, const PreparedSatellite& satellite) {
    return satellite.elements ? iso_time(satellite.elements->epoch_utc_s, settings.zone) : "-";
}

std::string elements_age_cell(const PreparedSatellite& satellite) {
    if (!satellite.elements) return "-";
    std::string cell;
    append_fixed(cell, satellite.elements->age_days, 1);
    if (satellite.elements->stale) cell += " stale";
    return cell;
}

}  // namespace veldaro::aim
