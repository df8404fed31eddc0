// An install layout in which veldaro-aim could not find its data is refused
// when the build is configured, with a message that says why, rather than
// installed and found broken later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_fixtures.hpp"
#include "support/program_run.hpp"

namespace veldaro::testing {
namespace {

TEST(InstallLayout, ADataDirectoryTheProgramWouldNotFindIsRefused) {
    struct Case {
        std::string setting;
        std::string named;  // the refused value, as the message gives it
    };
    const Case cases[] = {
        {"-DCMAKE_INSTALL_DATADIR=lib/data", "lib/data"},
        {"-DCMAKE_INSTALL_BINDIR=sbin", "sbin"},
        {"-DCMAKE_INSTALL_BINDIR=libexec/veldaro", "libexec/veldaro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        TempDirectory build;
        const ProgramRun configure =
            run_program(VELDARO_CMAKE,
                        {"-S", VELDARO_SOURCE_DIR, "-B", build.path().string(), "-G", "Ninja", "-DVELDARO_TESTS=OFF",
                         c.setting},
                        build.path());
        EXPECT_NE(configure.exit_status, 0);
        EXPECT_NE(configure.err.find("veldaro-aim finds its data at ../share/veldaro"), std::string::npos)
            << configure.err;
        EXPECT_NE(configure.err.find(c.named), std::string::npos) << configure.err;
    }
}

}  // namespace
}  // namespace veldaro::testing
