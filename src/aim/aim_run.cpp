#include "aim/aim_run.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>

#include "aim/aim_errors.hpp"
#include "aim/batch.hpp"
#include "aim/data_files.hpp"
#include "aim/declination.hpp"
#include "aim/list_reader.hpp"
#include "aim/obstructions.hpp"
#include "aim/outage_output.hpp"
#include "aim/site_chart.hpp"
#include "aim/site_output.hpp"

namespace veldaro::aim {

namespace {

std::vector<Satellite> chosen_satellites(const Options& o) {
    if (!o.sats.empty()) {
        std::vector<Satellite> satellites;
        for (const std::string& text : o.sats) satellites.push_back(parse_satellite_argument(text));
        return satellites;
    }
    return read_satellite_list_file(o.list ? std::filesystem::path(*o.list) : default_satellite_list());
}

std::optional<double> typed_declination(const std::string& text) {
    if (text == "auto") return std::nullopt;
    const std::optional<double> value = read_declination(text);
    if (!value) throw UsageError("--declination '" + text + "': give auto or degrees from -180 to 180, east positive");
    return value;
}

ReportSettings settings_of(const Options& o) {
    ReportSettings s;
    s.model = o.model == "sphere" ? EarthModel::Sphere : EarthModel::Wgs84;
    s.declination_deg = typed_declination(o.declination);
    if (!s.declination_deg) s.year = o.date ? parse_model_date(*o.date) : today_model_date();
    if (!(std::fabs(o.min_elevation) <= 90)) throw UsageError("--min-elevation: give degrees from -90 to 90");
    s.min_elevation_deg = o.min_elevation;
    s.visible_only = o.visible_only;
    return s;
}

// The chart's day: the one given for the model, else today (UTC).
std::string chart_date(const Options& o) {
    if (o.date) return *o.date;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

Obstructions obstructions_of(const SkyOptions& o) {
    Obstructions obstructions;
    if (o.horizon) obstructions.skyline = read_skyline_file(*o.horizon);
    obstructions.skyline_magnetic = o.horizon_magnetic;
    obstructions.obstacle_distance_m = o.obstacle_distance_m;
    obstructions.obstacle_height_m = o.obstacle_height_m;
    return obstructions;
}

SiteInput site_of(const Options& o) {
    SiteInput site;
    site.name = o.name;
    site.position = parse_site_position(*o.site);
    if (o.height) site.height_m = parse_height(*o.height);
    return site;
}

void run_one_site(const Options& o, const SiteInput& site, const std::vector<PreparedSatellite>& satellites,
                  const ReportSettings& settings, const DeclinationModel* model) {
    SiteReport report;
    compute_site_report(site, satellites, settings, model, report);
    if (o.sky.svg) write_file_whole(*o.sky.svg, sky_chart_svg(site_chart(report, chart_date(o))));
    std::string out;
    if (o.sky.sun_outage_year) {
        const OutageRequest request{*o.sky.sun_outage_year, o.sky.dish_m, o.sky.frequency_ghz};
        append_outage_output(out, report, request, find_outages(report, request, !o.sats.empty()), o.format);
    } else {
        append_site_output(out, report, o.format, OutputPlace::Alone);
    }
    write_output(STDOUT_FILENO, out);
}

void run_sites_file(const Options& o, const std::vector<PreparedSatellite>& satellites, const ReportSettings& settings,
                    const DeclinationModel* model) {
    const bool from_stdin = *o.sites == "-";
    const int fd = from_stdin ? STDIN_FILENO : ::open(o.sites->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw DataError(*o.sites + ": cannot open: " + std::strerror(errno));
    struct Closer {
        int fd;
        bool owned;
        ~Closer() {
            if (owned) ::close(fd);
        }
    } closer{fd, !from_stdin};
    SitesReader reader(fd, from_stdin ? "stdin" : *o.sites);
    BatchSetup setup;
    setup.satellites = &satellites;
    setup.settings = settings;
    setup.model = model;
    setup.format = o.format;
    setup.jobs = o.jobs != 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    run_batch(reader, setup);
}

}  // namespace

void run_aim(const Options& o) {
    // Usage first, then data: a bad option is reported before any file is read.
    ReportSettings settings = settings_of(o);
    const std::optional<SiteInput> site = o.site ? std::optional(site_of(o)) : std::nullopt;
    const std::vector<Satellite> satellites = chosen_satellites(o);
    const Obstructions obstructions = obstructions_of(o.sky);
    if (obstructions.skyline || obstructions.obstacle_distance_m || obstructions.obstacle_height_m) {
        settings.obstructions = &obstructions;
    }
    std::unique_ptr<DeclinationModel> model;
    if (!settings.declination_deg) {
        model = std::make_unique<DeclinationModel>(shared_data_directory(), MAGNETIC_MODEL_NAME);
    }
    const std::vector<PreparedSatellite> prepared = prepare_satellites(satellites);
    if (site) run_one_site(o, *site, prepared, settings, model.get());
    else run_sites_file(o, prepared, settings, model.get());
}

}  // namespace veldaro::aim
