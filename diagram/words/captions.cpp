// Every caption of the diagram, each in English and in Korean, the Korean as
// a Korean C++ textbook words its figures. This file is UTF-8; the Korean
// words of the transcript itself come from words.h.

#include "captions.h"

#include "address.h"
#include "counted.h"
#include "words.h"

namespace diagram {

namespace {

// The topic particle after a number or a hex address, as its last digit is
// read aloud: 은 after 0, 1, 3, 6, 7, 8 (영, 일, 삼, 육, 칠, 팔) and f (에프),
// 는 after 2, 4, 5, 9 and a to e (이, 사, 오, 구; 에이, 비, 씨, 디, 이).
std::string topic_particle(std::string_view spoken) {
  constexpr std::string_view kTakesEun = "013678f";
  return !spoken.empty() && kTakesEun.find(spoken.back()) != std::string_view::npos ? "은" : "는";
}

constexpr const char* kUsageEnglish =
    "Usage: array2d_diagram [--text | --html] [--at N] [--width N] [--lang en|ko]\n"
    "Reads the transcript of an array2d_demo run on standard input and writes a\n"
    "heap-stack diagram of that run on standard output: an SVG document, or with\n"
    "--text a diagram for a UTF-8 terminal. The transcript may hold the Korean\n"
    "words in code page 949, as the demo writes them, or in UTF-8.\n"
    "\n"
    "  array2d_demo | array2d_diagram > layout.svg\n"
    "  array2d_demo | array2d_diagram --text\n"
    "\n"
    "Options:\n"
    "  --text        draw for a terminal instead of writing SVG\n"
    "  --at N        draw the run as it stands right after transcript line N:\n"
    "                parts not yet made left out, parts destroyed crossed out\n"
    "  --html        write a page that steps through the run line by line\n"
    "  --width N     no text line wider than N columns (default: COLUMNS when\n"
    "                set, else 80); what does not fit is stacked or cut, and\n"
    "                the diagram says so\n"
    "  --lang en|ko  captions in English or Korean (default: the first of\n"
    "                LC_ALL, LC_MESSAGES and LANG that is set; Korean when it\n"
    "                starts with ko)\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Exit status: 0 when the diagram was written; 1 when the input could not be\n"
    "read or the diagram not written; 2 for an unknown option, or for input that\n"
    "is not a transcript of the demo (one line on standard error names the line\n"
    "and what was expected there).\n";

constexpr const char* kUsageKorean =
    "Usage: array2d_diagram [--text | --html] [--at N] [--width N] [--lang en|ko]\n"
    "array2d_demo 실행 기록을 표준 입력에서 읽어, 그 실행의 힙·스택 다이어그램을\n"
    "표준 출력에 쓴다: SVG 문서, 또는 --text이면 UTF-8 터미널용 다이어그램이다.\n"
    "실행 기록의 한국어 단어는 데모가 쓰는 코드 페이지 949여도, UTF-8이어도 된다.\n"
    "\n"
    "  array2d_demo | array2d_diagram > layout.svg\n"
    "  array2d_demo | array2d_diagram --text\n"
    "\n"
    "옵션:\n"
    "  --text        SVG 대신 터미널용으로 그린다\n"
    "  --at N        실행 기록의 N번째 줄 바로 뒤의 상태를 그린다: 아직 생성되지\n"
    "                않은 것은 빼고, 소멸된 것은 지워진 표시로 그린다\n"
    "  --html        실행을 한 줄씩 따라가는 페이지를 쓴다\n"
    "  --width N     텍스트 줄을 N열보다 넓게 쓰지 않는다 (기본값: COLUMNS가\n"
    "                있으면 그 값, 없으면 80); 맞지 않는 것은 쌓거나 잘라 내고,\n"
    "                다이어그램에 그렇다고 적는다\n"
    "  --lang en|ko  영어 또는 한국어 설명 (기본값: LC_ALL, LC_MESSAGES, LANG 중\n"
    "                처음 설정된 것; ko로 시작하면 한국어)\n"
    "  --help        이 도움말을 보이고 끝낸다\n"
    "  --version     버전을 보이고 끝낸다\n"
    "\n"
    "종료 상태: 다이어그램을 썼으면 0; 입력을 읽지 못했거나 다이어그램을 쓰지\n"
    "못했으면 1; 모르는 옵션이거나 입력이 데모의 실행 기록이 아니면 2 (표준 오류의\n"
    "한 줄이 그 줄과 거기에 있어야 했던 것을 말한다).\n";

std::string word_in_english(const KoreanWord& word) {
  return std::string(word.utf8) + ", \"" + std::string(word.meaning) + "\"";
}

std::string element(std::int64_t row, std::int64_t index) {
  return "arr[" + std::to_string(row) + "][" + std::to_string(index) + "]";
}

std::string span(const std::string& first, const std::string& last, bool korean) {
  return first == last ? first : first + (korean ? "~" : " to ") + last;
}

// The indices of a row that a landing covers, first to last.
std::string indices(std::int64_t row, const Landing& landing, bool korean) {
  return span(element(row, landing.first), element(row, landing.last), korean);
}

// A stretch of bytes counted as ints: "(4 ints)", "(4 ints and 2 bytes)".
std::string as_ints(std::uint64_t bytes, bool korean) {
  const std::uint64_t ints = bytes / kIntSize;
  const std::uint64_t rest = bytes % kIntSize;
  if (korean) {
    return "(int " + std::to_string(ints) + "개" +
           (rest == 0 ? "" : "와 " + std::to_string(rest) + "바이트") + ")";
  }
  return "(" + count_of(static_cast<std::int64_t>(ints), "int", "ints") +
         (rest == 0 ? "" : " and " + count_of(static_cast<std::int64_t>(rest), "byte", "bytes")) +
         ")";
}

// The field of a row object that holds the int at offset: code names as
// they are, the padding in the caption's language.
std::string field_at(std::uint64_t offset, std::uint64_t row_size, bool korean) {
  const std::uint64_t pointer_size = row_size / 2;
  if (offset < pointer_size) {
    return "arr1";
  }
  if (offset == pointer_size) {
    return "len";
  }
  return korean ? "패딩" : "padding";
}

// Indices that reach another row's block.
std::string elements_clause(std::int64_t row, const Landing& landing, bool korean) {
  const std::string first = element(row, landing.first);
  const std::string target = element(landing.row, landing.element);
  if (landing.straddles) {
    return korean ? first + ": " + target + "에 일부 걸친다: 그 뒤의 인덱스는 모두 " +
                        std::to_string(landing.row) + "행의 두 int 사이에 놓인다"
                  : first + " would fall partly on " + target +
                        ": every index on from it falls between two ints of row " +
                        std::to_string(landing.row);
  }
  const std::string these = indices(row, landing, korean);
  const std::string targets =
      span(target, element(landing.row, landing.element + landing.last - landing.first), korean);
  return korean ? these + ": " + targets + "에 해당한다" : these + " would be " + targets;
}

// An index that reaches a row object in the row array.
std::string row_object_clause(std::int64_t row, const Landing& landing, std::uint64_t row_size,
                              bool korean) {
  const std::string first = element(row, landing.first);
  const std::string object = "[" + std::to_string(landing.row) + "]";
  if (landing.straddles) {
    return korean ? first + ": 행 배열의 행 객체 " + object + "에 일부 걸친다"
                  : first + " would fall partly on row object " + object + " in the row array";
  }
  const std::string these = indices(row, landing, korean);
  const std::string bytes = "+" + std::to_string(landing.offset) + (korean ? "~+" : " to +") +
                            std::to_string(landing.offset + kIntSize - 1);
  const std::string field = field_at(landing.offset, row_size, korean);
  return korean ? these + ": 행 배열의 행 객체 " + object + "의 " + bytes + "바이트, 즉 " + field +
                      "에 해당한다"
                : these + " would be bytes " + bytes + " of row object " + object +
                      " in the row array: its " + field;
}

}  // namespace

std::string Captions::usage() const { return korean() ? kUsageKorean : kUsageEnglish; }

std::string Captions::grid_named(std::int64_t rows, std::int64_t cols) const {
  if (rows == 0) {
    return korean() ? "행이 0개인 격자" : "a grid of 0 rows";
  }
  return korean() ? std::to_string(rows) + " x " + std::to_string(cols) + " 격자"
                  : "a " + std::to_string(rows) + " x " + std::to_string(cols) + " grid";
}

std::string Captions::lines(LineNumber first, LineNumber last) const {
  if (!korean()) {
    return lines_from(first, last);
  }
  return first == last ? std::to_string(first) + "번째 줄"
                       : std::to_string(first) + "~" + std::to_string(last) + "번째 줄";
}

std::string Captions::step_range(std::int64_t first, std::int64_t last) const {
  return korean() ? std::to_string(first) + "~" + std::to_string(last)
                  : std::to_string(first) + " to " + std::to_string(last);
}

std::string Captions::text_title(const std::string& grid) const {
  return korean() ? "array2d_diagram: " + grid + ", 실행이 출력한 주소로 그렸다"
                  : "array2d_diagram: " + grid + ", drawn from the addresses its run printed";
}

std::string Captions::text_key(std::size_t address_digits) const {
  const std::string digits = std::to_string(address_digits);
  return korean() ? "o--> 소유 포인터와 그것이 소유한 것; 각 원소 아래는 주소의 마지막 16진수 " +
                        digits + "자리"
                  : "o--> an owning pointer and what it owns; under each element, the last " +
                        digits + " hex digits of its address";
}

std::string Captions::svg_title(const std::string& grid) const {
  return korean() ? "array2d_demo: " + grid + ", 실행 기록으로 그렸다"
                  : "array2d_demo: " + grid + ", drawn from its transcript";
}

std::string Captions::svg_heading(const std::string& grid) const {
  return korean()
             ? grid + "의 힙·스택 다이어그램, 실행이 출력한 주소로 그렸다"
             : "A heap-stack diagram of " + grid + ", drawn from the addresses its run printed";
}

std::string Captions::svg_key() const {
  return korean() ? "모든 주소, 크기, 값은 이 실행의 것이다. 점과 화살표: 소유 포인터. "
                    "둥근 초록 표시: 생성 순서; 네모난 빨강 표시: 소멸 순서."
                  : "Every address, size and value is the run's own. A dot and its arrow: an "
                    "owning pointer. Round green marks: the order of making; square red marks: "
                    "the order of destroying.";
}

std::string Captions::stop_first(LineNumber line, const std::string& grid) const {
  return korean() ? "실행은 " + std::to_string(line) +
                        "번째 줄의 Out of index range에서 멈췄다: " + grid +
                        "에는 다시 읽을 칸 (1, 1)이 없다."
                  : "The run stopped at line " + std::to_string(line) +
                        " with Out of index range: " + grid + " has no cell (1, 1) to read back.";
}

std::string Captions::stop_second() const {
  return korean() ? "프로세스가 먼저 끝나 아무것도 소멸되지 않았다: 모두 살아 있는 채로 그렸다."
                  : "The process ended before anything was destroyed: everything here is drawn "
                    "still alive.";
}

std::string Captions::stack() const { return korean() ? "스택" : "stack"; }
std::string Captions::heap() const { return korean() ? "힙" : "heap"; }

std::string Captions::description(const Run& run) const {
  const std::string grid = grid_named(run.rows, run.cols);
  std::string text =
      korean()
          ? "run의 지역 변수 arr(주소 " + hex(run.grid) + ")은(는) " + grid +
                "이다. 그 포인터 arr2는 힙의 행 배열(주소 " + hex(run.row_array) +
                ")을 소유하고, 행 배열에는 " + std::to_string(run.row_size) +
                "바이트짜리 행 객체 " + std::to_string(run.rows) + "개가 있으며, 각 행은 int " +
                std::to_string(run.cols) + "개의 블록을 소유한다. "
          : "arr, a local of run at address " + hex(run.grid) + ", is " + grid +
                ". Its pointer arr2 owns the row array on the heap at address " +
                hex(run.row_array) + ": " + count_of(run.rows, "row object", "row objects") +
                " of " + std::to_string(run.row_size) + " bytes, each owning a block of " +
                count_of(run.cols, "int", "ints") + ". ";
  if (run.stop_line) {
    return text + stop_first(*run.stop_line, grid) + " " + stop_second();
  }
  return text + (korean()
                     ? "실행은 칸 " + std::to_string(run.cells()) +
                           "개를 채우고 칸 (1, 1)을 다시 "
                           "읽은 뒤(값: " +
                           std::to_string(run.read_back->value) +
                           "), arr를 소멸시키고 이어서 그 행들을 마지막 행부터 소멸시켰다."
                     : "The run filled " + count_of(run.cells(), "cell", "cells") +
                           ", read cell (1, 1) back as " + std::to_string(run.read_back->value) +
                           ", then destroyed arr and its rows from the last to the first.");
}

std::string Captions::grid_title(Address grid) { return "arr: Array2D @" + hex(grid); }

std::string Captions::grid_subtitle(std::uint64_t size, std::uint64_t padding) const {
  return (korean() ? "run의 지역 변수, " : "a local of run, ") + object_subtitle(size, padding);
}

std::string Captions::object_subtitle(std::uint64_t size, std::uint64_t padding) const {
  if (korean()) {
    return std::to_string(size) + "바이트: 포인터, int" + (padding == 0 ? "" : ", 패딩");
  }
  return std::to_string(size) + " bytes: a pointer, an int" + (padding == 0 ? "" : ", padding");
}

std::string Captions::object_size(std::uint64_t size) const {
  return korean() ? std::to_string(size) + "바이트:" : std::to_string(size) + " bytes:";
}

std::string Captions::pointer_field(std::string_view name, std::optional<Address> value) const {
  if (!value) {
    return std::string(name) + (korean() ? " = (실행 기록에 없음)" : " = (not in the transcript)");
  }
  return std::string(name) + " = " + hex(*value);
}

std::string Captions::int_field(std::string_view name, std::int64_t value) {
  return std::string(name) + " = " + std::to_string(value);
}

std::string Captions::padding_field(std::uint64_t bytes) const {
  return korean() ? "패딩, " + std::to_string(bytes) + "바이트"
                  : "padding, " + count_of(static_cast<std::int64_t>(bytes), "byte", "bytes");
}

std::string Captions::no_padding() const { return korean() ? "패딩 없음" : "no padding"; }

std::string Captions::row_array_title(Address row_array) const {
  return (korean() ? "행 배열 @" : "row array @") + hex(row_array);
}

std::string Captions::row_array_subtitle(std::int64_t rows, std::uint64_t size) const {
  return korean() ? "Array1D " + std::to_string(rows) + "개, 각 " + std::to_string(size) + "바이트"
                  : std::to_string(rows) + " x Array1D, " + std::to_string(size) + " bytes each";
}

std::string Captions::header_past_end(std::int64_t rows, Address first, Address second) const {
  if (rows == 0) {
    return korean() ? "헤더의 두 주소 @" + hex(first) + ", @" + hex(second) +
                          topic_particle(hex(second)) + " 어느 행도 아니다: @" + hex(first) +
                          "부터 이미 끝 바로 다음이다"
                    : "the header's addresses @" + hex(first) + " and @" + hex(second) +
                          " name no row: @" + hex(first) + " is already one past the end";
  }
  return korean() ? "헤더의 두 번째 주소 @" + hex(second) + topic_particle(hex(second)) +
                        " 끝 바로 다음이다: 1행은 없다"
                  : "the header's second address @" + hex(second) +
                        " is one past the end: there is no row 1";
}

std::string Captions::no_row_objects() const {
  return korean() ? "행 객체 없음" : "no row objects";
}

std::string Captions::row_title(std::int64_t index, Address object) {
  return "[" + std::to_string(index) + "] @" + hex(object);
}

std::string Captions::rows_left_out(std::int64_t first, std::int64_t last,
                                    std::int64_t count) const {
  return korean() ? "... " + std::to_string(first) + "~" + std::to_string(last) +
                        "행: " + std::to_string(count) + "개 행 생략"
                  : "... rows " + std::to_string(first) + " to " + std::to_string(last) + ": " +
                        std::to_string(count) + " left out";
}

std::string Captions::blocks_left_out(std::int64_t first, std::int64_t last,
                                      std::int64_t count) const {
  return korean() ? "... " + std::to_string(first) + "~" + std::to_string(last) +
                        "행의 블록: " + std::to_string(count) + "개 생략"
                  : "... the blocks of rows " + std::to_string(first) + " to " +
                        std::to_string(last) + ": " + std::to_string(count) + " left out";
}

std::string Captions::block_title(std::int64_t row, Address block, std::int64_t ints,
                                  std::uint64_t bytes) const {
  return korean() ? std::to_string(row) + "행의 블록 @" + hex(block) + ": int " +
                        std::to_string(ints) + "개, " + std::to_string(bytes) + "바이트"
                  : "row " + std::to_string(row) + "'s block @" + hex(block) + ": " +
                        count_of(ints, "int", "ints") + ", " + std::to_string(bytes) + " bytes";
}

std::string Captions::zero_length_block() const {
  return korean() ? "Setlen(0)이 얻은 길이 0인 블록: 그 주소는 실행 기록에 없다"
                  : "a zero-length block from Setlen(0): the transcript shows no address";
}

std::string Captions::elements_left_out(std::int64_t count) const {
  return korean() ? std::to_string(count) + "개 더" : std::to_string(count) + " more";
}

std::string Captions::next_block_after(std::uint64_t distance, std::uint64_t int_bytes) const {
  return korean()
             ? "다음 블록까지 " + std::to_string(distance) + "바이트: int " +
                   std::to_string(int_bytes) + "바이트, 할당자가 쓰는 " +
                   std::to_string(distance - int_bytes) + "바이트"
             : std::to_string(distance) + " bytes to the next block: " + std::to_string(int_bytes) +
                   " of ints, " + std::to_string(distance - int_bytes) + " of the allocator's";
}

std::string Captions::next_block_before(std::uint64_t distance) const {
  return korean() ? "다음 블록은 이 블록보다 " + std::to_string(distance) + "바이트 앞에서 시작한다"
                  : "the next block starts " + std::to_string(distance) + " bytes before this one";
}

std::string Captions::made_heading() const {
  return korean() ? "생성 (" + std::string(kConstructor.utf8) + "), 줄 순서대로:"
                  : "made (" + word_in_english(kConstructor) + "), in the order of the lines:";
}

std::string Captions::used_heading() const { return korean() ? "사용:" : "used:"; }

std::string Captions::destroyed_heading() const {
  return korean() ? "소멸 (" + std::string(kDestructor.utf8) + "), 줄 순서대로:"
                  : "destroyed (" + word_in_english(kDestructor) + "), in the order of the lines:";
}

std::string Captions::destroyed_nothing(LineNumber stop) const {
  return korean() ? "소멸 (" + std::string(kDestructor.utf8) + "): 없음: 프로세스가 " +
                        std::to_string(stop) +
                        "번째 줄에서 먼저 끝나 아무것도 소멸되지 않았으므로, 모두 살아 있는 채로 "
                        "그렸다"
                  : "destroyed (" + word_in_english(kDestructor) +
                        "): nothing: the process ended at line " + std::to_string(stop) +
                        " before anything was destroyed, so everything is drawn still alive";
}

std::string Captions::grid_made() const {
  return korean() ? "arr, 격자: run의 지역 변수, 스택에 있다"
                  : "arr, the grid: a local of run, on the stack";
}

std::string Captions::row_array_made(std::int64_t rows) const {
  if (rows == 0) {
    return korean() ? "행 배열: 행 객체 없음" : "the row array: no row objects";
  }
  if (korean()) {
    return "행 배열: 행 객체 " + std::to_string(rows) + "개" + (rows == 1 ? "" : "가 나란히") +
           ", 아직 비어 있다 (Array1D(0)은 아무것도 할당하지 않는다)";
  }
  return rows == 1 ? "the row array: 1 row object, still empty (Array1D(0) allocates nothing)"
                   : "the row array: " + std::to_string(rows) +
                         " row objects side by side, each still empty (Array1D(0) allocates "
                         "nothing)";
}

std::string Captions::block_made(std::int64_t row, std::int64_t ints) const {
  if (ints == 0) {
    return korean() ? std::to_string(row) +
                          "행의 블록: Setlen(0)이 길이 0인 블록을 얻는다; 줄에 그 주소는 "
                          "나오지 않는다"
                    : "row " + std::to_string(row) +
                          "'s block: Setlen(0) obtains a zero-length block; the line shows no "
                          "address";
  }
  return korean() ? std::to_string(row) + "행의 블록: int " + std::to_string(ints) +
                        "개, Setlen이 할당했다"
                  : "row " + std::to_string(row) + "'s block: " + count_of(ints, "int", "ints") +
                        ", made by Setlen";
}

std::string Captions::blocks_made_left_out(std::int64_t first, std::int64_t last,
                                           std::int64_t count) const {
  return korean() ? std::to_string(first) + "~" + std::to_string(last) +
                        "행의 블록, 한 줄에 하나씩 (여기서 " + std::to_string(count) + "개 생략)"
                  : "the blocks of rows " + std::to_string(first) + " to " + std::to_string(last) +
                        ", one line each (" + std::to_string(count) + " left out here)";
}

std::string Captions::cells_filled(std::int64_t cells) const {
  return korean()
             ? "칸 " + std::to_string(cells) + "개를 행 순서로 채운다, 한 줄에 하나씩, cnt 0~" +
                   std::to_string(cells - 1)
             : count_of(cells, "cell", "cells") + " filled in row order, one line each, cnt 0 to " +
                   std::to_string(cells - 1);
}

std::string Captions::read_back(std::int64_t value) const {
  return korean()
             ? "칸 (1, 1)을 printf와 cout으로 다시 읽는다: " + std::to_string(value)
             : "cell (1, 1) read back, through printf and through cout: " + std::to_string(value);
}

std::string Captions::no_cell_to_read(const std::string& grid) const {
  return korean() ? "Out of index range: " + grid + "에는 다시 읽을 칸 (1, 1)이 없다"
                  : "Out of index range: " + grid + " has no cell (1, 1) to read back";
}

std::string Captions::grid_destroyed() const {
  return korean() ? "arr: 격자의 소멸자가 먼저 자기 줄을 쓴다"
                  : "arr: the grid's destructor writes its line first";
}

std::string Captions::row_destroyed(std::int64_t row) const {
  return korean() ? std::to_string(row) + "행: 소멸되며 블록을 해제한다"
                  : "row " + std::to_string(row) + ", releasing its block";
}

std::string Captions::rows_destroyed_left_out(std::int64_t from, std::int64_t down_to,
                                              std::int64_t count) const {
  return korean() ? std::to_string(from) + "행부터 " + std::to_string(down_to) +
                        "행까지 거꾸로 소멸되며 각각 블록을 해제한다 (여기서 " +
                        std::to_string(count) + "개 생략)"
                  : "rows " + std::to_string(from) + " down to " + std::to_string(down_to) +
                        ", each releasing its block (" + std::to_string(count) + " left out here)";
}

std::string Captions::row_array_released() const {
  return korean() ? "이어서 행 배열이 해제된다. 그 줄은 따로 없다"
                  : "then the row array is released, with no line of its own";
}

std::string Captions::destruction_rule() const {
  return korean() ? "행의 소멸자 줄은 모두 같다: 어느 행인지는 배열의 원소를 마지막 것부터 "
                    "소멸시킨다는 C++ 규칙으로 정해진다"
                  : "the rows' destructor lines are alike: which row each is comes from the "
                    "language's rule that an array's elements are destroyed from the last to the "
                    "first";
}

std::string Captions::stacked(std::size_t width) const {
  return korean()
             ? "(" + std::to_string(width) + "열 너비에 맞추려고 스택을 힙 위에 그렸다)"
             : "(the stack is drawn above the heap to fit " + std::to_string(width) + " columns)";
}

std::string Captions::row_array_below() const {
  return korean() ? "아래의 행 배열" : "the row array, below";
}

std::string Captions::block_below(std::int64_t row) const {
  return korean() ? "아래의 " + std::to_string(row) + "행 블록"
                  : "row " + std::to_string(row) + "'s block, below";
}

std::string Captions::lines_cut(std::size_t width, std::size_t whole) const {
  return korean() ? "(" + std::to_string(width) + "열 너비에서 줄을 잘랐다: --width " +
                        std::to_string(whole) + "이면 모두 보인다)"
                  : "(lines cut at " + std::to_string(width) + " columns: --width " +
                        std::to_string(whole) + " shows them whole)";
}

namespace {

// What one line did, the line's number first.
std::string what_english(const Run& run, const LineEvent& e) {
  const std::string k = std::to_string(e.row);
  switch (e.what) {
    case Happening::kGridMade:
      return "arr, the grid, is made on the stack, a local of run: this2 is its address.";
    case Happening::kRowArrayMade:
      return "the grid's constructor makes the row array on the heap: " + std::to_string(run.rows) +
             " row objects side by side, each still empty.";
    case Happening::kRowArrayShownAgain:
      return "the same two row addresses again, as arr2 and arr2 + 1.";
    case Happening::kBlockMade:
      return run.cols == 0 ? "Setlen(0) gives row " + k +
                                 " a zero-length block, whose address the line cannot show."
                           : "Setlen makes row " + k +
                                 "'s block on the heap: " + count_of(run.cols, "int", "ints") +
                                 ", each 0 until written.";
    case Happening::kCellStored:
      return "arr[" + k + "][" + std::to_string(e.element) + "] = " + std::to_string(e.value) +
             ": through both checked operator[]s, the value is stored in row " + k + "'s element " +
             std::to_string(e.element) + ".";
    case Happening::kRuleAfterCells:
      return "a rule: every cell is filled.";
    case Happening::kReadByPrintf:
      return "cell (1, 1) is read back through printf: " + std::to_string(e.value) + ".";
    case Happening::kReadByCout:
      return "cell (1, 1) is read back again, through cout: " + std::to_string(e.value) + ".";
    case Happening::kRuleAfterReadBack:
      return "a rule: run is done with arr, which now goes out of scope.";
    case Happening::kStopped:
      return "Out of index range: arr[1][1] is outside the grid, so the check ends the process "
             "here, and nothing is ever destroyed.";
    case Happening::kGridDestroyed:
      return "the grid's destructor writes its line first; its rows go next.";
    case Happening::kRowDestroyed:
      return "row " + k +
             " is destroyed, releasing its block (an array's elements go from the "
             "last to the first)" +
             (e.row == 0 ? "; then the row array is released, with no line of its own." : ".");
  }
  return {};
}

std::string what_korean(const Run& run, const LineEvent& e) {
  const std::string k = std::to_string(e.row);
  switch (e.what) {
    case Happening::kGridMade:
      return "격자 arr가 run의 지역 변수로 스택에 생성된다: this2가 그 주소다.";
    case Happening::kRowArrayMade:
      return "격자의 생성자가 힙에 행 배열을 생성한다: 행 객체 " + std::to_string(run.rows) +
             "개가 나란히 놓이고, 각각 아직 비어 있다.";
    case Happening::kRowArrayShownAgain:
      return "같은 두 행 주소를 arr2와 arr2 + 1로 다시 보인다.";
    case Happening::kBlockMade:
      return run.cols == 0
                 ? "Setlen(0)이 " + k + "행에 길이 0인 블록을 준다. 그 주소는 줄에 나타나지 않는다."
                 : "Setlen이 힙에 " + k + "행의 블록을 할당한다: int " + std::to_string(run.cols) +
                       "개, 쓰기 전까지 각각 0이다.";
    case Happening::kCellStored:
      return "arr[" + k + "][" + std::to_string(e.element) + "] = " + std::to_string(e.value) +
             ": 범위 검사를 하는 두 operator[]를 거쳐 " + k + "행의 원소 " +
             std::to_string(e.element) + "에 값이 저장된다.";
    case Happening::kRuleAfterCells:
      return "구분선: 모든 칸이 채워졌다.";
    case Happening::kReadByPrintf:
      return "printf로 칸 (1, 1)을 다시 읽는다: " + std::to_string(e.value) + ".";
    case Happening::kReadByCout:
      return "cout으로 칸 (1, 1)을 한 번 더 읽는다: " + std::to_string(e.value) + ".";
    case Happening::kRuleAfterReadBack:
      return "구분선: run이 arr를 다 썼고, 이제 arr의 유효 범위(스코프)가 끝난다.";
    case Happening::kStopped:
      return "Out of index range: arr[1][1]은 격자의 범위를 벗어나므로 범위 검사가 여기서 "
             "프로세스를 끝낸다. 아무것도 소멸되지 않는다.";
    case Happening::kGridDestroyed:
      return "격자의 소멸자가 먼저 줄을 쓴다. 다음은 행들이다.";
    case Happening::kRowDestroyed:
      return k + "행이 소멸되며 블록을 해제한다 (배열의 원소는 마지막 것부터 소멸된다)" +
             (e.row == 0 ? ". 이어서 행 배열이 해제된다. 그 줄은 따로 없다." : ".");
  }
  return {};
}

}  // namespace

std::string Captions::life(LineNumber made, std::optional<LineNumber> destroyed, bool ended) const {
  if (destroyed) {
    return korean() ? std::to_string(made) + "~" + std::to_string(*destroyed) + "번째 줄"
                    : "lines " + std::to_string(made) + " to " + std::to_string(*destroyed);
  }
  const std::string from =
      korean() ? std::to_string(made) + "번째 줄부터" : "from line " + std::to_string(made);
  return ended ? from + (korean() ? ", 소멸되지 않음" : ", never destroyed") : from;
}

std::string Captions::with_life(const std::string& caption, const std::string& life) {
  if (life.empty()) {
    return caption;
  }
  // A caption that introduces what follows keeps its colon last: "16 bytes (lines 1 to 9):".
  const bool introduces = !caption.empty() && caption.back() == ':';
  return (introduces ? caption.substr(0, caption.size() - 1) : caption) + " (" + life + ")" +
         (introduces ? ":" : "");
}

std::string Captions::after_line(LineNumber line, LineNumber last) const {
  return korean()
             ? "전체 " + std::to_string(last) + "줄 중 " + lines(line, line) + " 바로 뒤의 상태"
             : "The run right after line " + std::to_string(line) + " of " + std::to_string(last);
}

std::string Captions::step(const Run& run, LineNumber line) const {
  const LineEvent event = event_at(run, line);
  return korean() ? lines(line, line) + ": " + what_korean(run, event)
                  : "Line " + std::to_string(line) + ": " + what_english(run, event);
}

std::string Captions::left_out_step(LineNumber first, LineNumber last) const {
  const std::string count = std::to_string(last - first + 1);
  return korean() ? lines(first, last) + ": 생략된 행과 원소의 줄 " + count + "개"
                  : lines_from(first, last) + ": " + count +
                        " lines of the rows and elements left out here";
}

std::string Captions::not_yet_written_text() const {
  return korean() ? "(0): 아직 쓰지 않은 칸, Setlen이 넣은 0"
                  : "(0): not yet written, the 0 that Setlen put there";
}

std::string Captions::not_yet_written_svg() const {
  return korean() ? "기울인 0: 아직 쓰지 않은 칸, Setlen이 넣은 0"
                  : "An italic 0: not yet written, the 0 that Setlen put there";
}

std::string Captions::page_title(const std::string& grid) const {
  return korean() ? "array2d_diagram: " + grid + ", 한 줄씩 보기"
                  : "array2d_diagram: " + grid + ", line by line";
}

std::string Captions::transcript_heading() const { return korean() ? "실행 기록" : "Transcript"; }
std::string Captions::first_step() const { return korean() ? "처음" : "First"; }
std::string Captions::previous_step() const { return korean() ? "이전" : "Previous"; }
std::string Captions::next_step() const { return korean() ? "다음" : "Next"; }
std::string Captions::last_step() const { return korean() ? "마지막" : "Last"; }
std::string Captions::step_slider() const { return korean() ? "단계" : "Step"; }
std::string Captions::step_counter() const {
  return korean() ? "{steps}단계 중 {step}단계" : "Step {step} of {steps}";
}

std::string Captions::probe_label() const {
  return korean() ? "인덱스 입력 (arr[k][p])" : "Try an index (arr[k][p])";
}
std::string Captions::probe_button() const { return korean() ? "확인" : "Show"; }
std::string Captions::probe_unreadable() const {
  return korean() ? "인덱스는 arr[k][p]처럼 쓴다. 예: arr[0][8]."
                  : "Write an index as arr[k][p], for example arr[0][8].";
}
std::string Captions::probe_in_range() const {
  return korean() ? "{index}은(는) {k}행의 원소 {p}, 주소 {address}에 있다: 범위 안이므로 두 범위 "
                    "검사를 모두 통과한다."
                  : "{index} is row {k}'s element {p}, at {address}: in range, so both checks "
                    "let it through.";
}
std::string Captions::probe_row_outside() const {
  return korean()
             ? "{index}: 행 인덱스 {k}은(는) 0~{last} 범위를 벗어나므로, Array2D의 operator[]가 "
               "어떤 바이트에도 닿기 전에 Out of index range로 실행을 멈춘다."
             : "{index}: row {k} is outside the grid's {rows} rows, so Array2D's operator[] "
               "stops the run with Out of index range before any byte is touched.";
}
std::string Captions::probe_row_left_out() const {
  return korean() ? "{index}: {k}행은 이 다이어그램에서 생략되었다."
                  : "{index}: row {k} is left out of this drawing.";
}
std::string Captions::probe_element_outside() const {
  return korean() ? "{index}은(는) {k}행의 원소 {len}개 밖에 있다. 검사하지 않은 접근이라면 이 "
                    "실행에서 {address}, 즉 {what}에 닿는다. 범위 검사가 있으므로 Array1D의 "
                    "operator[]가 어떤 바이트에도 닿기 전에 Out of index range로 실행을 멈춘다."
                  : "{index} is outside row {k}'s {len} elements. Unchecked, in this run it "
                    "would address {address}: {what}. With the check, Array1D's operator[] "
                    "stops the run with Out of index range before any byte is touched.";
}
std::string Captions::probe_lands_on_element() const {
  return korean() ? "arr[{j}][{q}], {j}행의 원소 {q}" : "arr[{j}][{q}], row {j}'s element {q}";
}
std::string Captions::probe_lands_on_row_object() const {
  return korean() ? "행 배열 안, {r}행 객체의 +{offset}"
                  : "in the row array, row {r}'s object at +{offset}";
}
std::string Captions::probe_lands_on_grid() const {
  return korean() ? "스택의 arr 자신" : "arr itself, on the stack";
}
std::string Captions::probe_lands_between_blocks() const {
  return korean() ? "두 행의 블록 사이, 할당자가 쓰는 바이트"
                  : "the allocator's bytes between two rows' blocks";
}
std::string Captions::probe_lands_unknown() const {
  return korean() ? "실행 기록에 나오지 않는 메모리" : "memory the transcript says nothing about";
}

std::string Captions::landing_heading() const {
  return korean() ? "범위 검사가 없다면 (이 실행의 주소로):" : "In this run, unchecked:";
}

std::string Captions::row_landing(std::int64_t row, const Landing& landing,
                                  std::uint64_t row_size) const {
  const std::string these = indices(row, landing, korean());
  const std::string first = element(row, landing.first);
  switch (landing.kind) {
    case LandingKind::kAllocatorBytes:
      return korean() ? these + ": 두 행의 블록 사이에서 할당자가 쓰는 " +
                            std::to_string(landing.bytes) + "바이트" +
                            as_ints(landing.bytes, true) + "에 들어간다"
                      : these + " would fall in the allocator's " + std::to_string(landing.bytes) +
                            " bytes between two rows' blocks " + as_ints(landing.bytes, false);
    case LandingKind::kUnshownBytes:
      return korean()
                 ? these + ": 이 실행의 어느 객체도 차지하지 않은 " +
                       std::to_string(landing.bytes) + "바이트" + as_ints(landing.bytes, true) +
                       "에 들어간다"
                 : these + " would fall in " + std::to_string(landing.bytes) +
                       " bytes that no object of the run holds " + as_ints(landing.bytes, false);
    case LandingKind::kElements:
      return elements_clause(row, landing, korean());
    case LandingKind::kRowObject:
      return row_object_clause(row, landing, row_size, korean());
    case LandingKind::kGrid:
      if (landing.straddles) {
        return korean() ? these + ": 스택의 arr 자신에 일부 걸친다"
                        : these + " would fall partly on arr itself, on the stack";
      }
      return korean() ? these + ": 스택의 arr 자신에 해당한다"
                      : these + " would be arr itself, on the stack";
    case LandingKind::kUnknown:
      break;
  }
  return korean() ? these + ": 실행 기록이 아무것도 말해 주지 않는 메모리다"
                  : these + " would be memory the transcript says nothing about";
}

std::string Captions::row_landing_briefly(std::int64_t row, const Landing& landing) const {
  const std::string first = element(row, landing.first) + ": ";
  const std::string partly = landing.straddles ? (korean() ? " (일부)" : "partly ") : "";
  const std::string object = "[" + std::to_string(landing.row) + "]";
  switch (landing.kind) {
    case LandingKind::kAllocatorBytes:
      return first + (korean() ? "할당자가 쓰는 바이트" : "the allocator's bytes");
    case LandingKind::kUnshownBytes:
      return first + (korean() ? "어느 객체도 차지하지 않은 바이트" : "bytes no object holds");
    case LandingKind::kElements:
      return korean() ? first + element(landing.row, landing.element) + partly
                      : first + partly + element(landing.row, landing.element);
    case LandingKind::kRowObject:
      return korean() ? first + "행 객체 " + object + partly
                      : first + partly + "row object " + object;
    case LandingKind::kGrid:
      return korean() ? first + "arr 자신" + partly : first + partly + "arr itself";
    case LandingKind::kUnknown:
      break;
  }
  return first + (korean() ? "알 수 없는 메모리" : "unknown memory");
}

std::string Captions::grid_landing(const Landing& landing) const {
  const std::string name = "arr[" + std::to_string(landing.first) + "]";
  const bool before = landing.first < 0;
  std::string where;
  std::string what;
  if (korean()) {
    where = before ? "행 배열의 시작 바로 앞 행 객체" : "행 배열의 끝 바로 다음 행 객체";
    if (landing.kind == LandingKind::kElements) {
      const std::string target = element(landing.row, landing.element);
      what = std::to_string(landing.row) + "행 블록 위, " + target +
             (landing.straddles ? "에 일부 걸친 곳" : "부터");
    } else {
      what = landing.kind == LandingKind::kGrid ? "스택의 arr 자신 위"
                                                : "실행 기록에 나오지 않는 메모리";
    }
    return name + "(" + where + "): " + what + "에 놓인다";
  }
  where = before ? "one row object before the row array's start"
                 : "one row object past the row array's end";
  if (landing.kind == LandingKind::kElements) {
    const std::string target = element(landing.row, landing.element);
    what = "over row " + std::to_string(landing.row) + "'s block, " +
           (landing.straddles ? "partly on " : "from ") + target;
  } else {
    what = landing.kind == LandingKind::kGrid ? "over arr itself, on the stack"
                                              : "in memory the transcript says nothing about";
  }
  return name + ", " + where + ", would lie " + what;
}

std::string Captions::row_landings_below() const {
  return korean() ? "각 블록 아래에는 그 행 바로 바깥의 인덱스가 어디에 닿는지 적었다"
                  : "under each block, where an index just outside its row would land";
}

std::string Captions::landings_left_out(std::int64_t count) const {
  return korean() ? "생략된 행 " + std::to_string(count) + "개의 인덱스는 여기서 다루지 않는다"
                  : "the indices of the " + count_of(count, "row", "rows") +
                        " left out are not described";
}

std::string Captions::landing_rule() const {
  return korean() ? "범위 검사가 이 접근을 모두 막는다: 어느 바이트에도 닿기 전에 Out of index "
                    "range로 실행이 멈춘다."
                  : "With the checks, every one of these stops the run with Out of index range "
                    "before any byte is touched.";
}

std::string Captions::written_by(const std::string& function, const std::string& where) const {
  return korean() ? "쓴 곳: `" + function + "` (" + where + ")"
                  : "written by `" + function + "` (" + where + ")";
}
std::string Captions::code_heading() const { return korean() ? "코드" : "Code"; }
std::string Captions::calls_label() const { return korean() ? "호출 경로:" : "Calls:"; }
std::string Captions::released_by(const std::string& member) const {
  return korean() ? "행 배열은 멤버 변수 `" + member + "`의 소멸로 해제된다 (출력 없음)"
                  : "the row array is released by the member `" + member +
                        "` as it is destroyed (no line of its own)";
}
std::string Captions::zoom_in() const { return korean() ? "확대" : "Zoom in"; }
std::string Captions::zoom_out() const { return korean() ? "축소" : "Zoom out"; }
std::string Captions::zoom_fit() const { return korean() ? "맞춤" : "Fit"; }
std::string Captions::legend_heading() const {
  return korean() ? "생성·사용·소멸 순서" : "Making, use and destroying, in order";
}

std::string Captions::questions_heading() const {
  return korean() ? "이 그림에 대한 질문" : "Questions about this picture";
}

std::string Captions::why_row_size(std::uint64_t row_size) const {
  const std::string bytes = std::to_string(row_size);
  return korean() ? "행 객체는 왜 " + bytes + "바이트인가?"
                  : "Why is a row object " + bytes + " bytes?";
}

std::string Captions::row_size_answer(std::uint64_t pointer, std::uint64_t padding,
                                      Address second_row) const {
  const std::string p = std::to_string(pointer);
  const std::string pad = std::to_string(padding);
  if (padding == 0) {
    return korean()
               ? "포인터 arr1(" + p + "바이트)과 int len(4바이트)뿐이다. 포인터가 " + p +
                     "바이트이므로 다음 행의 포인터도 이미 " + p + "의 배수에서 시작해 패딩이 없다."
               : "A pointer, arr1 (" + p + " bytes), and an int, len (4 bytes). With " + p +
                     "-byte pointers the next row's pointer already starts at a multiple of " + p +
                     ", so there is no padding.";
  }
  return korean() ? "포인터 arr1(" + p + "바이트)과 int len(4바이트)에 패딩 " + pad +
                        "바이트가 붙는다. 다음 행의 포인터가 " + p +
                        "의 배수에서 시작하도록 채운 것으로, 행 배열의 두 번째 주소 " +
                        hex(second_row) + "이(가) 그것을 보여 준다."
                  : "A pointer, arr1 (" + p + " bytes), an int, len (4 bytes), and " + pad +
                        " bytes of padding, so that the next row's pointer starts at a multiple "
                        "of " +
                        p + ", as the row array's second address, " + hex(second_row) + ", shows.";
}

std::string Captions::why_bytes_between(std::uint64_t bytes) const {
  const std::string n = std::to_string(bytes);
  return korean() ? "두 블록 사이의 " + n + "바이트는 무엇인가?"
                  : "What are the " + n + " bytes between two blocks?";
}

std::string Captions::bytes_between_answer(std::uint64_t distance, std::uint64_t int_bytes,
                                           std::uint64_t alignment) const {
  const std::string d = std::to_string(distance);
  const std::string ints = std::to_string(int_bytes);
  const std::string a = std::to_string(alignment);
  return korean()
             ? "할당자의 관리 정보·정렬용 바이트다. 이 실행이 보여 주는 것은 블록이 " + d +
                   "바이트 간격이고 그중 int가 " + ints + "바이트이며, 모든 블록이 " + a +
                   "의 배수 주소에서 시작한다는 것뿐이다. 그 안이 어떻게 나뉘는지는 실행 기록에 "
                   "나오지 않는다."
             : "The allocator's: bytes it keeps for its bookkeeping and for rounding blocks up. "
               "All this run shows is that the blocks lie " +
                   d + " bytes apart for " + ints +
                   " bytes of ints, and that every block starts "
                   "at a multiple of " +
                   a +
                   "; how those bytes are divided, the transcript does "
                   "not say.";
}

std::string Captions::what_unchecked_does(std::int64_t len) const {
  const std::string index = "arr[0][" + std::to_string(len) + "]";
  return korean() ? "범위 검사가 없다면 " + index + "에 쓰면 어떻게 되는가?"
                  : "What would an unchecked write to " + index + " do?";
}

std::string Captions::unchecked_answer(const Landing& landing) const {
  std::string what;
  switch (landing.kind) {
    case LandingKind::kAllocatorBytes:
      what = korean() ? "두 블록 사이 할당자의 바이트를 덮어써, 할당자가 다음에 블록을 해제하거나 "
                        "내줄 때 읽는 관리 정보를 망가뜨릴 수 있다."
                      : "It would overwrite the allocator's bytes between two blocks, corrupting "
                        "what the allocator reads when it next releases or hands out a block.";
      break;
    case LandingKind::kElements:
      what = korean()
                 ? std::to_string(landing.row) + "행의 원소 " + std::to_string(landing.element) +
                       "을(를) 덮어써, 프로그램이 다음에 읽는 값을 조용히 바꾼다."
                 : "It would overwrite row " + std::to_string(landing.row) + "'s element " +
                       std::to_string(landing.element) +
                       ", silently changing what the program reads there next.";
      break;
    default:
      what = korean() ? "이 실행이 보여 주지 않는 바이트를 덮어써, 프로그램이나 할당자가 다음에 "
                        "읽는 것을 망가뜨릴 수 있다."
                      : "It would overwrite bytes this run does not show, corrupting whatever "
                        "the program or the allocator reads there next.";
      break;
  }
  return what + (korean() ? " 범위 검사가 먼저 Out of index range로 실행을 멈춘다."
                          : " The check stops the run first, with Out of index range.");
}

}  // namespace diagram
