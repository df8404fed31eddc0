#include "aim/output/chart_svg.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "aim/input/name_text.hpp"
#include "aim/output/xml_text.hpp"

namespace veldaro::aim {

namespace {

const char* mark_class(ChartMark mark) {
    switch (mark) {
    case ChartMark::Visible: return "visible";
    case ChartMark::Low: return "low";
    case ChartMark::Blocked: return "blocked";
    }
    return "";
}

// The name first, as a viewer's search finds it, then the slot and the skew.
struct LabelWords {
    std::string name, slot, skew;
    double width(double size) const {
        return static_cast<double>(text_width(name) + text_width(slot) + text_width(skew)) * LABEL_CHAR_EM * size + 2;
    }
};

LabelWords words_of(const ChartSatellite& s) {
    LabelWords w{s.mark == ChartMark::Blocked ? s.name + " (blocked)" : s.name, {}, {}};
    if (!s.slot.empty()) w.slot = " " + s.slot;
    if (!s.skew.empty()) w.skew = ", " + s.skew;
    return w;
}

// From the mark to the nearest edge of its label, when the label stands
// away from the mark: the line begins at the mark's centre.
void draw_leader(std::string& out, const PlacedSatellite& p, const Box& b) {
    const bool moved = b.y1 < p.y - MARK_HALF - 1.5 || b.y0 > p.y + MARK_HALF + 1.5 || b.x0 > p.x || b.x1 < p.x;
    if (!moved) return;
    const double to_x = std::clamp(p.x, b.x0, b.x1);
    const double to_y = std::clamp(p.y, b.y0, b.y1);
    line(out, p.x, p.y, to_x, to_y, "class=\"leader\" stroke=\"#707070\" stroke-width=\"0.7\"");
}

// xml:space keeps the blank at the start of a tspan, which viewers drop otherwise.
void draw_label(std::string& out, const ChartSatellite& s, const LabelWords& w, const Box& b, double size) {
    // A pale ground under the name keeps it legible over the grid and the skyline.
    out += "<rect class=\"label-ground\" x=\"" + num(b.x0) + "\" y=\"" + num(b.y0) + "\" width=\"" + num(b.x1 - b.x0) +
           "\" height=\"" + num(b.y1 - b.y0) + "\" fill=\"white\" fill-opacity=\"0.8\"/>\n";
    out += "<text x=\"" + num((b.x0 + b.x1) / 2) + "\" y=\"" + num(b.y1 - 0.2 * size) +
           "\" class=\"label\" xml:space=\"preserve\" text-anchor=\"middle\" font-size=\"" + num(size) + "\"" +
           (s.mark == ChartMark::Low ? std::string(" fill=\"") + GREY + "\"" : "") + ">" + xml_escaped(w.name);
    if (!w.slot.empty()) out += "<tspan class=\"slot\">" + xml_escaped(w.slot) + "</tspan>";
    if (!w.skew.empty()) out += "<tspan class=\"skew\">" + xml_escaped(w.skew) + "</tspan>";
    out += "</text>\n";
}

}  // namespace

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

void draw_arc(std::string& out, const std::vector<SkyDirection>& arc,
              const std::function<ChartPoint(const SkyDirection&)>& at) {
    std::string path;
    bool drawing = false;
    for (const SkyDirection& d : arc) {
        if (d.elevation_deg < 0) {
            drawing = false;
            continue;
        }
        const ChartPoint p = at(d);
        path += (drawing ? " L" : " M") + num(p.x) + "," + num(p.y);
        drawing = true;
    }
    if (!path.empty()) {
        out += "<path class=\"arc\" fill=\"none\" stroke=\"black\" stroke-width=\"1.2\" d=\"" + path.substr(1) + "\"/>\n";
    }
}

Box words_box(double x, double y, const std::string& words, double size, int anchor) {
    const double width = static_cast<double>(text_width(words)) * LABEL_CHAR_EM * size;
    const double x0 = x - width * (anchor + 1) / 2;
    return {x0 - 1, y - size, x0 + width + 1, y + 0.3 * size};
}

std::size_t draw_satellites(std::string& out, const std::vector<PlacedSatellite>& shown, const Box& area,
                            double label_size, const std::vector<Box>& keep_clear) {
    std::vector<LabelWords> words;
    std::vector<LabelMark> marks;
    for (const PlacedSatellite& p : shown) {
        words.push_back(words_of(*p.satellite));
        marks.push_back({p.x, p.y, words.back().width(label_size)});
    }
    const std::vector<std::optional<Box>> boxes = place_labels(marks, area, LABEL_LINE_EM * label_size, keep_clear);
    std::size_t left_off = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const PlacedSatellite& p = shown[i];
        out += std::string("<g class=\"satellite ") + mark_class(p.satellite->mark) + "\">\n";
        if (boxes[i]) draw_leader(out, p, *boxes[i]);
        draw_mark(out, p.x, p.y, p.satellite->mark);
        if (boxes[i]) draw_label(out, *p.satellite, words[i], *boxes[i], label_size);
        else ++left_off;
        out += "</g>\n";
    }
    return left_off;
}

void draw_legend(std::string& out, double left, double top, const LegendFacts& facts) {
    const double y = top;
    out += "<g class=\"legend\" font-size=\"11\">\n";
    draw_mark(out, left + 5, y, ChartMark::Visible);
    text_at(out, left + 15, y + 4, "visible", "");
    draw_mark(out, left + 85, y, ChartMark::Low);
    text_at(out, left + 95, y + 4, "under the minimum elevation", "");
    double x = left + 280;
    if (facts.with_skyline) {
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
    std::string notes;
    if (facts.below_horizon > 0) {
        notes += std::to_string(facts.below_horizon) + (facts.below_horizon == 1 ? " satellite" : " satellites") +
                 " of the list below the horizon, not drawn";
    }
    if (facts.left_off > 0) {
        notes += std::string(notes.empty() ? "" : "; ") + std::to_string(facts.left_off) +
                 (facts.left_off == 1 ? " name" : " names") + " left off for want of room (the csv has them all)";
    }
    if (facts.with_skew) notes += std::string(notes.empty() ? "" : "; ") + facts.skew_view_words;
    if (!notes.empty()) text_at(out, left, y + 24, notes, "class=\"notes\" fill=\"#404040\"");
    out += "</g>\n";
}

std::string declination_words(double declination_deg) {
    if (std::round(declination_deg * 10) == 0) return "0\u00b0";
    return num(std::fabs(declination_deg)) + "\u00b0 " + (declination_deg > 0 ? "E" : "W");
}

}  // namespace veldaro::aim
