// A typed index read as C++ reads it. The expected values are the same
// literals compiled by this test's compiler, so the table holds the reader to
// the language itself; the refusals are literals the compiler would refuse.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "typed_index.h"

namespace {

using diagram::IndexRefusal;
using diagram::IndexValue;

// long's width as the compiler of this test has it, which its literals below take.
constexpr auto kLong = static_cast<unsigned>(sizeof(long) * CHAR_BIT);

// The value of a literal as this compiler gives it, with the sign it carries.
IndexValue value_of(long long value) {
  return value < 0 ? IndexValue{true, static_cast<std::uint64_t>(-(value + 1)) + 1}
                   : IndexValue{false, static_cast<std::uint64_t>(value)};
}
IndexValue value_of(unsigned long long value) { return {false, value}; }
IndexValue value_of(unsigned value) { return {false, value}; }
IndexValue value_of(unsigned long value) { return {false, value}; }
IndexValue value_of(long value) { return value_of(static_cast<long long>(value)); }
IndexValue value_of(int value) { return value_of(static_cast<long long>(value)); }

struct Read {
  const char* typed = nullptr;
  IndexValue p;
};

// Each literal below is written once and read twice: as text by the reader and as C++ by the
// compiler, which only a macro can do. Their suffixes are in every case the reader takes.
// NOLINTBEGIN(cppcoreguidelines-macro-usage,readability-uppercase-literal-suffix)
#define ARRAY2D_LITERAL(text) \
  { "arr[0][" #text "]", value_of(text) }

TEST(DiagramTypedIndexTest, EachLiteralIsTheValueCppGivesIt) {
  const Read reads[] = {
      ARRAY2D_LITERAL(8),
      ARRAY2D_LITERAL(010),
      ARRAY2D_LITERAL(0),
      ARRAY2D_LITERAL(00),
      ARRAY2D_LITERAL(0x10),
      ARRAY2D_LITERAL(0XfF),
      ARRAY2D_LITERAL(0b101),
      ARRAY2D_LITERAL(0B1),
      ARRAY2D_LITERAL(1'000'000),
      ARRAY2D_LITERAL(0x7fff'ffff),
      ARRAY2D_LITERAL(+1),
      ARRAY2D_LITERAL(-1),
      ARRAY2D_LITERAL(-2147483648),
      ARRAY2D_LITERAL(4294967296),
      ARRAY2D_LITERAL(9223372036854775807),
      ARRAY2D_LITERAL(-9223372036854775807),
      ARRAY2D_LITERAL(18446744073709551615u),
      ARRAY2D_LITERAL(0xffffffffffffffff),
      // A minus on an unsigned literal wraps round in its own type.
      ARRAY2D_LITERAL(-1u),
      ARRAY2D_LITERAL(-1U),
      ARRAY2D_LITERAL(-1ul),
      ARRAY2D_LITERAL(-1LLU),
      ARRAY2D_LITERAL(-0xffffffff),
      ARRAY2D_LITERAL(-0x100000000),
      ARRAY2D_LITERAL(-0x8000000000000000),
      ARRAY2D_LITERAL(-0u),
      ARRAY2D_LITERAL(12L),
      ARRAY2D_LITERAL(12ll),
      ARRAY2D_LITERAL(12uL),
      ARRAY2D_LITERAL(12Lu),
      ARRAY2D_LITERAL(12llu),
  };
  for (const Read& read : reads) {
    const diagram::TypedIndex typed = diagram::read_index(read.typed, kLong);
    EXPECT_FALSE(typed.refused) << read.typed;
    EXPECT_EQ(typed.k, IndexValue{}) << read.typed;
    EXPECT_TRUE(typed.p == read.p)
        << read.typed << " read as " << typed.p.text() << ", not " << read.p.text();
  }
}

#undef ARRAY2D_LITERAL
// NOLINTEND(cppcoreguidelines-macro-usage,readability-uppercase-literal-suffix)

TEST(DiagramTypedIndexTest, BlanksAndTheArrMayBeLeftOutOrAdded) {
  for (const char* typed : {"arr[1][2]", "[1][2]", " arr [ 1 ] [ 2 ] ", "\tarr[+ 1][ 2]"}) {
    const diagram::TypedIndex read = diagram::read_index(typed, kLong);
    EXPECT_FALSE(read.refused) << typed;
    EXPECT_TRUE(read.k == (IndexValue{false, 1}) && read.p == (IndexValue{false, 2})) << typed;
  }
}

// A minus on an unsigned long wraps at long's width, which is the platform's.
TEST(DiagramTypedIndexTest, AnUnsignedLongWrapsAtTheRunsLongWidth) {
  EXPECT_EQ(diagram::read_index("arr[0][-1ul]", 32).p, (IndexValue{false, 0xffffffff}));
  EXPECT_EQ(diagram::read_index("arr[0][-1ul]", 64).p, (IndexValue{false, ~std::uint64_t{0}}));
  // 2^32 is a long long where long is 32 bits: signed, so the minus stays.
  EXPECT_EQ(diagram::read_index("arr[0][-4294967296]", 32).p, (IndexValue{true, 1ULL << 32U}));
}

struct Refused {
  const char* typed = nullptr;
  IndexRefusal refusal = IndexRefusal::kNotAnIndex;
  const char* literal = nullptr;
};

TEST(DiagramTypedIndexTest, WhatCppWouldNotCompileIsRefusedWithItsReason) {
  constexpr IndexRefusal kNotAnIndex = IndexRefusal::kNotAnIndex;
  const Refused refusals[] = {
      {"arr[0]", kNotAnIndex, ""},
      {"arr[0][1][2]", kNotAnIndex, ""},
      {"arr[][1]", kNotAnIndex, ""},
      {"arr[k][1]", kNotAnIndex, ""},
      {"arr[--1][1]", kNotAnIndex, ""},
      {"arr[1 2][1]", kNotAnIndex, ""},
      {"array[0][1]", kNotAnIndex, ""},
      {"arr(0)(1)", kNotAnIndex, ""},
      {"arr[0][08]", IndexRefusal::kBadDigit, "08"},
      {"arr[0][0b12]", IndexRefusal::kBadDigit, "0b12"},
      {"arr[0][0b2]", IndexRefusal::kBadDigit, "0b2"},
      {"arr[0][0x]", IndexRefusal::kNoDigits, "0x"},
      {"arr[0][0bu]", IndexRefusal::kNoDigits, "0bu"},
      {"arr[0][1']", IndexRefusal::kSeparator, "1'"},
      {"arr[0][1''0]", IndexRefusal::kSeparator, "1''0"},
      {"arr[0][0x'1]", IndexRefusal::kNoDigits, "0x'1"},
      {"arr[0][12a]", IndexRefusal::kSuffix, "12a"},
      {"arr[0][1lL]", IndexRefusal::kSuffix, "1lL"},
      {"arr[0][1uu]", IndexRefusal::kSuffix, "1uu"},
      {"arr[0][1z]", IndexRefusal::kSuffix, "1z"},
      {"arr[0][18446744073709551616]", IndexRefusal::kTooLarge, "18446744073709551616"},
      {"arr[0][99999999999999999999]", IndexRefusal::kTooLarge, "99999999999999999999"},
      // A decimal literal never becomes unsigned unasked.
      {"arr[0][9223372036854775808]", IndexRefusal::kTooLarge, "9223372036854775808"},
      {"arr[0][1.0]", IndexRefusal::kFloating, "1.0"},
      {"arr[0][.5]", IndexRefusal::kFloating, ".5"},
      {"arr[0][1e3]", IndexRefusal::kFloating, "1e3"},
      {"arr[0][1e-3]", IndexRefusal::kFloating, "1e-3"},
      {"arr[0][0x1p3]", IndexRefusal::kFloating, "0x1p3"},
      // The row index is read first.
      {"arr[08][1.0]", IndexRefusal::kBadDigit, "08"},
  };
  for (const Refused& refused : refusals) {
    const diagram::TypedIndex typed = diagram::read_index(refused.typed, kLong);
    EXPECT_EQ(typed.refused, refused.refusal) << refused.typed;
    EXPECT_EQ(typed.literal, refused.literal) << refused.typed;
  }
}

}  // namespace
