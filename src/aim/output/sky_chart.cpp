#include "aim/output/sky_chart.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace veldaro::aim {

namespace {

constexpr double WIDTH = 1200, HEIGHT = 700;
constexpr double LEFT = 70, RIGHT = 1150;  // azimuth across: 3 px a degree
constexpr double TOP = 130, BOTTOM = 580;  // elevation 90 to 0: 5 px a degree
constexpr double PX_PER_AZ = (RIGHT - LEFT) / 360, PX_PER_EL = (BOTTOM - TOP) / 90;
constexpr double LABEL_SIZE = 10, LABEL_HEIGHT = 11, LABEL_CHAR_WIDTH = 6.8, LABEL_STEP = 12;
constexpr double LABEL_TOP_LIMIT = 66, LABEL_BOTTOM_LIMIT = BOTTOM - 2;
constexpr const char* GREY = "#808080";

std::string num(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::round(value * 10) / 10,
                                         std::chars_format::fixed, 1);
    std::string text(buffer, ec == std::errc{} ? end : buffer);
    if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
    return text == "-0" ? "0" : text;
}

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

struct Frame {
    double left_azimuth;  // the azimuth at the left edge
    double x(double azimuth_deg) const {
        const double from_left = azimuth_deg - left_azimuth;
        return LEFT + (from_left - 360 * std::floor(from_left / 360)) * PX_PER_AZ;
    }
    static double y(double elevation_deg) { return BOTTOM - std::clamp(elevation_deg, 0.0, 90.0) * PX_PER_EL; }
};

void text_at(std::string& out, double x, double y, const std::string& words, const std::string& attributes) {
    out += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" " + attributes + ">" + escaped(words) + "</text>\n";
}

void line(std::string& out, double x1, double y1, double x2, double y2, const std::string& attributes) {
    out += "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) + "\" " +
           attributes + "/>\n";
}

void draw_grid(std::string& out, const Frame& f) {
    static const char* const compass[] = {"N", "E", "S", "W"};
    out += "<g class=\"grid\" stroke=\"#c8c8c8\" stroke-width=\"0.8\">\n";
    for (int k = 0; k <= 12; ++k) line(out, LEFT + k * 30 * PX_PER_AZ, TOP, LEFT + k * 30 * PX_PER_AZ, BOTTOM, "");
    for (int e = 10; e <= 90; e += 10) line(out, LEFT, Frame::y(e), RIGHT, Frame::y(e), "");
    out += "</g>\n";
    line(out, LEFT, BOTTOM, RIGHT, BOTTOM, "class=\"horizon\" stroke=\"black\" stroke-width=\"1.5\"");
    out += "<g class=\"axis\" font-size=\"11\" text-anchor=\"middle\">\n";
    for (int k = 0; k <= 12; ++k) {
        const int azimuth = int(f.left_azimuth + k * 30) % 360;
        const double x = LEFT + k * 30 * PX_PER_AZ;
        text_at(out, x, BOTTOM + 16, std::to_string(azimuth) + "\u00b0", "");
        if (azimuth % 90 == 0) text_at(out, x, BOTTOM + 32, compass[azimuth / 90], "font-size=\"14\" font-weight=\"bold\"");
    }
    for (int e = 0; e <= 90; e += 10) text_at(out, LEFT - 8, Frame::y(e) + 4, std::to_string(e) + "\u00b0", "text-anchor=\"end\"");
    text_at(out, (LEFT + RIGHT) / 2, BOTTOM + 50, "azimuth (true)", "");
    text_at(out, 20, (TOP + BOTTOM) / 2, "elevation", "transform=\"rotate(-90 20 " + num((TOP + BOTTOM) / 2) + ")\"");
    out += "</g>\n";
}

// Straight in azimuth between the measured points, as the skyline is, so
// the outline runs through the points themselves, from the left edge round
// to the right one.
void draw_skyline(std::string& out, const Frame& f, const Skyline& skyline) {
    const double edge = Frame::y(skyline_elevation(skyline, f.left_azimuth));
    out += "<polygon class=\"skyline\" fill=\"#b4b4b4\" stroke=\"#404040\" stroke-width=\"1\" points=\"" + num(LEFT) +
           "," + num(BOTTOM) + " " + num(LEFT) + "," + num(edge);
    const std::vector<SkylinePoint>& points = skyline.points;
    const auto first = std::lower_bound(points.begin(), points.end(), f.left_azimuth,
                                        [](const SkylinePoint& p, double a) { return p.azimuth_deg < a; });
    for (std::size_t n = 0; n < points.size(); ++n) {
        const std::size_t at = (std::size_t(first - points.begin()) + n) % points.size();
        out += " " + num(f.x(points[at].azimuth_deg)) + "," + num(Frame::y(points[at].elevation_deg));
    }
    out += " " + num(RIGHT) + "," + num(edge) + " " + num(RIGHT) + "," + num(BOTTOM) + "\"/>\n";
}

// The arc above the horizon, broken where it dips below it.
void draw_arc(std::string& out, const Frame& f, const std::vector<SkyDirection>& arc) {
    std::string path;
    bool drawing = false;
    for (const SkyDirection& d : arc) {
        if (d.elevation_deg < 0) {
            drawing = false;
            continue;
        }
        path += (drawing ? " L" : " M") + num(f.x(d.azimuth_deg)) + "," + num(Frame::y(d.elevation_deg));
        drawing = true;
    }
    if (!path.empty()) {
        out += "<path class=\"arc\" fill=\"none\" stroke=\"black\" stroke-width=\"1.2\" d=\"" + path.substr(1) + "\"/>\n";
    }
}

void draw_min_elevation(std::string& out, double min_elevation_deg) {
    if (min_elevation_deg <= 0 || min_elevation_deg > 90) return;
    const double y = Frame::y(min_elevation_deg);
    line(out, LEFT, y, RIGHT, y, "class=\"min-elevation\" stroke=\"black\" stroke-width=\"1\" stroke-dasharray=\"8 5\"");
    text_at(out, RIGHT - 4, y - 4, "minimum " + num(min_elevation_deg) + "\u00b0", "font-size=\"10\" text-anchor=\"end\"");
}

std::string declination_words(double declination_deg) {
    if (std::round(declination_deg * 10) == 0) return "0\u00b0";
    return num(std::fabs(declination_deg)) + "\u00b0 " + (declination_deg > 0 ? "E" : "W");
}

// Magnetic north lies at the declination's true azimuth.
void draw_magnetic_north(std::string& out, const Frame& f, double declination_deg) {
    const double x = f.x(declination_deg);
    out += "<g class=\"magnetic-north\">\n";
    line(out, x, TOP - 6, x, BOTTOM, "stroke=\"black\" stroke-width=\"1\" stroke-dasharray=\"2 3\"");
    out += "<polygon points=\"" + num(x - 5) + "," + num(TOP - 6) + " " + num(x + 5) + "," + num(TOP - 6) + " " + num(x) +
           "," + num(TOP - 16) + "\" fill=\"black\"/>\n";
    const bool near_right = x > RIGHT - 150;
    text_at(out, near_right ? x - 8 : x + 8, TOP - 8, "magnetic north, declination " + declination_words(declination_deg),
            std::string("font-size=\"10\"") + (near_right ? " text-anchor=\"end\"" : ""));
    out += "</g>\n";
}

struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};

double label_width(const std::string& name) {
    const auto characters = std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return double(characters) * LABEL_CHAR_WIDTH + 2;
}

double overlap_area(const Box& a, const std::vector<Box>& taken) {
    double area = 0;
    for (const Box& t : taken) {
        if (t.overlaps(a)) area += (std::min(a.x1, t.x1) - std::max(a.x0, t.x0)) * (std::min(a.y1, t.y1) - std::max(a.y0, t.y0));
    }
    return area;
}

// The free place nearest the mark: above or below it, then beside it, then
// further out, where no label or mark already lies. When every place is
// taken, the one that covers least.
Box place_label(double mx, double my, double width, const std::vector<Box>& taken) {
    struct Candidate {
        double distance;
        Box box;
    };
    std::vector<Candidate> candidates;
    const auto add = [&](double x0, double y0) {
        x0 = std::clamp(x0, 2.0, WIDTH - 2 - width);
        const Box b{x0, y0, x0 + width, y0 + LABEL_HEIGHT};
        if (b.y0 < LABEL_TOP_LIMIT || b.y1 > LABEL_BOTTOM_LIMIT) return;
        const double dx = (b.x0 + b.x1) / 2 - mx;
        const double dy = (b.y0 + b.y1) / 2 - my;
        candidates.push_back({std::hypot(dx, dy * 1.5), b});
    };
    for (int level = 0; level < 30; ++level) {
        const double up = my - 6 - LABEL_HEIGHT - level * LABEL_STEP;
        const double down = my + 6 + level * LABEL_STEP;
        for (const double shift : {0.0, 0.5, -0.5, 1.0, -1.0}) {
            add(mx - width / 2 + shift * width, up);
            add(mx - width / 2 + shift * width, down);
        }
        // Beside the mark: rows alternately above and below it, and a
        // column further out every eight levels.
        const int row = (level % 2 == 0 ? 1 : -1) * ((level + 1) / 2);
        const int column = level / 8;
        const double beside = my - LABEL_HEIGHT / 2 + row * LABEL_STEP;
        add(mx + 8 + column * (width + 8), beside);
        add(mx - 8 - width - column * (width + 8), beside);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    const Candidate* least = nullptr;
    double least_area = 0;
    for (const Candidate& c : candidates) {
        const double area = overlap_area(c.box, taken);
        if (area == 0) return c.box;
        if (!least || area < least_area) least = &c, least_area = area;
    }
    return least ? least->box : Box{mx - width / 2, my - 6 - LABEL_HEIGHT, mx + width / 2, my - 6};
}

void draw_mark(std::string& out, double x, double y, ChartMark mark) {
    switch (mark) {
    case ChartMark::Visible:
        out += "<circle class=\"mark\" cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"4\" fill=\"black\"/>\n";
        break;
    case ChartMark::Low:
        out += "<circle class=\"mark\" cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"4\" fill=\"white\" stroke=\"" +
               GREY + "\" stroke-width=\"1.2\"/>\n";
        break;
    case ChartMark::Blocked:
        out += "<circle class=\"mark\" cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"4\" fill=\"white\" stroke=\"black\" "
               "stroke-width=\"1.2\"/>\n";
        line(out, x - 5, y - 5, x + 5, y + 5, "stroke=\"black\" stroke-width=\"1.4\"");
        line(out, x - 5, y + 5, x + 5, y - 5, "stroke=\"black\" stroke-width=\"1.4\"");
        break;
    }
}

const char* mark_class(ChartMark mark) {
    switch (mark) {
    case ChartMark::Visible: return "visible";
    case ChartMark::Low: return "low";
    case ChartMark::Blocked: return "blocked";
    }
    return "";
}

void draw_satellites(std::string& out, const Frame& f, std::vector<const ChartSatellite*> shown) {
    std::sort(shown.begin(), shown.end(),
              [&](const ChartSatellite* a, const ChartSatellite* b) { return f.x(a->azimuth_deg) < f.x(b->azimuth_deg); });
    std::vector<Box> taken;
    for (const ChartSatellite* s : shown) {
        const double x = f.x(s->azimuth_deg);
        const double y = Frame::y(s->elevation_deg);
        taken.push_back({x - 5, y - 5, x + 5, y + 5});
    }
    for (const ChartSatellite* s : shown) {
        const double x = f.x(s->azimuth_deg);
        const double y = Frame::y(s->elevation_deg);
        const std::string name = s->mark == ChartMark::Blocked ? s->name + " (blocked)" : s->name;
        const Box b = place_label(x, y, label_width(name), taken);
        taken.push_back(b);
        out += std::string("<g class=\"satellite ") + mark_class(s->mark) + "\">\n";
        const bool moved = b.y1 < y - 6 - 0.5 || b.y0 > y + 6 + 0.5 || b.x0 > x || b.x1 < x;
        if (moved) {
            const double ly = std::clamp(y, b.y0, b.y1);
            line(out, x, y, std::clamp(x, b.x0, b.x1), ly == y ? y : (b.y1 < y ? b.y1 : b.y0),
                 "stroke=\"#a0a0a0\" stroke-width=\"0.6\"");
        }
        draw_mark(out, x, y, s->mark);
        // A pale ground under the name keeps it legible over the grid and the skyline.
        out += "<rect class=\"label-ground\" x=\"" + num(b.x0) + "\" y=\"" + num(b.y0) + "\" width=\"" +
               num(b.x1 - b.x0) + "\" height=\"" + num(b.y1 - b.y0) + "\" fill=\"white\" fill-opacity=\"0.8\"/>\n";
        text_at(out, (b.x0 + b.x1) / 2, b.y1 - 2, name,
                std::string("class=\"label\" text-anchor=\"middle\" font-size=\"") + num(LABEL_SIZE) + "\"" +
                    (s->mark == ChartMark::Low ? std::string(" fill=\"") + GREY + "\"" : ""));
        out += "</g>\n";
    }
}

void draw_legend(std::string& out, bool with_skyline, std::size_t below_horizon) {
    const double y = HEIGHT - 40;
    out += "<g class=\"legend\" font-size=\"11\">\n";
    draw_mark(out, LEFT + 5, y, ChartMark::Visible);
    text_at(out, LEFT + 15, y + 4, "visible", "");
    draw_mark(out, LEFT + 85, y, ChartMark::Low);
    text_at(out, LEFT + 95, y + 4, "under the minimum elevation", "");
    double x = LEFT + 280;
    if (with_skyline) {
        draw_mark(out, x + 5, y, ChartMark::Blocked);
        text_at(out, x + 15, y + 4, "blocked by the skyline", "");
        out += "<rect x=\"" + num(x + 160) + "\" y=\"" + num(y - 6) + "\" width=\"20\" height=\"12\" fill=\"#b4b4b4\" "
               "stroke=\"#404040\"/>\n";
        text_at(out, x + 186, y + 4, "skyline", "");
        x += 250;
    }
    line(out, x, y, x + 30, y, "stroke=\"black\" stroke-width=\"1.2\"");
    text_at(out, x + 36, y + 4, "geostationary arc", "");
    line(out, x + 160, y, x + 190, y, "stroke=\"black\" stroke-dasharray=\"8 5\"");
    text_at(out, x + 196, y + 4, "minimum elevation", "");
    if (below_horizon > 0) {
        text_at(out, LEFT, y + 24,
                std::to_string(below_horizon) + (below_horizon == 1 ? " satellite" : " satellites") +
                    " of the list below the horizon, not drawn",
                "fill=\"#404040\"");
    }
    out += "</g>\n";
}

}  // namespace

std::string sky_chart_svg(const SkyChart& chart) {
    const Frame f{chart.centred_on_north ? 180.0 : 0.0};
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(WIDTH) +
                      "\" height=\"" + num(HEIGHT) + "\" viewBox=\"0 0 " + num(WIDTH) + " " + num(HEIGHT) +
                      "\" font-family=\"sans-serif\">\n";
    out += "<title>" + escaped(chart.title) + "</title>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    text_at(out, LEFT, 30, chart.title, "class=\"title\" font-size=\"18\" font-weight=\"bold\"");
    text_at(out, LEFT, 52, chart.subtitle, "class=\"subtitle\" font-size=\"12\"");
    if (chart.skyline) draw_skyline(out, f, *chart.skyline);
    draw_grid(out, f);
    draw_min_elevation(out, chart.min_elevation_deg);
    draw_magnetic_north(out, f, chart.declination_deg);
    draw_arc(out, f, chart.arc);
    std::vector<const ChartSatellite*> shown;
    for (const ChartSatellite& s : chart.satellites) {
        if (s.elevation_deg >= 0) shown.push_back(&s);
    }
    draw_satellites(out, f, shown);
    draw_legend(out, chart.skyline.has_value(), chart.satellites.size() - shown.size());
    out += "</svg>\n";
    return out;
}

}  // namespace veldaro::aim
