#include "support/recording_printer.hpp"

namespace veldaro::testing {

RecordingPrinter& RecordingPrinter::fail_at(std::size_t k, PrinterStatus status) {
    fail_at_ = k;
    fail_status_ = status;
    return *this;
}

PrinterStatus RecordingPrinter::send(std::uint8_t ch) {
    calls_ += 1;
    if (calls_ == fail_at_) return fail_status_;
    printed_.push_back(static_cast<char>(ch));
    return {};
}

}  // namespace veldaro::testing
