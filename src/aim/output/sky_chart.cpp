#include "aim/output/sky_chart.hpp"

#include "aim/output/chart_forms.hpp"
#include "aim/output/chart_svg.hpp"
#include "aim/output/xml_text.hpp"

namespace veldaro::aim {

std::string sky_chart_svg(const SkyChart& chart, ChartForm form) {
    const ChartSize size = form == ChartForm::Polar ? POLAR_SIZE : STRIP_SIZE;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(size.width) +
                      "\" height=\"" + num(size.height) + "\" viewBox=\"0 0 " + num(size.width) + " " +
                      num(size.height) + "\" font-family=\"sans-serif\">\n";
    out += "<title>" + xml_escaped(chart.title) + "</title>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    text_at(out, 70, 30, chart.title, "class=\"title\" font-size=\"18\" font-weight=\"bold\"");
    text_at(out, 70, 52, chart.subtitle, "class=\"subtitle\" font-size=\"12\"");
    if (form == ChartForm::Polar) draw_polar(out, chart);
    else draw_strip(out, chart);
    out += "</svg>\n";
    return out;
}

}  // namespace veldaro::aim
