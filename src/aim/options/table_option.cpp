#include "aim/options/table_option.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace veldaro::aim {

void describe_option(CLI::Option& option, const OptionRow& row) {
    option.description(std::string(row.help));
    if (!row.value.empty()) option.type_name(std::string(row.value));
    if (row.completion == Completion::OneOf) {
        std::vector<std::string> words;
        words.reserve(row.words.size());
        for (const OptionWord& word : row.words) words.emplace_back(word.text);
        option.check(CLI::IsMember(words));
    }
}

const CLI::Validator& decimal_digits() {
    static const CLI::Validator check(
        [](std::string& text) -> std::string {
            const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
            // The range check's words would show nothing between two blanks.
            if (text.empty()) return "an empty value '': give a whole number in decimal digits";
            // Text that is no number at all is left to the range check's words.
            if (!is_digit(text.front())) return "";
            if (!std::all_of(text.begin(), text.end(), is_digit)) {
                return "give a whole number in decimal digits, not '" + text + "'";
            }
            text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
            return "";
        },
        "", "decimal");
    return check;
}

}  // namespace veldaro::aim
