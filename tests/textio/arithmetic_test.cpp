// The fault classification must survive an optimised build: the test preset
// compiles at -O2, so these cases also prove the flags stay observable there.
#include "textio/arithmetic.hpp"

#include <gtest/gtest.h>

#include <fpu_control.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "support/expect_error.hpp"

namespace veldaro {
namespace {

constexpr Place kPlace = 60001;

class ArithmeticTest : public ::testing::Test {
protected:
    void SetUp() override { arithmetic_reset(state); }

    // Runs the statement end check and returns the error it raised, or 0.
    std::uint16_t end_statement() {
        const std::optional<RunError> e =
            testing::caught<RunError>([&] { statement_end_check(state, kPlace); });
        if (!e) return 0;
        EXPECT_EQ(e->place, kPlace);
        return e->number;
    }

    ArithmeticState state;
};

TEST(StoreSingle, RoundsToNearestTiesToEven) {
    struct Row { const char* name; Extended in; std::uint32_t bits; };
    const Row rows[] = {
        {"0.1", 0.1L, 0x3DCCCCCDu},
        {"35.1", 35.1L, 0x420C6666u},
        {"tie down to even", 1.0L + 0x1p-24L, 0x3F800000u},
        {"tie up to even", 1.0L + 3 * 0x1p-24L, 0x3F800002u},
        {"just above tie", 1.0L + 0x1p-24L + 0x1p-60L, 0x3F800001u},
        {"largest single", 3.40282346638528859811704183484516925e38L, 0x7F7FFFFFu},
        {"denormal", 0x1p-140L, 0x00000200u},
        {"negative zero", -0.0L, 0x80000000u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store_single(row.in)), row.bits);
    }
}

// Underflow and inexact results are not trapped: they go on with the default
// result, a denormal or zero, and the statement ends without a fault.
TEST_F(ArithmeticTest, UnderflowAndInexactStoresAreNoFault) {
    struct Row { const char* name; Extended in; std::uint32_t bits; };
    const Row rows[] = {
        {"inexact", 0.1L, 0x3DCCCCCDu},
        {"inexact denormal", 1e-40L, 0x000116C2u},
        {"below every denormal", 1e-50L, 0x00000000u},
        {"negative, below every denormal", -1e-50L, 0x80000000u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store_single(row.in)), row.bits);
        EXPECT_EQ(end_statement(), 0);
    }
}

// Whatever rounding and precision the unit was left with, the reset and the
// error exit load nearest rounding with 64-bit significands again.
TEST_F(ArithmeticTest, ResetAndErrorExitLoadNearestRoundingAndFullPrecision) {
    const auto spoil_unit = [] {
        fpu_control_t control;
        _FPU_GETCW(control);
        control = static_cast<fpu_control_t>((control & ~_FPU_EXTENDED) | _FPU_DOUBLE);
        _FPU_SETCW(control);
        std::fesetround(FE_UPWARD);
    };
    volatile Extended one = 1.0L;
    spoil_unit();
    EXPECT_EQ(one + 0x1p-65L, 1.0L + 0x1p-52L);  // the spoiled unit: up, to 53 bits

    arithmetic_reset(state);
    EXPECT_EQ(one + 0x1p-65L, 1.0L);            // to nearest, not up
    EXPECT_EQ(one + 0x1p-63L, 1.0L + 0x1p-63L);  // the 64th bit is kept

    spoil_unit();
    store_single(1e39L);
    EXPECT_EQ(end_statement(), ERR_OVERFLOW);
    EXPECT_EQ(one + 0x1p-65L, 1.0L);
    EXPECT_EQ(one + 0x1p-63L, 1.0L + 0x1p-63L);
}

// 3 times the square root of 2 is 4.2426406871192851464...; the nearest
// single is 0x4087C3B6.
TEST_F(ArithmeticTest, CleanStatementRaisesNothing) {
    volatile Extended x = 2.0L;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store_single(std::sqrt(x) * 3)), 0x4087C3B6u);
    EXPECT_EQ(end_statement(), 0);
}

TEST_F(ArithmeticTest, StoreBeyondLargestSingleIsOverflow) {
    store_single(1e39L);
    EXPECT_EQ(end_statement(), ERR_OVERFLOW);
    // Rounding to the largest single is no overflow; just past half an ulp is.
    store_single(3.4028235e38L);
    EXPECT_EQ(end_statement(), 0);
    store_single(-3.5e38L);
    EXPECT_EQ(end_statement(), ERR_OVERFLOW);
}

TEST_F(ArithmeticTest, DivisionFaultsAreElevenWhateverTheFlag) {
    arith_divide(state, 1.0L, 0.0L);
    EXPECT_EQ(end_statement(), ERR_DIVISION_BY_ZERO);
    arith_divide(state, 0.0L, 0.0L);  // invalid, in a division
    EXPECT_EQ(end_statement(), ERR_DIVISION_BY_ZERO);
    EXPECT_EQ(arith_divide(state, 1.0L, 4.0L), 0.25L);
    EXPECT_EQ(end_statement(), 0);
}

TEST_F(ArithmeticTest, InvalidOutsideADivisionIsFive) {
    volatile Extended minus_one = -1.0L;
    volatile Extended root = std::sqrt(minus_one);
    (void)root;
    EXPECT_EQ(end_statement(), ERR_ILLEGAL_FUNCTION);
}

TEST_F(ArithmeticTest, FirstFaultOfAStatementWins) {
    volatile Extended minus_one = -1.0L;
    volatile Extended root = std::sqrt(minus_one);  // 5, before the division
    (void)root;
    arith_divide(state, 1.0L, 0.0L);
    store_single(1e39L);
    EXPECT_EQ(end_statement(), ERR_ILLEGAL_FUNCTION);

    arith_divide(state, 1.0L, 0.0L);  // 11, then an invalid square root
    volatile Extended again = std::sqrt(minus_one);
    (void)again;
    EXPECT_EQ(end_statement(), ERR_DIVISION_BY_ZERO);
}

TEST(FaultClassification, TableOfFlagsAndKinds) {
    struct Row { const char* name; FaultFlags flags; FaultKind kind; std::uint16_t number; };
    const Row rows[] = {
        {"nothing", {}, FaultKind::General, 0},
        {"invalid general", {true, false, false}, FaultKind::General, 5},
        {"invalid division", {true, false, false}, FaultKind::Division, 11},
        {"zero divide", {false, true, false}, FaultKind::General, 11},
        {"overflow", {false, false, true}, FaultKind::General, 6},
        {"overflow in a division", {false, false, true}, FaultKind::Division, 6},
        {"invalid beats zero divide", {true, true, false}, FaultKind::General, 5},
        {"zero divide beats overflow", {false, true, true}, FaultKind::General, 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(classify_fault(row.flags, row.kind), row.number);
    }
}

TEST_F(ArithmeticTest, ErrorExitClearsThePendingFault) {
    store_single(1e39L);
    EXPECT_EQ(end_statement(), ERR_OVERFLOW);
    EXPECT_EQ(state.pending_fault, 0);
    EXPECT_EQ(end_statement(), 0);
}

}  // namespace
}  // namespace veldaro
