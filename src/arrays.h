#ifndef ARRAY2D_DEMO_ARRAYS_H
#define ARRAY2D_DEMO_ARRAYS_H

// A two-level, bounds-checked int array that traces its own life on standard output.
//
// Two channels write the trace: std::printf for construction, std::cout with
// std::endl for destruction and for the index-range stop. C++ streams stay
// synchronised with C stdio (the default), so the two interleave in call order
// whatever standard output is connected to.

#include <cassert>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

// Compiler-specific attributes, spelled in this one place: GCC and Clang take
// the GNU ones, MSVC has noinline only, and any other compiler goes without.
#if defined(__GNUC__)
#define ARRAY2D_COLD_NOINLINE __attribute__((cold, noinline))
#elif defined(_MSC_VER)
#define ARRAY2D_COLD_NOINLINE __declspec(noinline)
#else
#define ARRAY2D_COLD_NOINLINE
#endif

// ARRAY2D_ASSUME(condition): a condition the code guarantees. Release builds
// (NDEBUG defined) let the compiler rely on it; the others, such as the debug
// and sanitized ones, assert it, so that a broken guarantee fails loudly
// instead of becoming undefined behaviour. A macro, as assert is, so that a
// failure names the condition and its line.
// NOLINTBEGIN(cppcoreguidelines-macro-usage): assert must see the condition
#if !defined(NDEBUG)
#define ARRAY2D_ASSUME(condition) assert(condition)
#elif defined(__clang__)
#define ARRAY2D_ASSUME(condition) __builtin_assume(condition)
#elif defined(__GNUC__)
#define ARRAY2D_ASSUME(condition) ((condition) ? static_cast<void>(0) : __builtin_unreachable())
#elif defined(_MSC_VER)
#define ARRAY2D_ASSUME(condition) __assume(condition)
#else
#define ARRAY2D_ASSUME(condition) static_cast<void>(0)
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)

// "Constructor" and "destructor" in Korean, as the code page 949 bytes the
// trace writes unconverted. Kept as named words so that no hex escape can run
// into the digit that follows it in a line.
inline constexpr const char* kConstructorWord = "\xBB\xFD\xBC\xBA\xC0\xDA";
inline constexpr const char* kDestructorWord = "\xBC\xD2\xB8\xEA\xC0\xDA";

// The full numeric value of an address, for printing with PRIxPTR.
inline std::uintptr_t address_of(const void* p) {
  return reinterpret_cast<std::uintptr_t>(p);  // NOLINT(*-reinterpret-cast): printing only
}

// The name the program's messages on standard error begin with.
inline constexpr const char* kProgramName = "array2d_demo";

// Every way out of the process ends here. Flushes both channels, then returns
// status when every byte of the transcript (or of the version, as `what` says)
// reached standard output. When some did not (a full device, a closed descriptor,
// an I/O error), says so in one line on standard error, naming `what`, and returns
// EXIT_FAILURE: a lost transcript is never reported as success. Both channels count:
// a failed printf marks stdout, a failed insertion marks std::cout. The reason is
// errno's: once a write has failed, each later flush fails again and sets it anew.
inline int finish_transcript(int status, const char* what = "transcript") {
  std::cout.flush();
  std::fflush(stdout);
  if (std::ferror(stdout) == 0 && !std::cout.fail()) {
    return status;
  }
  const int reason = errno;
  std::fprintf(stderr, "%s: cannot write the %s to standard output: %s\n", kProgramName, what,
               reason != 0 ? std::strerror(reason) : "unknown error");
  return EXIT_FAILURE;
}

// The one reaction to a bad index: say so on standard output and end the
// process at once, leaving live objects undestroyed, with a failure status.
// Out of line and cold, so that the check at every index stays a compare and
// a branch in the caller's code.
[[noreturn]] ARRAY2D_COLD_NOINLINE inline void index_range_stop() {
  std::cout << "Out of index range" << std::endl;
  std::exit(finish_transcript(EXIT_FAILURE));
}

// Returns only when 0 <= i < len; any other index stops the process.
inline void expects_index(int i, int len) {
  if (i < 0 || i >= len) {
    index_range_stop();
  }
}

// a < b as numbers, for integers of any two types, as C++20's std::cmp_less
// compares them: the built-in < would first turn a negative signed value into a
// huge unsigned one, or a wide value into a narrow one. Signedness is asked of
// std::numeric_limits, which knows GCC's and Clang's __int128 under -std=c++17
// too; std::is_signed knows it only in the GNU dialects (-std=gnu++17).
template <typename A, typename B>
constexpr bool less_as_numbers(A a, B b) {
  constexpr bool a_is_signed = std::numeric_limits<A>::is_signed;
  if constexpr (a_is_signed == std::numeric_limits<B>::is_signed) {
    return a < b;
  } else if constexpr (a_is_signed) {
    return a < 0 || static_cast<std::make_unsigned_t<A>>(a) < b;
  } else {
    return b >= 0 && a < static_cast<std::make_unsigned_t<B>>(b);
  }
}

// The integer types, as std::numeric_limits counts them: unlike std::is_integral,
// it counts __int128 and unsigned __int128 under -std=c++17 as well as gnu++17.
// A class is left out even if it specializes numeric_limits: it is refused below.
template <typename T>
inline constexpr bool kIsInteger = std::numeric_limits<T>::is_integer && !std::is_class_v<T>;

// Any index but an int (or a bool, which converts to 0 or 1) that converts to int
// implicitly: an integer of another type, an unscoped enumeration, a floating-point
// number, a class with a conversion operator. Reaching operator[](int) through that
// conversion could narrow it into range unseen, so the rows and grids take it
// through an operator[] of its own, which hands it to index_as_int. A scoped
// enumeration converts to nothing implicitly: no operator[] takes it.
template <typename Index>
inline constexpr bool kIsOtherIndex = std::is_convertible_v<Index, int> &&
                                      !std::is_same_v<Index, int> && !std::is_same_v<Index, bool>;

// i as an int, once 0 <= i < len holds for i's own value; any other value
// stops the process, so that no conversion can wrap or narrow it into range.
template <typename Index, std::enable_if_t<kIsInteger<Index>, bool> = true>
int index_as_int(Index i, int len) {
  if (less_as_numbers(i, 0) || !less_as_numbers(i, len)) {
    index_range_stop();
  }
  return static_cast<int>(i);
}

// A floating-point index is refused when compiled, with the reason as the
// compiler's message: an index is counted, never measured.
template <typename Real, std::enable_if_t<std::is_floating_point_v<Real>, bool> = true>
int index_as_int(Real /*i*/, int /*len*/) {
  static_assert(!std::is_floating_point_v<Real>,
                "an index must be an integer: a floating-point index would be truncated "
                "to an int silently, so a[1.9] would reach a[1]");
  return 0;
}

// An unscoped enumeration's value is an integer, checked in the enumeration's
// underlying type, which holds every value it has (enum Big : unsigned long long).
template <typename Enum, std::enable_if_t<std::is_enum_v<Enum>, bool> = true>
int index_as_int(Enum i, int len) {
  return index_as_int(static_cast<std::underlying_type_t<Enum>>(i), len);
}

// An index of a class (std::atomic, std::integral_constant, a user's, a union) is
// refused when compiled: the integer it stands for is whatever its own conversion
// yields, so the caller names that integer's type by converting it explicitly.
template <typename Class,
          std::enable_if_t<std::is_class_v<Class> || std::is_union_v<Class>, bool> = true>
int index_as_int(const Class& /*i*/, int /*len*/) {
  static_assert(
      !std::is_class_v<Class> && !std::is_union_v<Class>,
      "an index of a class type must be converted explicitly to an integer type, "
      "such as a[static_cast<long long>(i)]: its implicit conversion to int could narrow it");
  return 0;
}

// The element at index i of a block of len Ts; any other index stops the
// process. len is never negative: make_block refuses a negative count before
// any row or grid stores it as its length. Told so, the compiler tests
// 0 <= i < len with one unsigned compare. The block's address arrives as an
// argument, read before the check, so a loop can keep it in a register. len it
// must read again after each store to an int element: for all the compiler
// knows, that store changed len.
template <typename T>
// cppcheck-suppress constParameter ; the result is a modifiable reference into block
T& checked_element(T* block, int i, int len) {
  ARRAY2D_ASSUME(len >= 0);
  expects_index(i, len);
  return block[i];  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic): i is checked
}

// An owned block of n value-initialised Ts. A negative n fails as an array
// new-expression with that count would, before anything is allocated.
template <typename T>
std::unique_ptr<T[]> make_block(int n) {
  if (n < 0) {
    throw std::bad_array_new_length();
  }
  return std::make_unique<T[]>(static_cast<std::size_t>(n));
}

// One row: owns a heap block of len ints, zero when made or resized.
// Every index, of any integer or unscoped enumeration type, is checked against
// len; a floating-point or class-type index does not compile. Rows own their
// block, so they are neither copied nor assigned. The object is a pointer and
// an int only, so rows kept side by side show their layout in the trace.
class Array1D {
 public:
  // Owns n zeroed elements and writes nothing. Array1D(0) allocates nothing
  // (arr1 stays null): the grid makes its rows so and sizes each once with Setlen.
  explicit Array1D(int n = 0) : arr1(n == 0 ? nullptr : make_block<int>(n)), len(n) {}

  Array1D(const Array1D&) = delete;
  Array1D& operator=(const Array1D&) = delete;
  Array1D(Array1D&&) = delete;
  Array1D& operator=(Array1D&&) = delete;

  // The line is written before the block is released.
  ~Array1D() { std::cout << kDestructorWord << "1 Array1" << std::endl; }

  // Replaces the storage with n zeroed elements and traces where they lie.
  // The new block is obtained first: if that fails, the row is unchanged.
  // Setlen(0) still obtains a block, of no ints: new int[0] returns a
  // distinct, non-null address, which the trace cannot show (it has no element).
  void Setlen(int n) {
    arr1 = make_block<int>(n);
    len = n;
    print_storage();
  }

  int& operator[](int i) { return checked_element(arr1.get(), i, len); }
  const int& operator[](int i) const { return checked_element(arr1.get(), i, len); }
  // Any other index is checked in a type that holds it, or refused, by index_as_int;
  // by reference, so that one that cannot be copied (std::atomic) meets its refusal.
  template <typename Index, typename = std::enable_if_t<kIsOtherIndex<Index>>>
  int& operator[](const Index& i) {
    return (*this)[index_as_int(i, len)];
  }
  template <typename Index, typename = std::enable_if_t<kIsOtherIndex<Index>>>
  const int& operator[](const Index& i) const {
    return (*this)[index_as_int(i, len)];
  }

 private:
  // "this", the row object's address, then the address of every element.
  void print_storage() const {
    std::printf("this              %" PRIxPTR "    ", address_of(this));
    std::printf("%s1 arr1   :  ", kConstructorWord);
    for (std::size_t i = 0; i < static_cast<std::size_t>(len); ++i) {
      std::printf("%" PRIxPTR " ", address_of(&arr1[i]));
    }
    std::printf("\n");
  }

  std::unique_ptr<int[]> arr1;
  int len;
};

// The grid: owns one contiguous array of len rows, each sized to the same
// column count when the grid is built. Every row index, of any integer or
// unscoped enumeration type, is checked against len; a floating-point or
// class-type index does not compile.
// Rows are destroyed from the last to the first, after the grid's own line.
// Grids own their rows, so they are neither copied nor assigned.
class Array2D {
 public:
  Array2D(int rows, int cols) : arr2(make_block<Array1D>(rows)), len(rows) {
    print_header();
    for (int i = 0; i < len; ++i) {
      arr2[static_cast<std::size_t>(i)].Setlen(cols);
    }
  }

  Array2D(const Array2D&) = delete;
  Array2D& operator=(const Array2D&) = delete;
  Array2D(Array2D&&) = delete;
  Array2D& operator=(Array2D&&) = delete;

  // The grid's line comes first; unique_ptr<T[]> then destroys the rows in
  // reverse order, each writing its own.
  ~Array2D() { std::cout << kDestructorWord << "2 Array2" << std::endl; }

  Array1D& operator[](int i) { return checked_element(arr2.get(), i, len); }
  const Array1D& operator[](int i) const { return checked_element(arr2.get(), i, len); }
  // Any other index is checked in a type that holds it, or refused, by index_as_int;
  // by reference, so that one that cannot be copied (std::atomic) meets its refusal.
  template <typename Index, typename = std::enable_if_t<kIsOtherIndex<Index>>>
  Array1D& operator[](const Index& i) {
    return (*this)[index_as_int(i, len)];
  }
  template <typename Index, typename = std::enable_if_t<kIsOtherIndex<Index>>>
  const Array1D& operator[](const Index& i) const {
    return (*this)[index_as_int(i, len)];
  }

 private:
  // The grid's address, then rows 0 and 1 under two labels. Row 1's address is
  // computed as a number, so it is right (and harmless) when the grid has fewer rows.
  void print_header() const {
    const std::uintptr_t row0 = address_of(arr2.get());
    const std::uintptr_t row1 = row0 + sizeof(Array1D);
    std::printf("this2             %" PRIxPTR "    \n", address_of(this));
    std::printf("%s2 arr2[]  : %" PRIxPTR "  %" PRIxPTR "\n", kConstructorWord, row0, row1);
    std::printf("%s2 arr2    : %" PRIxPTR "  %" PRIxPTR "\n", kConstructorWord, row0, row1);
  }

  std::unique_ptr<Array1D[]> arr2;
  int len;
};

#endif  // ARRAY2D_DEMO_ARRAYS_H
