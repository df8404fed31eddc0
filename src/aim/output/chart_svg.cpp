#include "aim/output/chart_svg.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "aim/core/name_text.hpp"
#include "aim/output/xml_text.hpp"

namespace veldaro::aim {

std::string num(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::round(value * 10) / 10,
                                         std::chars_format::fixed, 1);
    std::string text(buffer, ec == std::errc{} ? end : buffer);
    if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
    return text == "-0" ? "0" : text;
}

void text_at(std::string& out, double x, double y, const std::string& words, const std::string& attributes) {
    out += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" " + attributes + ">" + xml_escaped(words) + "</text>\n";
}

void line(std::string& out, double x1, double y1, double x2, double y2, const std::string& attributes) {
    out += "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) + "\" " +
           attributes + "/>\n";
}

void draw_mark(std::string& out, double x, double y, ChartMark mark) {
    const std::string centre = "cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"4\" ";
    switch (mark) {
    case ChartMark::Visible: out += "<circle class=\"mark\" " + centre + "fill=\"black\"/>\n"; break;
    case ChartMark::Low:
        out += "<circle class=\"mark\" " + centre + "fill=\"white\" stroke=\"" + GREY + "\" stroke-width=\"1.2\"/>\n";
        break;
    case ChartMark::Blocked:
        out += "<circle class=\"mark\" " + centre + "fill=\"white\" stroke=\"black\" stroke-width=\"1.2\"/>\n";
        line(out, x - 5, y - 5, x + 5, y + 5, "stroke=\"black\" stroke-width=\"1.4\"");
        line(out, x - 5, y + 5, x + 5, y - 5, "stroke=\"black\" stroke-width=\"1.4\"");
        break;
    }
}

void draw_arc(std::string& out, const std::vector<SkyDirection>& arc, const ChartPlace& at,
              std::vector<Segment>& lines) {
    std::string path;
    bool drawing = false;
    ChartPoint last;
    for (const SkyDirection& d : arc) {
        if (d.elevation_deg < 0) {
            drawing = false;
            continue;
        }
        const ChartPoint p = at(d);
        if (drawing) lines.push_back({last.x, last.y, p.x, p.y});
        path += (drawing ? " L" : " M") + num(p.x) + "," + num(p.y);
        drawing = true;
        last = p;
    }
    if (!path.empty()) {
        out += "<path class=\"arc\" fill=\"none\" stroke=\"black\" stroke-width=\"1.2\" d=\"" + path.substr(1) + "\"/>\n";
    }
}

void add_circle(std::vector<Segment>& lines, double cx, double cy, double r) {
    constexpr int PIECES = 180;
    for (int i = 0; i < PIECES; ++i) {
        const double a0 = 2 * std::numbers::pi * i / PIECES;
        const double a1 = 2 * std::numbers::pi * (i + 1) / PIECES;
        lines.push_back({cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1)});
    }
}

Box words_box(double x, double y, const std::string& words, double size, int anchor) {
    const double width = static_cast<double>(text_width(words)) * LABEL_CHAR_EM * size;
    const double x0 = x - width * (anchor + 1) / 2;
    return {x0 - 1, y - size, x0 + width + 1, y + 0.3 * size};
}

std::string declination_words(double declination_deg) {
    if (std::round(declination_deg * 10) == 0) return "0\u00b0";
    return num(std::fabs(declination_deg)) + "\u00b0 " + (declination_deg > 0 ? "E" : "W");
}

}  // namespace veldaro::aim
