#include "aim/output/sky_chart.hpp"

#include "aim/output/chart_forms.hpp"
#include "aim/output/chart_svg.hpp"
#include "aim/output/xml_text.hpp"

namespace veldaro::aim {

std::string sky_chart_svg(const SkyChart& chart, ChartForm form) {
    const double width = form == ChartForm::Polar ? POLAR_SIZE.width : STRIP_SIZE.width;
    std::string body;
    text_at(body, 70, 30, chart.title, "class=\"title\" font-size=\"18\" font-weight=\"bold\"");
    text_at(body, 70, 52, chart.subtitle, "class=\"subtitle\" font-size=\"12\"");
    // The height is known once the key, if any, is drawn.
    const double height = form == ChartForm::Polar ? draw_polar(body, chart) : draw_strip(body, chart);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(width) + "\" height=\"" +
           num(height) + "\" viewBox=\"0 0 " + num(width) + " " + num(height) + "\" font-family=\"sans-serif\">\n" +
           "<title>" + xml_escaped(chart.title) + "</title>\n" + "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n" +
           body + "</svg>\n";
}

}  // namespace veldaro::aim
