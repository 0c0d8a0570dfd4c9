// The lowest layer of reading, in this process: the scanner's addresses and
// numbers, exactly as the demo prints them, and its Korean words in either encoding.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scanner.h"

namespace {

using diagram::Address;
using diagram::Scanner;

struct Scanned {
  const char* text = "";
  std::optional<std::uint64_t> value;  // none when refused
  const char* rest = "";               // what the scanner leaves after a value
};

TEST(DiagramScannerTest, AddressesAreLowercaseHexWithNoLeadingZero) {
  const Scanned cases[] = {
      {"0", 0, ""},
      {"7ffde8ebb1b0  ", 0x7ffde8ebb1b0, "  "},
      {"ffffffffffffffff", UINT64_MAX, ""},
      {"10000000000000000", std::nullopt, ""},  // 17 digits: more than 64 bits
      {"0ff", std::nullopt, ""},
      {"00", std::nullopt, ""},
      {"7FFD", 7, "FFD"},  // uppercase is no part of an address
      {"ABC", std::nullopt, ""},
      {"0x7ffd", 0, "x7ffd"},  // "0", then what no address holds
      {"", std::nullopt, ""},
      {" 1", std::nullopt, ""},
  };
  for (const Scanned& c : cases) {
    Scanner scan(c.text);
    const std::optional<Address> read = scan.address();
    EXPECT_EQ(read, c.value) << c.text;
    if (read) {
      EXPECT_TRUE(scan.literal(c.rest) && scan.at_end()) << c.text;
    }
  }
}

TEST(DiagramScannerTest, NumbersAreAsPercentDPrintsAnInt) {
  struct Number {
    const char* text = "";
    std::optional<std::int64_t> value;
  };
  const Number cases[] = {
      {"0", 0},
      {"-1", -1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483648LL},
      {"12345678901", std::nullopt},  // 11 digits: no int has them
      {"-0", std::nullopt},
      {"007", std::nullopt},
      {"+7", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
  };
  for (const Number& c : cases) {
    Scanner scan(c.text);
    EXPECT_EQ(scan.number(), c.value) << c.text;
  }
}

// Digits are read eight bytes at a time: every length, from one digit to one
// more than a number may have, is read the same whether the text ends with
// the number or goes on well past it, and whatever follows it.
TEST(DiagramScannerTest, EveryLengthIsReadAlikeWhereverTheTextEnds) {
  const std::string hex_digits = "123456789abcdef0f";
  const std::string decimal_digits = "12345678901";
  for (const std::string after : {"", " ", "  main    7ffd  0=", "g", "/", ":", "`", "A"}) {
    for (std::size_t n = 1; n <= hex_digits.size(); ++n) {
      const std::string digits = hex_digits.substr(0, n);
      const std::string text = digits + after;
      Scanner scan(text);
      const std::optional<Address> read = scan.address();
      if (n > 16) {
        EXPECT_EQ(read, std::nullopt) << digits << after;
        continue;
      }
      EXPECT_EQ(read, std::stoull(digits, nullptr, 16)) << digits << after;
      EXPECT_EQ(scan.rest(), after) << digits << after;
    }
    for (std::size_t n = 1; n <= decimal_digits.size(); ++n) {
      for (const std::string sign : {"", "-"}) {
        const std::string digits = sign + decimal_digits.substr(0, n);
        const std::string text = digits + after;
        Scanner scan(text);
        const std::optional<std::int64_t> read = scan.number();
        if (n > 10) {
          EXPECT_EQ(read, std::nullopt) << digits << after;
          continue;
        }
        EXPECT_EQ(read, std::stoll(digits)) << digits << after;
        EXPECT_EQ(scan.rest(), after) << digits << after;
      }
    }
  }
}

TEST(DiagramScannerTest, KoreanWordsAreReadInEitherEncodingAndSaySo) {
  Scanner cp949("\xBB\xFD\xBC\xBA\xC0\xDA");
  EXPECT_EQ(cp949.word(diagram::kConstructor), diagram::Encoding::kCp949);
  Scanner utf8("\xEC\x83\x9D\xEC\x84\xB1\xEC\x9E\x90");
  EXPECT_EQ(utf8.word(diagram::kConstructor), diagram::Encoding::kUtf8);
  Scanner other("\xEC\x86\x8C\xEB\xA9\xB8\xEC\x9E\x90");
  EXPECT_EQ(other.word(diagram::kConstructor), std::nullopt);
}

}  // namespace
