#include "support/screen_text.hpp"

namespace veldaro::testing {

std::string row_text(const Console& console, int row) {
    std::string text;
    for (int col = 1; col <= console.width; ++col) {
        text += static_cast<char>(console_cell(console, row, col).ch);
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool screen_blank(const Console& console) {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int col = 1; col <= MAX_COLUMNS; ++col) {
            if (console_cell(console, row, col) != Cell{' ', TEXT_ATTRIBUTE}) return false;
        }
    }
    return true;
}

}  // namespace veldaro::testing
