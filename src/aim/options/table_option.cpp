#include "aim/options/table_option.hpp"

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

}  // namespace veldaro::aim
