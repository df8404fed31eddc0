#include "aim/input/element_file.hpp"

#include "aim/core/errors.hpp"
#include "aim/input/data_files.hpp"
#include "aim/input/omm_reader.hpp"
#include "aim/input/text.hpp"
#include "aim/input/tle_reader.hpp"

namespace veldaro::aim {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool heads_object_name(std::string_view text) {
    std::string_view line = text.substr(0, text.find('\n'));
    while (!line.empty()) {
        const std::size_t comma = line.find(',');
        if (ascii_upper(trimmed(line.substr(0, comma), " \t\r\"")) == "OBJECT_NAME") return true;
        line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
    }
    return false;
}

}  // namespace

ElementForm element_form_of(std::string_view text) {
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return ElementForm::Tle;
    const char c = text[first];
    if (c == '[' || c == '{') return ElementForm::OmmJson;
    if (c == '<') return ElementForm::OmmXml;
    return heads_object_name(text.substr(first)) ? ElementForm::OmmCsv : ElementForm::Tle;
}

std::vector<ElementSet> read_element_sets(std::string_view text, const std::string& file_label) {
    switch (element_form_of(text)) {
    case ElementForm::OmmJson:
        return read_omm_json(text, file_label);
    case ElementForm::OmmXml:
        return read_omm_xml(text, file_label);
    case ElementForm::OmmCsv:
        check_line_lengths(text, file_label);
        return read_omm_csv(text, file_label);
    case ElementForm::Tle:
        break;
    }
    check_line_lengths(text, file_label);
    return read_tle_sets(text, file_label);
}

std::vector<ElementSet> read_element_file(const std::string& path) {
    constexpr std::string_view kind = "element file";
    if (path == "-") {
        const std::string label = "standard input";
        return read_element_sets(read_input_bytes(InputFile::standard_input(), label, kind, false), label);
    }
    return read_element_sets(read_data_file(path, kind, false), path);
}

}  // namespace veldaro::aim
