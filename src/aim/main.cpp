// veldaro-aim: where to point a satellite dish, from the command line.
// Exit status 0 on success, 1 for bad data, 2 for bad usage; every message
// goes to standard error.
#include <cstdio>
#include <exception>
#include <iostream>
#include <variant>

#include "aim/aim_errors.hpp"
#include "aim/aim_run.hpp"
#include "aim/command_line.hpp"

int main(int argc, char** argv) {
    using namespace veldaro::aim;
    const auto parsed = parse_command_line(argc, argv);
    if (const auto* finished = std::get_if<Finished>(&parsed)) {
        (finished->exit_status == 0 ? std::cout : std::cerr) << finished->text << std::flush;
        return finished->exit_status;
    }
    try {
        run_aim(std::get<Options>(parsed));
    } catch (const UsageError& e) {
        std::cerr << "veldaro-aim: " << e.what() << "\n";
        return EXIT_BAD_USAGE;
    } catch (const DataError& e) {
        std::cerr << "veldaro-aim: " << e.what() << "\n";
        return EXIT_BAD_DATA;
    } catch (const std::exception& e) {
        std::cerr << "veldaro-aim: " << e.what() << "\n";
        return EXIT_BAD_DATA;
    }
    return 0;
}
