// The host's printers 1 to 3. Each is chosen by an environment variable,
// VELDARO_LPT1 to VELDARO_LPT3, read once at start-up:
//   - a device path (a character device such as /dev/usb/lp0): every
//     character is written to it and its outcome read back;
//   - a plain file path: the characters are appended to the file;
//   - "|command": the command is started by /bin/sh with the first character
//     and reads the text on its standard input (a print spooler);
//   - unset or empty: no printer is attached.
// Every character reports out of paper, I/O error or time-out as the PC
// printer service does. SIGTERM or SIGHUP while a printer or command does
// not take a character ends the wait at once with BreakRequest (a quiet
// end); a command is then left to finish on its own, as at every end. A
// stop request while a printer or command is waited for is served by the
// function the ports are given (the program's, which hands the terminal
// back), and the wait goes on after the continue.
#pragma once

#include "platform/platform_only.hpp"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

#include "textio/output_channels.hpp"

namespace veldaro {

// Serves a stop request: hands the terminal back, stops the process and
// takes the terminal again once it is continued. Empty: nothing to serve.
using ServeStops = std::function<void()>;

// How long a printer may take to accept one character, not counting the
// time the process is stopped.
inline constexpr std::chrono::milliseconds PRINTER_TIMEOUT{5000};

// A printer port of this layer. finish() (of PrinterPort) ends its use at
// the end of a report: it closes what was opened and, for a command, closes
// its input and waits for it to exit; a break signal ends that wait, leaving
// the command to finish on its own. release() closes without waiting, as the
// program's end does. A port that was finished or released reports an I/O
// error for any further character.
class HostPrinterPort : public PrinterPort {
public:
    PrinterStatus finish() override = 0;
    virtual void release() = 0;
};

// The ports of printers 1 to 3, by index 0 to 2.
struct PrinterPorts {
    std::array<std::unique_ptr<HostPrinterPort>, 3> ports;
};

// The port a setting names (the forms above). Nothing is opened or started
// before the first character.
std::unique_ptr<HostPrinterPort> make_printer_port(std::string_view setting,
                                                   std::chrono::milliseconds timeout = PRINTER_TIMEOUT,
                                                   const ServeStops& serve = {});

// Reads VELDARO_LPT1 to VELDARO_LPT3 and makes the three ports.
PrinterPorts printer_ports_from_environment(const ServeStops& serve = {});

// Releases all three ports; called once at the program's end. A command
// still running gets the end of its input and is not waited for.
void close_printer_ports(PrinterPorts& ports);

}  // namespace veldaro
