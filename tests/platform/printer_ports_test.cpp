#include "platform/printer_ports.hpp"

#include "support/expect_error.hpp"
#include "support/file_fixtures.hpp"
#include "support/recording_printer.hpp"
#include "support/scripted_keys.hpp"
#include "textio/errors.hpp"
#include "textio/run_state.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldaro {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::read_file;

constexpr Place PLACE = 60802;

constexpr PrinterStatus ACCEPTED{};

class PrinterPortsTest : public ::testing::Test {
protected:
    fs::path path(const char* name) const { return dir_.path() / name; }

    static PrinterStatus send_all(PrinterPort& port, std::string_view text) {
        for (const char c : text) {
            const PrinterStatus status = port.send(static_cast<std::uint8_t>(c));
            if (!(status == ACCEPTED)) return status;
        }
        return ACCEPTED;
    }

    // Sends characters until one is refused; a command that goes away is
    // only noticed once the pipe to it is full, so this waits for that
    // with a generous deadline.
    static std::optional<PrinterStatus> send_until_refused(PrinterPort& port, std::size_t& accepted) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        accepted = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            const PrinterStatus status = port.send(static_cast<std::uint8_t>('A' + accepted % 26));
            if (!(status == ACCEPTED)) return status;
            accepted += 1;
        }
        return std::nullopt;
    }

    testing::TempDirectory dir_;
};

TEST_F(PrinterPortsTest, EmptySettingIsNoPrinterAndTimesOutAtOnce) {
    auto port = make_printer_port("");
    EXPECT_EQ(port->send('A'), (PrinterStatus{.timeout = true}));
}

TEST_F(PrinterPortsTest, PlainFileIsCreatedWithTheFirstCharacterAndAppendedTo) {
    const fs::path paper = path("paper.txt");
    auto port = make_printer_port(paper.string());
    EXPECT_FALSE(fs::exists(paper)) << "nothing may be opened before the first character";
    EXPECT_EQ(send_all(*port, "AB\r\n"), ACCEPTED);
    port->finish();
    EXPECT_EQ(read_file(paper), "AB\r\n");

    // A second run of the program keeps what was printed before.
    auto again = make_printer_port(paper.string());
    EXPECT_EQ(send_all(*again, "CD"), ACCEPTED);
    again->finish();
    EXPECT_EQ(read_file(paper), "AB\r\nCD");
    EXPECT_EQ(again->send('E'), (PrinterStatus{.io_error = true})) << "a finished port prints nothing more";
    EXPECT_EQ(read_file(paper), "AB\r\nCD");
}

TEST_F(PrinterPortsTest, FileThatCannotBeOpenedIsAnIoError) {
    auto port = make_printer_port(path("no-such-dir/paper.txt").string());
    EXPECT_EQ(port->send('A'), (PrinterStatus{.io_error = true}));
}

TEST_F(PrinterPortsTest, DeviceThatCannotBeOpenedIsAnIoError) {
    auto port = make_printer_port(dir_.path().string());  // a directory is no printer
    EXPECT_EQ(port->send('A'), (PrinterStatus{.io_error = true}));
}

TEST_F(PrinterPortsTest, DeviceReportingNoSpaceIsOutOfPaper) {
    if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
    auto port = make_printer_port("/dev/full");
    EXPECT_EQ(port->send('A'), (PrinterStatus{.out_of_paper = true}));
}

// A device that stops taking characters: a FIFO whose reader never reads.
// With no time allowed, the first character that finds it full times out,
// and every character before it reached the reader.
TEST_F(PrinterPortsTest, DeviceThatStopsTakingCharactersTimesOut) {
    const fs::path fifo = path("lp-fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    auto port = make_printer_port(fifo.string(), 0ms);

    std::size_t accepted = 0;
    const std::optional<PrinterStatus> refused = send_until_refused(*port, accepted);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, (PrinterStatus{.timeout = true}));
    EXPECT_GT(accepted, 0u);

    std::string got(accepted + 1, '\0');
    const ssize_t n = ::read(reader, got.data(), got.size());
    EXPECT_EQ(n, static_cast<ssize_t>(accepted));
    EXPECT_EQ(got[0], 'A');
    EXPECT_EQ(got[accepted - 1], static_cast<char>('A' + (accepted - 1) % 26));
    ::close(reader);
}

TEST_F(PrinterPortsTest, CommandReceivesTheTextOnItsInput) {
    const fs::path out = path("spooled.txt");
    auto port = make_printer_port("|cat > '" + out.string() + "'");
    EXPECT_FALSE(fs::exists(out)) << "the command starts with the first character";
    EXPECT_EQ(send_all(*port, "HELLO\r\nWORLD\r\n"), ACCEPTED);
    EXPECT_EQ(port->finish(), ACCEPTED);  // closes its input and waits for it
    EXPECT_EQ(read_file(out), "HELLO\r\nWORLD\r\n");
}

// The end of a report: a command has printed it only when it read every
// character and exited with status 0.
TEST_F(PrinterPortsTest, FinishingACommandTellsWhetherItPrintedEverything) {
    const struct Row {
        const char* name;
        std::string setting;
        std::string sent;
        PrinterStatus finished;
    } rows[] = {
        {"reads all, exits 0", "|cat > /dev/null", "REPORT\r\n", ACCEPTED},
        {"never started: nothing was sent", "|false", "", ACCEPTED},
        {"exits 1", "|false", "REPORT\r\n", {.io_error = true}},
        {"reads all, exits 2", "|cat > /dev/null; exit 2", "REPORT\r\n", {.io_error = true}},
        {"reads 3 of 8, exits 0", "|head -c 3 > /dev/null", "REPORT\r\n", {.io_error = true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto port = make_printer_port(row.setting);
        EXPECT_EQ(send_all(*port, row.sent), ACCEPTED);
        EXPECT_EQ(port->finish(), row.finished);
        EXPECT_EQ(port->send('X'), (PrinterStatus{.io_error = true})) << "a finished port prints nothing more";
    }
}

TEST_F(PrinterPortsTest, AMissingDeviceNodeIsAPrinterThatIsNotThere) {
    const fs::path device = "/dev/veldaro-unplugged-" + std::to_string(::getpid());
    auto port = make_printer_port(device.string());
    const PrinterStatus status = port->send('A');
    port->release();
    const bool created = fs::exists(device);
    fs::remove(device);
    EXPECT_EQ(status, (PrinterStatus{.timeout = true}));
    EXPECT_FALSE(created);
}

TEST_F(PrinterPortsTest, CommandOutputDoesNotReachThisProgramsOutput) {
    const fs::path ours = path("our-output.txt");
    const int capture = ::open(ours.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(capture, 0);
    const int saved_out = ::dup(1);
    const int saved_err = ::dup(2);
    ::dup2(capture, 1);
    ::dup2(capture, 2);
    auto port = make_printer_port("|cat; echo message >&2");
    const PrinterStatus status = send_all(*port, "REPORT");
    port->finish();
    ::dup2(saved_out, 1);
    ::dup2(saved_err, 2);
    ::close(saved_out);
    ::close(saved_err);
    ::close(capture);
    EXPECT_EQ(status, ACCEPTED);
    EXPECT_EQ(read_file(ours), "");
}

// The session, process group and controlling terminal of a process, from
// the fields after its name in /proc/PID/stat.
struct ProcessPlace {
    long group = 0;
    long session = 0;
    long terminal = 0;
};

ProcessPlace process_place(const std::string& stat) {
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    char state = 0;
    long parent = 0;
    ProcessPlace place;
    fields >> state >> parent >> place.group >> place.session >> place.terminal;
    return place;
}

// A break typed at the terminal goes to the terminal's foreground process
// group; the spooler runs in a session of its own, without a controlling
// terminal, so it cannot receive one and goes on printing.
TEST_F(PrinterPortsTest, CommandRunsInASessionOfItsOwn) {
    const fs::path out = path("stat.txt");
    auto port = make_printer_port("|cat > /dev/null; cat /proc/self/stat > '" + out.string() + "'");
    EXPECT_EQ(send_all(*port, "REPORT"), ACCEPTED);
    port->finish();
    const ProcessPlace ours = process_place(read_file("/proc/self/stat"));
    const ProcessPlace spooler = process_place(read_file(out));
    EXPECT_NE(spooler.session, ours.session);
    EXPECT_NE(spooler.group, ours.group);
    EXPECT_EQ(spooler.terminal, 0);
}

TEST_F(PrinterPortsTest, CommandThatIsGoneIsAnIoError) {
    const struct Row { const char* name; std::string setting; } rows[] = {
        {"exits at once", "|exit 0"},
        {"cannot start", "|" + path("no-such-spooler").string()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto port = make_printer_port(row.setting);
        std::size_t accepted = 0;
        const std::optional<PrinterStatus> refused = send_until_refused(*port, accepted);
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(*refused, (PrinterStatus{.io_error = true}));
        port->finish();
    }
}

TEST_F(PrinterPortsTest, CommandThatStopsReadingKeepsWhatItRead) {
    const fs::path out = path("five.txt");
    auto port = make_printer_port("|head -c 5 > '" + out.string() + "'");
    std::size_t accepted = 0;
    const std::optional<PrinterStatus> refused = send_until_refused(*port, accepted);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, (PrinterStatus{.io_error = true}));
    EXPECT_GE(accepted, 5u);
    port->finish();
    EXPECT_EQ(read_file(out), "ABCDE");
}

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(PrinterPortsTest, EnvironmentChoosesEachPrinter) {
    const fs::path paper = path("lpt3.txt");
    const ScopedEnvironment lpt1("VELDARO_LPT1", nullptr);
    const ScopedEnvironment lpt2("VELDARO_LPT2", "");
    const ScopedEnvironment lpt3("VELDARO_LPT3", paper.c_str());
    PrinterPorts ports = printer_ports_from_environment();
    ASSERT_TRUE(ports.ports[0] && ports.ports[1] && ports.ports[2]);
    EXPECT_EQ(ports.ports[0]->send('A'), (PrinterStatus{.timeout = true}));
    EXPECT_EQ(ports.ports[1]->send('A'), (PrinterStatus{.timeout = true}));
    EXPECT_EQ(send_all(*ports.ports[2], "LPT3"), ACCEPTED);
    close_printer_ports(ports);
    EXPECT_EQ(read_file(paper), "LPT3");
}

// The printer channel on the real ports: what they report becomes the
// run-time error of the character that failed.
class PrinterChannelTest : public PrinterPortsTest {
protected:
    void attach(PrinterPort& port) {
        run_.keys = &keys_;
        run_.printers[0].port = &port;
    }
    // The error the printer channel raises for `steps`, or 0.
    template <typename Steps>
    std::uint16_t error_of(Steps steps) {
        const std::optional<RunError> e = testing::caught<RunError>(steps);
        if (!e) return 0;
        EXPECT_EQ(e->place, PLACE);
        return e->number;
    }

    RunState run_;
    testing::ScriptedKeys keys_;
};

TEST_F(PrinterChannelTest, LinesReachAFilePrinterByteForByte) {
    const fs::path paper = path("paper.txt");
    auto port = make_printer_port(paper.string());
    attach(*port);
    print_text(run_, PRINTER_CHANNEL, "LOCATED AT ", PLACE);
    print_number(run_, PRINTER_CHANNEL, 34, PLACE);
    end_line(run_, PRINTER_CHANNEL, PLACE);
    port->finish();
    EXPECT_EQ(read_file(paper), "LOCATED AT  34 \r\n");
    EXPECT_EQ(run_.printers[0].column, 0);
}

TEST_F(PrinterChannelTest, NoPrinterFailsAtTheFirstCarriageReturn) {
    auto port = make_printer_port("");
    attach(*port);
    EXPECT_EQ(error_of([&] { end_line(run_, PRINTER_CHANNEL, PLACE); }), ERR_DEVICE_TIMEOUT);
    EXPECT_EQ(run_.printers[0].column, 0);
}

TEST_F(PrinterChannelTest, DeviceOutOfPaperFailsAtTheFirstCharacter) {
    if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
    auto port = make_printer_port("/dev/full");
    attach(*port);
    EXPECT_EQ(error_of([&] { print_text(run_, PRINTER_CHANNEL, "ABC", PLACE); }), ERR_OUT_OF_PAPER);
    EXPECT_EQ(run_.printers[0].column, 0);
}

TEST_F(PrinterChannelTest, SpoolerThatGoesAwayMidLineIsAnIoError) {
    const fs::path out = path("five.txt");
    auto port = make_printer_port("|head -c 5 > '" + out.string() + "'");
    attach(*port);
    const std::string line = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG";
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    const std::uint16_t error = error_of([&] {
        while (std::chrono::steady_clock::now() < deadline) {
            print_text(run_, PRINTER_CHANNEL, line, PLACE);
            end_line(run_, PRINTER_CHANNEL, PLACE);
        }
    });
    EXPECT_EQ(error, ERR_DEVICE_IO);
    EXPECT_LE(run_.printers[0].column, static_cast<int>(line.size()));
    port->finish();
    EXPECT_EQ(read_file(out), "THE Q");
}

}  // namespace
}  // namespace veldaro
