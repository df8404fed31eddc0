// A printer for tests: keeps every character it accepts and, when told to,
// answers the k-th character it is handed with a chosen failing status.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "textio/output_channels.hpp"

namespace veldaro {

inline bool operator==(const PrinterStatus& a, const PrinterStatus& b) {
    return a.out_of_paper == b.out_of_paper && a.io_error == b.io_error && a.timeout == b.timeout;
}

inline std::ostream& operator<<(std::ostream& out, const PrinterStatus& s) {
    return out << "{out_of_paper " << s.out_of_paper << ", io_error " << s.io_error << ", timeout " << s.timeout
               << "}";
}

}  // namespace veldaro

namespace veldaro::testing {

class RecordingPrinter : public PrinterPort {
public:
    // The character handed over as number `k` (counting from 1) is refused
    // with `status`; it is not kept. Characters after it are kept again.
    RecordingPrinter& fail_at(std::size_t k, PrinterStatus status);

    PrinterStatus send(std::uint8_t ch) override;

    // The characters accepted, in order.
    const std::string& printed() const { return printed_; }
    // How many characters were handed over, refused ones included.
    std::size_t calls() const { return calls_; }

private:
    std::string printed_;
    std::size_t calls_ = 0;
    std::size_t fail_at_ = 0;
    PrinterStatus fail_status_{};
};

}  // namespace veldaro::testing
