// The program a surveyor runs: the terminal (or a pipe) for the screen and
// keyboard, printers from the environment, then the one run, whose exit
// status tells a caller whether it failed.
#include <csignal>

#include "dialogue/program_flow.hpp"
#include "platform/file_system.hpp"
#include "platform/platform_io.hpp"
#include "platform/printer_ports.hpp"
#include "platform/standard_streams.hpp"
#include "textio/run_state.hpp"

int main() {
    using namespace veldaro;
    standard_streams_open();
    // A reader of the screens that goes away must not end the run: the
    // display's writes then fail quietly and the report is still made.
    std::signal(SIGPIPE, SIG_IGN);
    PlatformIo io = platform_io_open(0, 1);
    file_system_start();
    // A stop while a printer is waited for is served as at a prompt.
    PrinterPorts printers = printer_ports_from_environment(io.serve_stops);

    RunState run;
    console_start(run.console, io.start, io.display.get());
    run.keys = io.keys.get();
    for (std::size_t i = 0; i < run.printers.size(); ++i) run.printers[i].port = printers.ports[i].get();

    const int status = run_program(run);

    platform_io_close(io);
    close_printer_ports(printers);
    return status;
}
