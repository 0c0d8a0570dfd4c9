// Every caption template of the diagram, one row each: its id, its English,
// its Korean, the Korean as a Korean C++ textbook words its figures. This file
// is UTF-8; the Korean words of the transcript itself come from demo_literals.h, as
// {word}.

#include "catalogue.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>

#include "particle.h"

namespace diagram {

namespace {

// This text is a template like the rows of the table below, so {narrowest} is a field to be filled
// before the text is shown, and no other brace may stand in it: pieces() takes each opening brace
// for the start of a field and knows no escape. Each quoted line carries its own \n because the
// compiler joins adjacent literals with nothing between them. The defaults and exit statuses are
// plain words here, so a change to how an option behaves needs a matching edit in this text and in
// kUsageKorean.
constexpr std::string_view kUsageEnglish =
    "Usage: array2d_diagram [OPTION]... [FILE]\n"
    "Reads the transcript of an array2d_demo run from FILE (standard input when\n"
    "FILE is - or not given) and writes a heap-stack diagram of that run on\n"
    "standard output: an SVG document, or with --text a diagram for a terminal,\n"
    "in its locale's character set. The transcript may hold the Korean words in\n"
    "code page 949, as the demo writes them, or in UTF-8.\n"
    "\n"
    "  array2d_demo | array2d_diagram > layout.svg\n"
    "  array2d_diagram --text run.txt\n"
    "\n"
    "Options:\n"
    "  --text        draw for a terminal instead of writing SVG\n"
    "  --at N        draw the run as it stands right after transcript line N:\n"
    "                parts not yet made left out, parts destroyed crossed out\n"
    "  --html        write a page that steps through the run line by line\n"
    "  --index I     say where index I (arr[k][p], as C++ reads it) lands right\n"
    "                after line --at N (default: the last line before the grid's\n"
    "                destruction), as the page's index field does; given more\n"
    "                than once, a line for each index, in order\n"
    "  --compare A B draw two runs side by side, from transcripts A and B (a file\n"
    "                or - each), their like parts level and how they differ in\n"
    "                words; --text, --html, --at N and --index I as for one run\n"
    "  --steps DIR   write into folder DIR, new or empty, one SVG a transcript line\n"
    "                (with --text, one text file), named by its line number, and\n"
    "                index.html, which lists them with what each line did\n"
    "  --force       let --steps replace the files of an earlier --steps in DIR\n"
    "  --predict     with --at N and --text: before the diagram, the question the\n"
    "                page's predict mode asks before line N, its choices lettered;\n"
    "                after it, the answer and what the line did\n"
    "  --width N     with --text: no line wider than N columns, {narrowest} at least\n"
    "                (default: COLUMNS when set, else 80); what does not fit is\n"
    "                stacked or cut, and the diagram says so\n"
    "  --lang en|ko  captions in English or Korean (default: as gettext chooses,\n"
    "                LANGUAGE, then the first of LC_ALL, LC_MESSAGES and LANG\n"
    "                that is set; Korean when its language is ko, as in\n"
    "                ko_KR.UTF-8)\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "  --            end of the options: what follows is FILE\n"
    "\n"
    "Exit status: 0 when the diagram was written; 1 when the input could not be\n"
    "opened or read or the diagram not written, or --steps' folder is neither new\n"
    "nor empty; 2 for a wrong option (one line on standard error says which), or\n"
    "for input that is not a transcript of the demo (one line names the line and\n"
    "what was expected there).\n";

// Has the same options in the same order, the same exit statuses and the same {narrowest} field as
// kUsageEnglish; nothing at compile time compares the two, so they must be edited together. The
// line breaks are set by hand. A Hangul syllable takes three bytes in UTF-8 but two columns on a
// terminal, so a line's length must be judged in columns, not in bytes: "옵션:" is 7 bytes and 5
// columns wide.
constexpr std::string_view kUsageKorean =
    "사용법: array2d_diagram [OPTION]... [FILE]\n"
    "array2d_demo 실행 기록을 FILE에서(FILE이 -이거나 없으면 표준 입력에서) 읽어,\n"
    "그 실행의 힙·스택 다이어그램을 표준 출력에 쓴다: SVG 문서, 또는 --text이면\n"
    "로캘의 문자 집합으로 쓴 터미널용 다이어그램이다. 실행 기록의 한국어 단어는\n"
    "데모가 쓰는 코드 페이지 949여도, UTF-8이어도 된다.\n"
    "\n"
    "  array2d_demo | array2d_diagram > layout.svg\n"
    "  array2d_diagram --text run.txt\n"
    "\n"
    "옵션:\n"
    "  --text        SVG 대신 터미널용으로 그린다\n"
    "  --at N        실행 기록의 N번째 줄 바로 뒤의 상태를 그린다: 아직 생성되지\n"
    "                않은 것은 빼고, 소멸된 것은 X 표시로 그린다\n"
    "  --html        실행을 한 줄씩 따라가는 페이지를 쓴다\n"
    "  --index I     인덱스 I(C++가 읽는 대로의 arr[k][p])가 --at N번째 줄 바로\n"
    "                뒤(기본값: 2차원 배열이 소멸되기 전 마지막 줄)에 어디에\n"
    "                해당하는지 페이지의 인덱스 입력처럼 출력한다. 여러 번 주면\n"
    "                인덱스마다 한 줄씩 준 순서대로 출력한다\n"
    "  --compare A B 실행 기록 A와 B(각각 파일 또는 -)의 두 실행을 나란히 그리고,\n"
    "                같은 부분끼리 맞추어 차이를 글로 적는다. --text, --html,\n"
    "                --at N, --index I는 실행 하나일 때와 같다\n"
    "  --steps DIR   새 폴더나 빈 폴더 DIR에 실행 기록의 줄마다 SVG 하나(--text이면\n"
    "                텍스트 파일 하나)를 줄 번호로 이름 붙여 쓰고, 각 줄이 한 일과\n"
    "                함께 그 목록을 보여 주는 index.html도 쓴다\n"
    "  --force       --steps가 DIR에 전에 쓴 파일을 바꿔 쓰게 한다\n"
    "  --predict     --at N, --text와 함께: 다이어그램 앞에 페이지의 예측 모드가\n"
    "                N번째 줄 전에 묻는 질문과 글자를 붙인 선택지를, 뒤에 정답과\n"
    "                그 줄이 한 일을 쓴다\n"
    "  --width N     --text의 줄을 N칸({narrowest} 이상)보다 넓게 쓰지 않는다 (기본값:\n"
    "                COLUMNS가 있으면 그 값, 없으면 80); 맞지 않는 것은 쌓거나\n"
    "                잘라 내고, 다이어그램에 그렇다고 적는다\n"
    "  --lang en|ko  영어 또는 한국어 설명 (기본값: gettext처럼 LANGUAGE, 그다음\n"
    "                LC_ALL, LC_MESSAGES, LANG 중 처음 설정된 것; 언어가\n"
    "                ko이면(ko_KR.UTF-8 등) 한국어)\n"
    "  --help        이 도움말을 출력하고 끝낸다\n"
    "  --version     버전을 출력하고 끝낸다\n"
    "  --            옵션의 끝: 그 뒤는 FILE이다\n"
    "\n"
    "종료 상태: 다이어그램을 썼으면 0; 입력을 열거나 읽지 못했거나 다이어그램을\n"
    "쓰지 못했으면, 또는 --steps의 폴더가 새 폴더도 빈 폴더도 아니면 1; 잘못된\n"
    "옵션이면 2 (표준 오류에 그 옵션을 한 줄로 알린다), 입력이 데모의 실행 기록이\n"
    "아니어도 2 (그 줄과 거기에 있어야 했던 것을 한 줄로 알린다).\n";

// One row of the table. Both texts are views of string literals, which live as long as the
// program, so a row owns nothing and a view taken from it stays valid after the call that returned
// it. An initializer that stops after the English still compiles and leaves the Korean empty,
// since in_id_order() looks at the ids and not at the texts.
struct Entry {
  // Repeats the row's index in the table. A lookup goes by index and does not read this member; it
  // is there for in_id_order() to compare with the place where the row really stands.
  Caption id;
  // Uses {name:one|many} where the noun after a number changes with it. The noun and the space
  // before it come from filled(), so a template writes "a grid of {rows:row|rows}" and not "{rows}
  // {rows:row|rows}".
  std::string_view english;
  // May put its fields in another order than the English, or name one twice, because filled()
  // looks them up by name and not by position: the Korean of kWidthTakes uses {narrowest} twice,
  // its English once. Counts are plain fields here, as in "행이 {rows}개인", since a Korean noun does
  // not change with the number; {name:은} and its like stand where the particle depends on the
  // value before it.
  std::string_view korean;
};

using C = Caption;

// The array's size is the enumerator kCount, so one row too many does not compile, and a row left
// out is caught by the static_assert below. To add a caption, put its enumerator before kCount and
// its row at the same place here. Some captions are made to stand inside others: kStep ends its
// {what} with a period of its own, which is why the kDid rows have none at their end. Several ids
// share the same words, such as kIsGrid and kIsWord; each still needs its own row, as the id alone
// selects it.
constexpr std::array<Entry, static_cast<std::size_t>(Caption::kCount)> kCatalogue{{
    {C::kUsage, kUsageEnglish, kUsageKorean},

    // Every argument a refusal names comes quoted, as the command line quotes it.
    {C::kUnknownOption, "unknown option {option}", "알 수 없는 옵션 {option}"},
    {C::kTakesNoValue, "{option} takes no value", "{option} 옵션은 값을 받지 않는다"},
    {C::kAtTakesALine, "--at takes a line of the transcript, a number from 1",
     "--at 옵션은 실행 기록의 줄 번호, 즉 1 이상의 수를 받는다"},
    {C::kAtTakesALineOfTheRun, "--at takes a line of the transcript, from 1 to {last}",
     "--at 옵션은 실행 기록의 1~{last} 사이의 줄 번호를 받는다"},
    {C::kLangTakes, "--lang takes en or ko", "--lang 옵션은 en 또는 ko를 받는다"},
    {C::kWidthTakes,
     "--width takes a number of columns from {narrowest}, the narrowest that holds the boxes, to "
     "{widest}",
     "--width 옵션은 {narrowest}~{widest} 사이의 칸 수를 받는다 (상자가 들어가는 가장 좁은 너비: "
     "{narrowest}칸)"},
    // After a refusal of an option's value: the value it was given.
    {C::kValueGiven, ", not {value}", " (받은 값: {value})"},
    {C::kOneTranscript, "one transcript at most, not both {first} and {second}",
     "실행 기록은 하나만 줄 수 있다 (받은 것: {first}, {second})"},
    {C::kHtmlTakesNeither, "--html steps through every line: it takes neither --text nor --at",
     "--html 옵션은 모든 줄을 차례로 보여 주므로 --text나 --at과 함께 쓸 수 없다"},
    {C::kWidthTakesText, "--width sets the text form's width: it takes --text",
     "--width 옵션은 텍스트 형식의 너비를 정하므로 --text와 함께 써야 한다"},
    {C::kIndexTakesText, "--index takes an index, as arr[0][8]",
     "--index 옵션은 arr[0][8] 같은 인덱스를 받는다"},
    {C::kIndexTakesNeither,
     "--index answers in one line of text: it takes neither --text nor --html",
     "--index 옵션은 한 줄의 글로 답하므로 --text나 --html과 함께 쓸 수 없다"},
    {C::kTryHelp, "Try '{program} --help'.", "자세한 사용법: '{program} --help'"},

    {C::kGridOfNoRows, "a grid of 0 rows", "행이 0개인 2차원 배열"},
    {C::kGrid, "a {rows} x {cols} grid", "{rows}×{cols} 2차원 배열"},
    {C::kGridOfRows, "a grid of {rows:row|rows}", "행이 {rows}개인 2차원 배열"},
    {C::kGridUnfinished, "an unfinished {rows} x {cols} grid",
     "완성되지 않은 {rows}×{cols} 2차원 배열"},
    {C::kGridUnfinishedOfRows, "an unfinished grid of {rows:row|rows}",
     "행이 {rows}개인 완성되지 않은 2차원 배열"},
    {C::kLine, "line {line}", "{line}번째 줄"},
    {C::kLines, "lines {first} to {last}", "{first}~{last}번째 줄"},
    {C::kSpan, "{first} to {last}", "{first}~{last}"},
    {C::kRowNamed, "row {row}", "{row}행"},
    {C::kRowsUp, "rows {from} to {to}", "{from}~{to}행"},
    {C::kRowsDown, "rows {from} down to {to}", "{from}행부터 {to}행까지"},
    {C::kElementNamed, "row {row}'s element {from}", "{row}행 원소 {from}"},
    {C::kElementsNamed, "row {row}'s elements {from} to {to}", "{row}행 원소 {from}~{to}"},

    {C::kTextTitle, "array2d_diagram: {grid}, drawn from the addresses its run printed",
     "array2d_diagram: {grid}, 실행이 출력한 주소로 그렸다"},
    {C::kTextKey,
     "o--> an owning pointer and what it owns; under each element, the last {digits} hex digits "
     "of its address",
     "o--> 소유 포인터와 그것이 소유한 것; 각 원소 아래는 주소의 마지막 16진수 {digits}자리"},
    {C::kSvgTitle, "array2d_demo: {grid}, drawn from its transcript",
     "array2d_demo: {grid}, 실행 기록으로 그렸다"},
    {C::kSvgHeading, "A heap-stack diagram of {grid}, drawn from the addresses its run printed",
     "{grid}의 힙·스택 다이어그램, 실행이 출력한 주소로 그렸다"},
    {C::kSvgKey,
     "Every address, size and value is the run's own. A dot and its arrow: an owning pointer. "
     "Round green marks: the order of making; square red marks: the order of destroying.",
     "모든 주소, 크기, 값은 이 실행의 것이다. 점과 화살표: 소유 포인터. 둥근 초록 표시: 생성 "
     "순서; 빨간 네모 표시: 소멸 순서."},
    {C::kStopFirst,
     "The run stopped at line {line} with Out of index range: {grid} has no cell (1, 1) to read "
     "back.",
     "실행은 {line}번째 줄의 Out of index range에서 멈췄다: {grid}에는 다시 읽을 원소 (1, 1)이 "
     "없다."},
    {C::kStopSecond,
     "The process ended before anything was destroyed: everything here is drawn still alive.",
     "프로세스가 먼저 끝나 아무것도 소멸되지 않았다: 모두 살아 있는 채로 그렸다."},
    {C::kFailedFirst,
     "Out of memory after line {line}: Setlen could not get row {row}'s block (std::bad_alloc).",
     "{line}번째 줄 뒤에 메모리가 부족했다: Setlen이 {row}행의 블록을 얻지 못했다 "
     "(std::bad_alloc)."},
    {C::kFailedSecond,
     "So arr's constructor never finished and ~Array2D never ran; its member arr2, already made, "
     "was destroyed: the rows, the last first, then the row array.",
     "그래서 arr의 생성자는 끝나지 못했고 ~Array2D도 실행되지 않았다. 이미 생성된 멤버 arr2는 "
     "소멸되며 행들을 마지막 것부터 소멸시킨 뒤 행 배열을 해제했다."},
    {C::kStack, "stack", "스택"},
    {C::kHeap, "heap", "힙"},
    {C::kDescription,
     "arr, a local of run at address {grid}, is {named}. Its pointer arr2 owns the row array on "
     "the heap at address {row_array}: {rows:row object|row objects} of {size} bytes, each "
     "owning a block of {cols:int|ints}.",
     "run의 지역 변수 arr는 주소 {grid}에 있는 {named}이다. 그 포인터 arr2는 힙의 주소 "
     "{row_array}에 있는 행 배열을 소유하고, 행 배열에는 {size}바이트짜리 행 객체 {rows}개가 "
     "있으며, 각 행은 int {cols}개의 블록을 소유한다."},
    {C::kDescriptionEnd,
     "The run filled {cells:cell|cells}, read cell (1, 1) back as {value}, then destroyed arr and "
     "its rows from the last to the first.",
     "실행은 원소 {cells}개를 채우고 원소 (1, 1)을 다시 읽은 뒤(값: {value}), arr를 소멸시키고 "
     "이어서 그 행들을 마지막 행부터 소멸시켰다."},
    {C::kDescriptionFailed,
     "arr, a local of run at address {grid}, was to be {named}. Its pointer arr2 owns the row "
     "array on the heap at address {row_array}: {rows:row object|row objects} of {size} bytes.",
     "run의 지역 변수 arr는 주소 {grid}에 있으며 {named:이} 될 것이었다. 그 포인터 arr2는 힙의 "
     "주소 {row_array}에 있는 행 배열을 소유하고, 행 배열에는 {size}바이트짜리 행 객체 {rows}개가 "
     "있다."},

    {C::kGridSubtitle, "a local of run, {object}", "run의 지역 변수, {object}"},
    {C::kObjectSubtitle, "{size} bytes: a pointer, an int{padding}",
     "{size}바이트: 포인터, int{padding}"},
    {C::kObjectSize, "{size} bytes:", "{size}바이트:"},
    {C::kPointerNotShown, "{name} = (not in the transcript)", "{name} = (실행 기록에 없음)"},
    {C::kPadding, "padding", "패딩"},
    {C::kPaddingField, "padding, {bytes:byte|bytes}", "패딩, {bytes}바이트"},
    {C::kNoPadding, "no padding", "패딩 없음"},
    {C::kRowArrayTitle, "row array @{address}", "행 배열 @{address}"},
    {C::kRowArraySubtitle, "{rows} x Array1D, {size} bytes each",
     "Array1D {rows}개, 각 {size}바이트"},
    {C::kHeaderNamesNoRow,
     "the row addresses that lines {line} and {again} print, @{first} and @{second}, name no "
     "row: @{first} is already one past the end",
     "{line}, {again}번째 줄이 출력하는 두 행 주소 @{first}, @{second:은} 어느 행도 아니다: "
     "@{first}부터 이미 끝 바로 다음이다"},
    {C::kHeaderPastEnd,
     "the second row address that lines {line} and {again} print, @{second}, is one past the "
     "end: there is no row 1",
     "{line}, {again}번째 줄이 출력하는 두 번째 행 주소 @{second:은} 끝 바로 다음이다: 1행은 "
     "없다"},
    {C::kNoRowObjects, "no row objects", "행 객체 없음"},
    {C::kRowsLeftOut, "... rows {first} to {last}: {count} left out",
     "... {first}~{last}행: {count}개 행 생략"},
    {C::kBlocksLeftOut, "... the blocks of rows {first} to {last}: {count} left out",
     "... {first}~{last}행의 블록: {count}개 생략"},
    {C::kBlocksLeftOutThenFailed,
     "... the blocks of rows {first} to {last}: {count} left out; then row {failed}'s Setlen ran "
     "out of memory",
     "... {first}~{last}행의 블록: {count}개 생략. 이어서 {failed}행의 Setlen이 메모리를 얻지 "
     "못했다"},
    {C::kBlockLeftOutThenFailed,
     "... row {row}'s block, left out; then row {failed}'s Setlen ran out of memory",
     "... {row}행의 블록: 생략. 이어서 {failed}행의 Setlen이 메모리를 얻지 못했다"},
    {C::kNoBlocksLeftOut,
     "... rows {first} to {last}: no blocks (row {failed}'s Setlen ran out of memory)",
     "... {first}~{last}행: 블록 없음 ({failed}행의 Setlen이 메모리를 얻지 못했다)"},
    {C::kBlockTitle, "row {row}'s block @{address}: {ints:int|ints}, {bytes} bytes",
     "{row}행의 블록 @{address}: int {ints}개, {bytes}바이트"},
    {C::kZeroLengthBlock, "a zero-length block from Setlen(0): the transcript shows no address",
     "Setlen(0)이 얻은 길이 0인 블록: 그 주소는 실행 기록에 없다"},
    {C::kElementsLeftOut, "{count} more", "{count}개 더"},
    {C::kNextBlockAfter,
     "{distance} bytes to the next block: {ints} of ints, {allocator} of the allocator's",
     "다음 블록까지 {distance}바이트: int {ints}바이트, 할당자의 관리 정보·정렬용 "
     "{allocator}바이트"},
    {C::kNextBlockGlibc,
     "{distance} bytes to the next block: {ints} of ints, {spare} spare, {word} of its size word",
     "다음 블록까지 {distance}바이트: int {ints}바이트, 남는 {spare}바이트, 다음 블록의 크기 정보 "
     "{word}바이트"},
    {C::kNextBlockBefore, "the next block starts {distance} bytes before this one",
     "다음 블록은 이 블록보다 {distance}바이트 앞에서 시작한다"},
    {C::kArrayCountField, "new[]'s count = {count}", "new[]가 저장한 원소 개수 = {count}"},
    {C::kSizeWordField, "glibc's size word = {value}", "크기 정보 = {value} (glibc)"},
    {C::kBlockSizeWord, "just before it: glibc's size word = {value}",
     "블록 바로 앞: 크기 정보 = {value} (glibc)"},
    {C::kSizeWordCell, "size word", "크기 정보"},
    {C::kNoBlockFailed, "no block: Setlen ran out of memory here (std::bad_alloc)",
     "블록 없음: 여기서 Setlen이 메모리를 얻지 못했다 (std::bad_alloc)"},
    {C::kNoBlockNeverReached, "no block: the constructor never reached its Setlen",
     "블록 없음: 생성자가 이 행의 Setlen까지 가지 못했다"},

    {C::kMadeHeading, "made ({word}), in the order of the lines:", "생성 ({word}), 줄 순서대로:"},
    {C::kUsedHeading, "used:", "사용:"},
    {C::kDestroyedHeading,
     "destroyed ({word}), in the order of the lines:", "소멸 ({word}), 줄 순서대로:"},
    {C::kDestroyedNothing,
     "destroyed ({word}): nothing: the process ended at line {line} before anything was "
     "destroyed, so everything is drawn still alive",
     "소멸 ({word}): 없음: 프로세스가 {line}번째 줄에서 먼저 끝나 아무것도 소멸되지 "
     "않았으므로, 모두 살아 있는 채로 그렸다"},
    {C::kUnwoundHeading,
     "destroyed ({word}) as the grid's constructor unwinds, in the order of the lines:",
     "소멸 ({word}), 2차원 배열의 생성자가 예외로 빠져나가는 동안, 줄 순서대로:"},
    {C::kUsedNothing, "used: nothing: the grid was never finished",
     "사용: 없음: 2차원 배열이 완성되지 않았다"},
    {C::kGridMade, "arr, the grid: a local of run, on the stack",
     "arr, 2차원 배열: run의 지역 변수, 스택에 있다"},
    {C::kGridBegun, "arr, the grid: a local of run, on the stack, whose constructor never finished",
     "arr, 2차원 배열: run의 지역 변수, 스택에 있다. 생성자는 끝나지 못했다"},
    {C::kRowArrayMadeEmpty, "the row array: no row objects; lines {first} to {last} show it",
     "행 배열: 행 객체 없음. {first}~{last}번째 줄이 그 주소를 출력한다"},
    {C::kRowArrayMadeOne,
     "the row array: 1 row object, still empty (Array1D(0) allocates nothing); lines {first} to "
     "{last} show it",
     "행 배열: 행 객체 1개가 놓였고 아직 비어 있다 (Array1D(0)은 아무것도 할당하지 않는다). "
     "{first}~{last}번째 줄이 그 주소를 출력한다"},
    {C::kRowArrayMade,
     "the row array: {rows} row objects side by side, each still empty (Array1D(0) allocates "
     "nothing); lines {first} to {last} show it",
     "행 배열: 행 객체 {rows}개가 나란히 놓였고 아직 비어 있다 (Array1D(0)은 아무것도 할당하지 "
     "않는다). {first}~{last}번째 줄이 그 주소를 출력한다"},
    {C::kZeroBlockMade,
     "row {row}'s block: Setlen(0) obtains a zero-length block; the line shows no address",
     "{row}행의 블록: Setlen(0)이 길이 0인 블록을 얻는다. 줄에 그 주소는 나오지 않는다"},
    {C::kBlockMade, "row {row}'s block: {ints:int|ints}, made by Setlen",
     "{row}행의 블록: int {ints}개, Setlen이 할당했다"},
    {C::kBlocksMadeLeftOut,
     "the blocks of rows {first} to {last}, one line each ({count} left out here)",
     "{first}~{last}행의 블록, 한 줄에 하나씩 (여기서 {count}개 생략)"},
    {C::kBlockFailed,
     "row {row}'s block: Setlen ran out of memory (std::bad_alloc), and the exception leaves the "
     "grid's constructor",
     "{row}행의 블록: Setlen이 메모리를 얻지 못했고(std::bad_alloc), 예외가 2차원 배열의 생성자를 "
     "빠져나간다"},
    {C::kAfterTheLine, "after line {line}", "{line}번째 줄 뒤"},
    {C::kCellsFilled, "{cells:cell|cells} filled in row order, one line each, cnt 0 to {last}",
     "원소 {cells}개를 행 순서로 한 줄에 하나씩 채운다 (cnt 0~{last})"},
    {C::kCellFilled, "1 cell filled, on one line, cnt 0", "원소 1개를 한 줄에 채운다 (cnt 0)"},
    {C::kReadBack, "cell (1, 1) read back, through printf and through cout: {value}",
     "원소 (1, 1)을 printf와 cout으로 다시 읽는다: {value}"},
    {C::kNoCellToRead, "Out of index range: {grid} has no cell (1, 1) to read back",
     "Out of index range: {grid}에는 다시 읽을 원소 (1, 1)이 없다"},
    {C::kGridDestroyed, "arr: the grid's destructor writes its line first",
     "arr: 2차원 배열의 소멸자가 가장 먼저 줄을 출력한다"},
    {C::kRowDestroyed, "row {row}, releasing its block", "{row}행: 소멸되며 블록을 해제한다"},
    {C::kRowsDestroyedLeftOut,
     "rows {from} down to {to}, each releasing its block ({count} left out here)",
     "{from}행부터 {to}행까지 거꾸로 소멸되며 각각 블록을 해제한다 (여기서 {count}개 생략)"},
    {C::kRowWithoutBlockDestroyed, "row {row}, which has no block to release",
     "{row}행: 소멸된다. 해제할 블록은 없다"},
    {C::kRowsWithoutBlockDestroyedLeftOut,
     "rows {from} down to {to}, none with a block ({count} left out here)",
     "{from}행부터 {to}행까지 거꾸로 소멸된다. 모두 블록이 없다 (여기서 {count}개 생략)"},
    {C::kRowsPartlyWithBlockDestroyedLeftOut,
     "rows {from} down to {to} ({count} left out here): the first {none} without a block, the "
     "other {some} each releasing its block",
     "{from}행부터 {to}행까지 거꾸로 소멸된다 (여기서 {count}개 생략): 앞의 {none}개 행에는 "
     "블록이 없고, 나머지 {some}개 행은 각각 블록을 해제한다"},
    {C::kRowArrayReleased, "then the row array is released, with no line of its own",
     "이어서 행 배열이 해제된다. 이를 알리는 줄은 따로 없다"},
    {C::kDestructionRule,
     "the rows' destructor lines are alike: which row each is comes from the language's rule "
     "that an array's elements are destroyed from the last to the first",
     "행의 소멸자 줄은 모두 같다: 어느 행인지는 배열의 원소를 마지막 것부터 소멸시킨다는 C++ "
     "규칙으로 정해진다"},
    {C::kGridNeverDestroyed,
     "arr itself is never destroyed: its constructor never finished, so its lifetime never "
     "began and ~Array2D does not run (the grid's line never comes)",
     "arr 자체는 소멸되지 않는다: 생성자가 끝나지 못해 수명이 시작되지 않았으므로 ~Array2D는 "
     "실행되지 않는다 (2차원 배열의 줄은 나오지 않는다)"},
    {C::kEndedOutOfMemory,
     "the transcript ends there: the run ended out of memory, with status 1 (its message on "
     "standard error is no part of the transcript)",
     "실행 기록은 여기서 끝난다: 실행은 메모리 부족으로 상태 1로 끝났다 (표준 오류의 메시지는 "
     "실행 기록에 들어 있지 않다)"},

    {C::kLifeFrom, "from line {line}", "{line}번째 줄부터"},
    {C::kNeverDestroyed, "{life}, never destroyed", "{life}, 소멸되지 않음"},
    {C::kLifeUnfinished, "{life}, never finished", "{life}, 완성되지 않음"},
    {C::kMarkBeingDestroyed, "[being destroyed]", "[소멸 중]"},
    {C::kMarkDestroyed, "[destroyed]", "[소멸됨]"},
    {C::kMarkNeverFinished, "[never finished]", "[완성되지 않음]"},
    {C::kMarksKey,
     "[destroyed]: its destructor has run and its storage is released; [being destroyed]: its "
     "destructor's body has run and its members are going",
     "[소멸됨]: 소멸자가 끝나 저장 공간이 해제되었다. [소멸 중]: 소멸자 본문이 끝났고 멤버가 "
     "소멸되는 중이다"},
    {C::kMarksKeyUnfinished,
     "[destroyed]: its destructor has run and its storage is released; [never finished]: its "
     "constructor left by an exception, so its lifetime never began and no destructor runs for it",
     "[소멸됨]: 소멸자가 끝나 저장 공간이 해제되었다. [완성되지 않음]: 생성자가 예외로 빠져나가 "
     "수명이 시작되지 않았으므로 소멸자도 실행되지 않는다"},
    {C::kAfterLine, "The run right after line {line} of {last}",
     "전체 {last}줄 중 {line}번째 줄 바로 뒤의 상태"},
    {C::kStep, "Line {line}: {what}.", "{line}번째 줄: {what}."},
    {C::kDidMakeGrid,
     "arr, the grid, is made on the stack, a local of run: this2 is its address; its members "
     "arr2 and len are set before this line",
     "2차원 배열 arr가 run의 지역 변수로 스택에 생성된다: this2가 그 주소다. 멤버 arr2와 len은 이 "
     "줄보다 먼저 정해진다"},
    {C::kDidMakeRowArray,
     "the grid's constructor shows its row array on the heap: {rows} row objects side by side, "
     "each still empty (nullptr, 0)",
     "2차원 배열의 생성자가 힙에 있는 행 배열의 주소를 출력한다: 행 객체 {rows}개가 나란히 "
     "놓였고 각각 아직 비어 있다 (nullptr, 0)"},
    {C::kDidMakeRowArrayOne,
     "the grid's constructor shows its row array on the heap: 1 row object, still empty "
     "(nullptr, 0)",
     "2차원 배열의 생성자가 힙에 있는 행 배열의 주소를 출력한다: 행 객체 1개가 놓였고 아직 "
     "비어 있다 (nullptr, 0)"},
    {C::kDidMakeRowArrayEmpty,
     "the grid's constructor shows its row array on the heap: no row objects",
     "2차원 배열의 생성자가 힙에 있는 행 배열의 주소를 출력한다: 행 객체가 없다"},
    {C::kDidShowRowArrayAgain, "the same two row addresses again, as arr2 and arr2 + 1",
     "같은 두 행 주소를 arr2와 arr2 + 1로 다시 출력한다"},
    {C::kDidMakeZeroBlock,
     "Setlen(0) gives row {row} a zero-length block, whose address the line cannot show",
     "Setlen(0)이 {row}행에 길이 0인 블록을 준다. 그 주소는 줄에 나타나지 않는다"},
    {C::kDidMakeBlock,
     "Setlen makes row {row}'s block on the heap: {ints:int|ints}, each 0 until "
     "written",
     "Setlen이 힙에 {row}행의 블록을 할당한다: int {ints}개, 쓰기 전까지 각각 0이다"},
    {C::kDidMakeBlockOne, "Setlen makes row {row}'s block on the heap: 1 int, 0 until written",
     "Setlen이 힙에 {row}행의 블록을 할당한다: int 1개, 쓰기 전까지 0이다"},
    {C::kDidStoreCell,
     "arr[{row}][{element}] = {value}: through both checked operator[]s, the value is stored in "
     "row {row}'s element {element}",
     "arr[{row}][{element}] = {value}: 범위 검사를 하는 두 operator[]를 거쳐 {row}행의 원소 "
     "{element}에 값이 저장된다"},
    {C::kDidRuleAfterCells, "a separator line: every cell is filled",
     "구분선: 모든 원소가 채워졌다"},
    {C::kDidReadByPrintf, "cell (1, 1) is read back through printf: {value}",
     "printf로 원소 (1, 1)을 다시 읽는다: {value}"},
    {C::kDidReadByCout, "cell (1, 1) is read back again, through cout: {value}",
     "cout으로 원소 (1, 1)을 한 번 더 읽는다: {value}"},
    {C::kDidRuleAfterReadBack,
     "a separator line: run is done with arr, which now goes out of scope",
     "구분선: run이 arr를 다 썼고, 이제 arr의 유효 범위(스코프)가 끝난다"},
    {C::kDidStop,
     "Out of index range: arr[1][1] is outside the grid, which has no row 1, so the check ends "
     "the process here, and nothing is ever destroyed",
     "Out of index range: arr[1][1]은 1행이 없는 2차원 배열의 범위를 벗어나므로, 범위 검사가 "
     "여기서 프로세스를 끝낸다. 아무것도 소멸되지 않는다"},
    {C::kDidStopInRow,
     "Out of index range: arr[1][1] is outside row 1, which has {cols:element|elements}, so the "
     "check ends the process here, and nothing is ever destroyed",
     "Out of index range: arr[1][1]은 원소가 {cols}개인 1행의 범위를 벗어나므로, 범위 검사가 "
     "여기서 프로세스를 끝낸다. 아무것도 소멸되지 않는다"},
    {C::kDidDestroyGrid,
     "the grid's destructor body writes its line; its members go after it, so the rows go next, "
     "being the elements of its member arr2's row array, the last first",
     "2차원 배열의 소멸자 본문이 줄을 출력한다. 멤버는 본문 뒤에 소멸되므로, 다음은 멤버 arr2의 "
     "행 배열의 원소인 행들이며 마지막 것부터다"},
    {C::kDidDestroyRow,
     "row {row} is destroyed, releasing its block (an array's elements go from the last to the "
     "first)",
     "{row}행이 소멸되며 블록을 해제한다 (배열의 원소는 마지막 것부터 소멸된다)"},
    // Row 0 is destroyed last, and the row array goes with it.
    {C::kDidDestroyLastRow, "{destroyed}; {released}", "{destroyed}. {released}"},
    {C::kDidUnwindRow,
     "as the grid's constructor unwinds, its member arr2 destroys row {row}, releasing its block "
     "(an array's elements go from the last to the first)",
     "2차원 배열의 생성자가 예외로 빠져나가며 멤버 arr2가 {row}행을 소멸시키고, {row}행은 블록을 "
     "해제한다 (배열의 원소는 마지막 것부터 소멸된다)"},
    {C::kDidUnwindRowWithoutBlock,
     "as the grid's constructor unwinds, its member arr2 destroys row {row}, which has no block: "
     "its arr1 is nullptr, and nothing is released",
     "2차원 배열의 생성자가 예외로 빠져나가며 멤버 arr2가 {row}행을 소멸시킨다. {row}행에는 "
     "블록이 없으므로(arr1 = nullptr) 해제할 것이 없다"},
    // The first line of the unwinding says why it unwinds; its last, what happens after it.
    {C::kDidUnwindFirst,
     "Setlen could not get row {failed}'s block (std::bad_alloc), so the grid's constructor "
     "never finishes; as the exception leaves it, its member arr2 destroys the row objects, the "
     "last first: {what}",
     "Setlen이 {failed}행의 블록을 얻지 못해(std::bad_alloc) 2차원 배열의 생성자는 끝나지 "
     "못한다. 예외가 생성자를 빠져나가며 멤버 arr2가 행 객체를 마지막 것부터 소멸시킨다: "
     "{what}"},
    {C::kDidUnwindLast,
     "{destroyed}; {released}; arr never finished, so ~Array2D does not run, and the transcript "
     "ends here, as a run that ran out of memory ends (status 1)",
     "{destroyed}. {released}. arr는 완성되지 않았으므로 ~Array2D는 실행되지 않고, 메모리가 "
     "부족해진 실행이 그렇듯 실행 기록은 여기서 끝난다 (상태 1)"},
    {C::kLeftOutStep, "{lines}: {what}", "{lines:은} {what}이다"},
    // Of rows left out, or of a drawn row's elements left out: named.
    {C::kLeftOutLines, "{count:line|lines} of {what}, left out here",
     "생략된 {what}의 줄 {count}개"},
    {C::kLeftOutRowAndElementLines, "{count:line|lines} of the rows and elements left out here",
     "생략된 행과 원소의 줄 {count}개"},
    {C::kNotYetWrittenText, "(0): not yet written, the 0 that Setlen put there",
     "(0): 아직 쓰지 않은 원소, 즉 Setlen이 넣은 0"},
    {C::kNotYetWrittenSvg, "An italic 0: not yet written, the 0 that Setlen put there",
     "기울인 0: 아직 쓰지 않은 원소, 즉 Setlen이 넣은 0"},
    {C::kNeverWrittenText,
     "(0): never written, the 0 that Setlen put there: the grid was never finished",
     "(0): 한 번도 쓰지 않은 원소, 즉 Setlen이 넣은 0: 2차원 배열이 완성되지 않았다"},
    {C::kNeverWrittenSvg,
     "An italic 0: never written, the 0 that Setlen put there: the grid was never finished",
     "기울인 0: 한 번도 쓰지 않은 원소, 즉 Setlen이 넣은 0: 2차원 배열이 완성되지 않았다"},

    {C::kPageTitle, "array2d_diagram: {grid}, line by line",
     "array2d_diagram: {grid}, 한 줄씩 보기"},
    {C::kTranscriptHeading, "Transcript", "실행 기록"},
    {C::kFirstStep, "First", "처음"},
    {C::kPreviousStep, "Previous", "이전"},
    {C::kNextStep, "Next", "다음"},
    {C::kLastStep, "Last", "마지막"},
    {C::kStepSlider, "Step", "단계"},
    {C::kStepCounter, "Step {step} of {steps}", "{steps}단계 중 {step}단계"},
    {C::kProbeLabel, "Try an index (arr[k][p])", "인덱스 입력 (arr[k][p])"},
    {C::kProbeButton, "Show", "확인"},
    {C::kProbeUnreadable, "Write an index as arr[k][p], for example arr[0][8].",
     "인덱스는 arr[k][p]처럼 쓴다. 예: arr[0][8]."},
    {C::kProbeInRange,
     "{index} is row {k}'s element {p}, at {address}: in range, so both checks let it through.",
     "{index}: {k}행의 원소 {p}, 주소 {address}에 있다. 범위 안이므로 두 범위 검사를 모두 "
     "통과한다."},
    {C::kProbeRowOutside,
     "{index}: row {k} is outside the grid's rows, 0 to {last}, so Array2D's operator[] stops "
     "the run with Out of index range before any byte is touched. Unchecked, in this run the row "
     "object arr[{k}] would lie {where}.",
     "{index}: 행 인덱스가 0~{last} 범위를 벗어나므로, Array2D의 operator[]가 어떤 바이트에도 "
     "닿기 전에 Out of index range로 실행을 멈춘다. 범위 검사가 없다면 이 실행에서 행 객체 "
     "arr[{k}]의 자리는 {where}에 해당한다."},
    {C::kProbeRowNotCarried,
     "{index}: this page does not carry where row {k}'s block lies: the run put its blocks in "
     "more separate places than a page carries.",
     "{index}: 이 페이지에는 {k}행 블록의 주소가 없다: 이 실행은 블록을 페이지가 담을 수 있는 "
     "것보다 많은 곳에 흩어 놓았다."},
    {C::kProbeNoElements,
     "{index} is outside row {k}'s 0 elements. Its block of no elements has no address the "
     "transcript shows, so where an unchecked access would land is not known. With the check, "
     "Array1D's operator[] stops the run with Out of index range before any byte is touched.",
     "{index}: {k}행에는 원소가 없다. 원소가 없는 블록의 주소는 실행 기록에 나오지 않으므로, "
     "범위 검사가 없다면 어디에 해당하는지 알 수 없다. 범위 검사가 있으므로 Array1D의 "
     "operator[]가 어떤 바이트에도 닿기 전에 Out of index range로 실행을 멈춘다."},
    {C::kProbeElementOutside,
     "{index} is outside row {k}'s {len} elements, 0 to {last}. Unchecked, in this run it would "
     "land {where}. With the check, Array1D's operator[] stops the run with Out of index range "
     "before any byte is touched.",
     "{index}: {k}행 원소 {len}개의 인덱스 범위(0~{last})를 벗어난다. 범위 검사가 없다면 이 "
     "실행에서 그 자리는 {where}에 해당한다. 범위 검사가 있으므로 Array1D의 operator[]가 어떤 "
     "바이트에도 닿기 전에 Out of index range로 실행을 멈춘다."},
    {C::kProbeLandsOnElement, "arr[{j}][{q}], row {j}'s element {q}",
     "arr[{j}][{q}], {j}행의 원소 {q}"},
    {C::kProbeLandsOnRowObject, "in the row array, row {r}'s object at +{offset}",
     "행 배열 안, {r}행 객체의 +{offset}"},
    {C::kProbeLandsNotCarried, "memory of this run that this page does not carry",
     "이 페이지에 담지 않은 이 실행의 메모리"},
    {C::kProbeNoBlockYet,
     "{index}: row {k} has no block yet: until Setlen on line {line} it holds arr1 = nullptr and "
     "len = 0, so Array1D's operator[] stops the run with Out of index range.",
     "{index}: {k}행에는 아직 블록이 없다: {line}번째 줄의 Setlen 전까지 arr1 = nullptr, "
     "len = 0이므로 Array1D의 operator[]가 Out of index range로 실행을 멈춘다."},
    {C::kProbeNoBlockEver,
     "{index}: row {k} has no block yet, and never gets one: Setlen runs out of memory making "
     "row {failed}'s block, right before line {line}. Until then row {k} holds arr1 = nullptr "
     "and len = 0, so Array1D's operator[] stops the run with Out of index range.",
     "{index}: {k}행에는 아직 블록이 없고 앞으로도 없다: {line}번째 줄 바로 전에 Setlen이 "
     "{failed}행의 블록을 얻지 못한다. 그때까지 {k}행은 arr1 = nullptr, len = 0이므로 Array1D의 "
     "operator[]가 Out of index range로 실행을 멈춘다."},
    {C::kProbeBlockReleased,
     "{index}: row {k} was destroyed on line {line}, releasing its block. Using it now would be "
     "a use after its lifetime, which no bounds check catches.",
     "{index}: {k}행은 {line}번째 줄에서 소멸되며 블록을 해제했다. 지금 쓰면 수명이 끝난 객체를 "
     "쓰는 것이고, 범위 검사로는 잡을 수 없다."},
    {C::kProbeGridGone,
     "{index}: arr no longer exists: its destructor ran on line {line}, and its rows were "
     "destroyed after it. Using it now would be a use after its lifetime, which no bounds check "
     "catches.",
     "{index}: arr는 더 이상 없다: {line}번째 줄에서 소멸자가 실행되었고 그 뒤 행들도 "
     "소멸되었다. 지금 쓰면 수명이 끝난 객체를 쓰는 것이고, 범위 검사로는 잡을 수 없다."},
    {C::kProbeGridUnfinished,
     "{index}: arr was never finished: Setlen ran out of memory right before line {line}, so the "
     "grid's constructor left by std::bad_alloc and arr's lifetime never began. No code can "
     "index it now: the exception is on its way out of run.",
     "{index}: arr는 완성되지 않았다: {line}번째 줄 바로 전에 Setlen이 메모리를 얻지 못해 2차원 "
     "배열의 생성자가 std::bad_alloc으로 빠져나갔고, arr의 수명은 시작되지 않았다. 예외가 run을 "
     "빠져나가는 중이므로 지금은 어떤 코드도 arr를 인덱싱할 수 없다."},
    {C::kProbeNoRows,
     "{index}: the grid has no rows, so Array2D's operator[] stops the run with Out of index "
     "range for any row index, before any byte is touched.",
     "{index}: 2차원 배열에 행이 없으므로, 어떤 행 인덱스든 Array2D의 operator[]가 어떤 "
     "바이트에도 닿기 전에 Out of index range로 실행을 멈춘다."},
    {C::kProbeAddresses, "at {address}: {what}", "주소 {address}, 즉 {what}"},
    {C::kIndexNoDigits, "{literal} has no digit after its prefix, so C++ would not compile it.",
     "{literal}: 접두사 뒤에 숫자가 없으므로 C++ 컴파일러가 받아들이지 않는다."},
    {C::kIndexBadDigit,
     "{literal} has a digit its base lacks (a literal that begins with 0 is octal, 0x hex, 0b "
     "binary), so C++ would not compile it.",
     "{literal}: 진법에 없는 숫자가 있으므로(0으로 시작하면 8진수, 0x는 16진수, 0b는 2진수) C++ "
     "컴파일러가 받아들이지 않는다."},
    {C::kIndexSeparator,
     "{literal}: a digit separator ' stands only between two digits, so C++ would not compile it.",
     "{literal}: 자릿수 구분자 '는 두 숫자 사이에만 쓸 수 있으므로 C++ 컴파일러가 받아들이지 "
     "않는다."},
    {C::kIndexSuffix,
     "{literal} ends in a suffix other than u, l, ll or one of them with u, so C++ would not "
     "compile it.",
     "{literal}: 접미사가 u, l, ll이나 그 조합이 아니므로 C++ 컴파일러가 받아들이지 않는다."},
    {C::kIndexTooLarge,
     "{literal} is too large for any integer type it could have, so C++ would not compile it.",
     "{literal}: 가질 수 있는 어떤 정수 타입에도 담기지 않을 만큼 크므로 C++ 컴파일러가 "
     "받아들이지 않는다."},
    {C::kIndexFloating,
     "{literal} is a floating-point number: the checked operator[]s take integers only, so C++ "
     "would not compile it.",
     "{literal}: 부동소수점 수이다. 범위를 검사하는 operator[]는 정수만 받으므로 C++ 컴파일러가 "
     "받아들이지 않는다."},

    {C::kStacked, "(the stack is drawn above the heap to fit {width} columns)",
     "({width}칸 너비에 맞추려고 스택을 힙 위에 그렸다)"},
    {C::kRowArrayBelow, "the row array, below", "아래의 행 배열"},
    {C::kBlockBelow, "row {row}'s block, below", "아래의 {row}행 블록"},
    {C::kLinesCut, "(lines cut at {width} columns: --width {whole} shows them whole)",
     "({width}칸 너비에서 줄을 잘랐다: --width {whole:이면} 줄이 잘리지 않는다)"},

    {C::kLandingHeading, "In this run, unchecked:", "범위 검사가 없다면 (이 실행의 주소로):"},
    {C::kLandsAllocatorBytes, "the allocator's {bytes} bytes between two rows' blocks",
     "두 행의 블록 사이, 할당자의 관리 정보·정렬용 {bytes}바이트"},
    {C::kLandsUnshownBytes,
     "the {size} between {below} and {above}, memory this transcript does not show",
     "{below} 뒤부터 {above} 앞까지, 실행 기록에 나오지 않는 메모리 {size}"},
    {C::kLandsGrid, "arr itself, on the stack", "스택의 arr 자신"},
    {C::kLandsArrayCount,
     "new[]'s count, {count}, which tells delete[] how many row objects to destroy",
     "new[]가 저장한 원소 개수 {count}(delete[]가 소멸자를 몇 번 호출할지 알기 위한 값)"},
    {C::kLandsSizeWord,
     "glibc's size word before {whose}, {value}: a {chunk}-byte chunk, the one before it in use",
     "{whose} 앞의 glibc 크기 정보 {value}(청크 {chunk}바이트, 앞 청크 사용 중)"},
    {C::kLandsRounding, "the {bytes} spare bytes after {whose} in its {chunk}-byte glibc chunk",
     "{whose} 뒤, glibc 청크 {chunk}바이트의 남는 {bytes}바이트"},
    {C::kLandsUnknown, "memory this transcript does not show", "실행 기록에 나오지 않는 메모리"},
    {C::kLikelyBuffer,
     "{what}, likely the C library's output buffer that the first printf (line {line}) allocated",
     "{what}(아마 {line}번째 줄의 첫 printf가 할당한 C 라이브러리의 출력 버퍼)"},
    {C::kThen, "{what}, then {then}", "{what}, 이어서 {then}"},
    {C::kBytesPlain, "{bytes} bytes", "{bytes}바이트"},
    {C::kBytesLarge, "{bytes} bytes (about {amount})", "{bytes}바이트(약 {amount})"},
    {C::kOwnerGrid, "arr on the stack", "스택의 arr"},
    {C::kOwnerRowArray, "the row array", "행 배열"},
    {C::kOwnerBlock, "row {row}'s block", "{row}행 블록"},
    {C::kLandsPastTop, "past the top of the address space, where no address is",
     "주소 공간의 끝 너머, 주소가 없는 곳"},
    {C::kLandsBelowZero, "below address 0, where no address is", "주소 0 아래, 주소가 없는 곳"},
    {C::kFallsInAllocatorBytes, "{these} would fall in {what} {ints}",
     "{these}: {what}{ints}에 해당한다"},
    {C::kFallsInUnshownBytes, "{these} would fall in {what}", "{these}: {what}에 해당한다"},
    {C::kFallsInCut, "{these} would fall in {what}; an int index reaches only {reach} into them",
     "{these}: {what}에 해당한다. int 인덱스가 미치는 것은 그중 {reach}뿐이다"},
    {C::kAsInts, "({ints:int|ints})", "(int {ints}개)"},
    {C::kAsIntsAndBytes, "({ints:int|ints} and {rest:byte|bytes})",
     "(int {ints}개와 {rest}바이트)"},
    {C::kStraddlesElement,
     "{first} would fall partly on {target}: every index on from it falls between two ints of "
     "row {row}",
     "{first}: {target}에 일부 걸친다. 그 뒤의 인덱스도 모두 {row}행의 두 int에 걸친다"},
    {C::kIsElements, "{these} would be {targets}", "{these}: {targets}에 해당한다"},
    {C::kStraddlesRowObject, "{first} would fall partly on row object {object} in the row array",
     "{first}: 행 배열의 행 객체 {object}에 일부 걸친다"},
    {C::kIsRowObjectBytes,
     "{these} would be bytes {bytes} of row object {object} in the row array: its {field}",
     "{these}: 행 배열의 행 객체 {object}의 {bytes}바이트, 즉 {field}에 해당한다"},
    {C::kStraddlesGrid, "{these} would fall partly on {what}", "{these}: {what}에 일부 걸친다"},
    {C::kIsGrid, "{these} would be {what}", "{these}: {what}에 해당한다"},
    {C::kIsWord, "{these} would be {what}", "{these}: {what}에 해당한다"},
    {C::kIsUnknown, "{these} would be {what}", "{these}: {what}에 해당한다"},
    {C::kIsPastTop, "{these} would lie {what}", "{these}: {what}에 해당한다"},
    {C::kIsBelowZero, "{these} would lie {what}", "{these}: {what}에 해당한다"},
    {C::kBriefPartly, "partly {what}", "{what} (일부)"},
    {C::kBriefAllocatorBytes, "the allocator's bytes", "할당자의 관리 정보·정렬용 바이트"},
    {C::kBriefUnshownBytes, "{size} this transcript does not show",
     "실행 기록에 나오지 않는 메모리 {size}"},
    {C::kBriefRounding, "glibc's spare bytes", "glibc가 남긴 바이트"},
    {C::kBriefSizeWord, "glibc's size word", "크기 정보 (glibc)"},
    {C::kBriefArrayCount, "new[]'s count", "new[]가 저장한 원소 개수"},
    {C::kBriefRowObject, "row object {object}", "행 객체 {object}"},
    {C::kBriefGrid, "arr itself", "arr 자신"},
    {C::kBriefUnknown, "memory this transcript does not show", "실행 기록에 나오지 않는 메모리"},
    {C::kBriefPastTop, "past the top of the address space", "주소 공간의 끝 너머"},
    {C::kBriefBelowZero, "below address 0", "주소 0 아래"},
    {C::kGridLanding, "{index}, {where}, would lie {what}", "{index}({where}): {what}에 해당한다"},
    {C::kBeforeRowArray, "one row object before the row array's start",
     "행 배열의 시작 바로 앞 행 객체"},
    {C::kPastRowArray, "one row object past the row array's end", "행 배열의 끝 바로 다음 행 객체"},
    {C::kRowLandingsBelow, "under each block, where an index just outside its row would land",
     "각 블록 아래에는 그 행 바로 바깥의 인덱스가 어디에 해당하는지 적었다"},
    {C::kLandingsLeftOut, "the indices of the {rows:row|rows} left out are not described",
     "생략된 행 {rows}개의 인덱스는 여기서 다루지 않는다"},
    {C::kLandingRule,
     "With the checks, every one of these stops the run with Out of index range before any byte "
     "is touched.",
     "범위 검사가 이 접근을 모두 막는다: 어느 바이트에도 닿기 전에 Out of index range로 실행이 "
     "멈춘다."},
    // Between two notes on one line: Korean ends each, a sentence, with its period.
    {C::kNoteSeparator, "; ", ". "},

    {C::kWrittenBy, "written by `{function}` ({where})", "출력한 코드: `{function}` ({where})"},
    {C::kWrittenByCalledBy, "written by `{function}` ({where}), called by `{caller}`",
     "출력한 코드: `{function}` ({where}), 호출한 함수: `{caller}`"},
    {C::kCodeHeading, "Code", "코드"},
    {C::kCallsLabel, "Calls:", "호출 경로:"},
    {C::kReleasedBy,
     "the row array is released by the member `{member}` as it is destroyed (no line of its own)",
     "행 배열은 멤버 변수 `{member}`의 소멸로 해제된다 (출력 없음)"},
    {C::kThrownBy,
     "std::bad_alloc came from `{function}`, which could not get row {row}'s block (no line of "
     "its own)",
     "std::bad_alloc은 {row}행의 블록을 얻지 못한 `{function}`에서 나왔다 (출력 없음)"},
    {C::kZoomIn, "Zoom in", "확대"},
    {C::kZoomOut, "Zoom out", "축소"},
    {C::kZoomFit, "Fit", "맞춤"},
    {C::kLegendHeading, "Making, use and destroying, in order", "생성·사용·소멸 순서"},

    {C::kQuestionsHeading, "Questions about this picture", "이 그림에 대한 질문"},
    {C::kWhyRowSize, "Why is a row object {size} bytes?", "행 객체는 왜 {size}바이트인가?"},
    {C::kRowSizeUnpadded,
     "A pointer, arr1 ({pointer} bytes), and an int, len (4 bytes). With {pointer}-byte pointers "
     "the next row's pointer already starts at a multiple of {pointer}, so there is no padding.",
     "포인터 arr1({pointer}바이트)과 int len(4바이트)뿐이다. 포인터가 {pointer}바이트이므로 다음 "
     "행의 포인터도 이미 {pointer}의 배수에서 시작해 패딩이 없다."},
    {C::kRowSizePadded,
     "A pointer, arr1 ({pointer} bytes), an int, len (4 bytes), and {padding} bytes of padding, "
     "so that the next row's pointer starts at a multiple of {pointer}, as the row array's second "
     "address, {second}, shows.",
     "포인터 arr1({pointer}바이트)과 int len(4바이트)에 패딩 {padding}바이트가 붙는다. 다음 행의 "
     "포인터가 {pointer}의 배수에서 시작하도록 채운 것으로, 행 배열의 두 번째 주소 {second:이} "
     "그것을 보여 준다."},
    {C::kWhyBytesBetween, "What are the {bytes} bytes between two blocks?",
     "두 블록 사이의 {bytes}바이트는 무엇인가?"},
    {C::kBytesBetweenAnswer,
     "The allocator's: bytes it keeps for its bookkeeping and for rounding blocks up. All this "
     "run shows is that the blocks lie {distance} bytes apart for {ints} bytes of ints, and that "
     "every block starts at a multiple of {alignment}; how those bytes are divided, the "
     "transcript does not say.",
     "할당자의 관리 정보·정렬용 바이트다. 이 실행이 보여 주는 것은 블록이 {distance}바이트 "
     "간격이고 그중 int가 {ints}바이트이며, 모든 블록이 {alignment}의 배수 주소에서 시작한다는 "
     "것뿐이다. 그 안이 어떻게 나뉘는지는 실행 기록에 나오지 않는다."},
    {C::kBytesBetweenGlibc,
     "glibc's: it puts each block in a chunk of {chunk} bytes, the chunk's {word}-byte size word "
     "just before the block, then the {ints} bytes of ints and {spare} spare bytes, as it rounds "
     "a request and its size word up to a multiple of 16. The size word reads {value}: the size, "
     "{chunk}, with its low bit set, which says that the chunk before it is in use.",
     "glibc의 것이다: glibc는 블록마다 {chunk}바이트 청크를 주는데, 블록 바로 앞에 청크의 크기 "
     "정보({word}바이트)가 있고, 이어서 int {ints}바이트와 남는 {spare}바이트가 있다. 요청 크기와 "
     "크기 정보를 합해 16의 배수로 올리기 때문이다. 크기 정보는 {value}이다: 크기 {chunk}에 "
     "최하위 비트 1이 켜진 값으로, 앞 청크가 사용 중이라는 뜻이다."},
    {C::kWhatUncheckedDoes, "What would an unchecked write to {index} do?",
     "범위 검사가 없다면, {index}에 값을 쓸 때 어떻게 되는가?"},
    {C::kOverwritesAllocatorBytes,
     "It would overwrite the allocator's bytes between two blocks, corrupting what the "
     "allocator reads when it next releases or hands out a block.",
     "두 블록 사이에 있는 할당자의 관리 정보·정렬용 바이트를 덮어써, 할당자가 다음에 블록을 "
     "해제하거나 내줄 때 읽는 관리 정보를 망가뜨릴 수 있다."},
    {C::kOverwritesRounding,
     "It would overwrite the {bytes} spare bytes after row 0's block, which glibc gave its chunk "
     "and nothing reads while the block is in use; from {next} on, it would overwrite row 1's "
     "size word, corrupting what glibc reads when it releases that block.",
     "0행 블록 뒤에 glibc가 청크에 남긴 {bytes}바이트를 덮어쓴다. 블록을 쓰는 동안에는 아무도 "
     "읽지 않는 바이트다. {next}부터는 1행 블록 앞의 크기 정보를 덮어써, glibc가 그 블록을 "
     "해제할 때 읽는 값을 망가뜨린다."},
    {C::kOverwritesSizeWord,
     "It would overwrite row 1's size word, corrupting what glibc reads when it releases that "
     "block.",
     "1행 블록 앞의 크기 정보를 덮어써, glibc가 그 블록을 해제할 때 읽는 값을 망가뜨린다."},
    {C::kOverwritesElement,
     "It would overwrite row {row}'s element {element}, silently changing what the program "
     "reads there next.",
     "{row}행의 원소 {element:을} 덮어써, 프로그램이 다음에 읽는 값을 조용히 바꾼다."},
    {C::kOverwritesUnshownBytes,
     "It would overwrite bytes this run does not show, corrupting whatever the program or the "
     "allocator reads there next.",
     "이 실행이 보여 주지 않는 바이트를 덮어써, 프로그램이나 할당자가 다음에 읽는 것을 망가뜨릴 수 "
     "있다."},
    {C::kUncheckedAnswer, "{what} The check stops the run first, with Out of index range.",
     "{what} 범위 검사가 먼저 Out of index range로 실행을 멈춘다."},
    {C::kWhyCount, "What is the {count} stored just before row 0?",
     "0행 바로 앞에 저장된 {count:은} 무엇인가?"},
    {C::kCountAnswer,
     "new[]'s count. Array1D has a destructor, so new Array1D[{count}] allocates {bytes} bytes, "
     "{word} more than its row objects, and stores the count in those first {word}, for delete[] "
     "to know how many destructors to run. That is why arr2, {row_array}, points {word} bytes "
     "past the start of what new[] allocated.",
     "new[]가 저장한 원소 개수다. Array1D에는 소멸자가 있으므로 new Array1D[{count}]는 행 객체보다 "
     "{word}바이트 많은 {bytes}바이트를 할당하고, 그 앞 {word}바이트에 원소 개수를 저장한다. "
     "delete[]가 소멸자를 몇 번 호출할지 알기 위해서다. 그래서 arr2({row_array})는 new[]가 할당한 "
     "메모리의 시작보다 {word}바이트 뒤를 가리킨다."},

    {C::kCompareTakesTwo,
     "--compare takes two transcripts, A and B, each a file or - for standard input",
     "--compare 옵션은 실행 기록 두 개, 즉 A와 B를 받는다 (각각 파일, 표준 입력이면 -)"},
    {C::kCompareTakesNoFile, "--compare names both transcripts: it takes no other FILE",
     "--compare 옵션이 실행 기록 두 개를 모두 정하므로 다른 FILE은 줄 수 없다"},
    {C::kCompareOneStandardInput, "only one of --compare's transcripts can be standard input, -",
     "--compare의 실행 기록 중 하나만 표준 입력(-)일 수 있다"},
    {C::kStepsTakesFolder, "--steps takes a folder to write the pictures of every step in",
     "--steps 옵션은 단계마다 그린 그림을 쓸 폴더를 받는다"},
    {C::kStepsTakesNeither,
     "--steps draws every line of one run: it takes neither --at, --html, --index nor --compare",
     "--steps 옵션은 실행 하나의 모든 줄을 그리므로 --at, --html, --index, --compare와 함께 쓸 "
     "수 없다"},
    {C::kForceTakesSteps,
     "--force lets --steps replace the pictures of an earlier --steps: it takes --steps",
     "--force 옵션은 --steps가 전에 쓴 그림을 바꿔 쓰게 하므로 --steps와 함께 써야 한다"},
    {C::kStandardInputName, "standard input", "표준 입력"},
    {C::kCompareTitle, "array2d_diagram: two runs compared, {a} and {b}",
     "array2d_diagram: 두 실행 비교, {a}, {b}"},
    {C::kCompareHeading, "Two runs side by side, each drawn from the addresses it printed",
     "두 실행을 나란히 놓고, 각각 그 실행이 출력한 주소로 그렸다"},
    {C::kCompareSide, "{name}: {grid} from {source}", "{name}: {source}의 {grid}"},
    {C::kComparePageTitle, "array2d_diagram: two runs compared, line by line",
     "array2d_diagram: 두 실행 비교, 한 줄씩 보기"},
    {C::kCompareStacked,
     "(B is drawn below A to fit {width} columns: --width {whole} sets them side by side)",
     "({width}칸 너비에 맞추려고 B를 A 아래에 그렸다. --width {whole} 옵션으로 나란히 그릴 수 "
     "있다)"},
    {C::kCompareStep, "Line {a} of A, line {b} of B: {what}.",
     "A의 {a}번째 줄, B의 {b}번째 줄: {what}."},
    {C::kDifferencesHeading, "How the two runs differ", "두 실행의 차이"},
    {C::kSameShape, "Both are {grid}: their parts and their lines correspond one to one.",
     "두 실행 모두 {grid}이다: 부분과 줄이 하나씩 대응한다."},
    {C::kOtherShapes,
     "A is {a} and B is {b}: they are compared only as far as they share parts ({common}), and "
     "stepped through by the lines both have.",
     "A는 {a}, B는 {b}이다: 공통인 부분({common})까지만 비교하고, 두 실행에 모두 있는 줄만 "
     "차례로 보여 준다."},
    {C::kCommonRows, "rows 0 to {last}", "0~{last}행"},
    {C::kCommonRow, "row 0", "0행"},
    {C::kCommonElements, "elements 0 to {last}", "원소 0~{last}"},
    {C::kCommonElement, "element 0", "원소 0"},
    {C::kCommonNoElements, "no elements", "원소 없음"},
    {C::kCommonNothing, "no rows", "공통인 행 없음"},
    {C::kBothRuns, "both: {what}", "두 실행 모두: {what}"},
    {C::kRowObjectsTopic, "Row objects", "행 객체"},
    {C::kRowObjectParts, "{size} bytes: a pointer of {pointer}, an int of 4{padding}",
     "{size}바이트: 포인터 {pointer}바이트, int 4바이트{padding}"},
    {C::kPaddingOf, ", {bytes} of padding", ", 패딩 {bytes}바이트"},
    {C::kNoPaddingOf, ", no padding", ", 패딩 없음"},
    {C::kPointersHalve, "{pointer}-byte pointers halve a row object.",
     "포인터가 {pointer}바이트이면 행 객체도 절반 크기다."},
    {C::kBetweenBlocksTopic, "Between blocks", "블록 사이"},
    {C::kNextBlockTouching,
     "row {next}'s block starts {distance} bytes after row {row}'s, right after its {ints} bytes "
     "of ints: the blocks touch",
     "{next}행의 블록은 {row}행의 블록보다 {distance}바이트 뒤, 즉 {row}행의 int {ints}바이트 "
     "바로 다음에서 시작한다: 두 블록이 맞닿아 있다"},
    {C::kNextBlockAfterRow,
     "row {next}'s block starts {distance} bytes after row {row}'s: {ints} bytes of row {row}'s "
     "ints, then {between}",
     "{next}행의 블록은 {row}행의 블록보다 {distance}바이트 뒤에서 시작한다: {row}행의 int "
     "{ints}바이트 다음에 {between:이} 있다"},
    {C::kNextBlockBeforeTouching,
     "row {next}'s block starts {distance} bytes before row {row}'s and ends where it starts: "
     "the blocks touch",
     "{next}행의 블록은 {row}행의 블록보다 {distance}바이트 앞에서 시작해 {row}행 블록의 시작에서 "
     "끝난다: 두 블록이 맞닿아 있다"},
    {C::kNextBlockBeforeRow,
     "row {next}'s block starts {distance} bytes before row {row}'s; from its end to the start "
     "of row {row}'s lie {between}",
     "{next}행의 블록은 {row}행의 블록보다 {distance}바이트 앞에서 시작한다. 그 끝과 {row}행 "
     "블록의 시작 사이에 {between:이} 있다"},
    {C::kBetweenAllocator, "the allocator's {bytes} bytes",
     "할당자의 관리 정보·정렬용 {bytes}바이트"},
    {C::kBetweenObjects, "{bytes} bytes that hold {objects}", "{objects:을} 담은 {bytes}바이트"},
    {C::kTheRowArray, "the row array", "행 배열"},
    {C::kOtherRowsBlocks, "other rows' blocks", "다른 행의 블록"},
    {C::kEveryPairAlike,
     "{what}; each next row's block lies as far from the one before, the same way",
     "{what}. 그다음 행의 블록도 모두 앞 행의 블록에서 같은 방향으로 같은 거리에 있다"},
    {C::kPairsVary, "{what}; the next rows' blocks lie at other distances",
     "{what}. 그다음 행의 블록은 다른 거리에 있다"},
    {C::kFewerThanTwoBlocks, "fewer than two blocks", "블록이 둘보다 적다"},
    {C::kNoBlockAddresses,
     "its blocks hold no elements, so the transcript shows no block's address",
     "블록에 원소가 없어 실행 기록에 블록의 주소가 나오지 않는다"},
    {C::kPastRowTopic, "Just past row {row}", "{row}행의 끝 바로 다음"},
    {C::kBlockOrderTopic, "Block order", "블록 순서"},
    {C::kBlocksInOrder, "in address order: each row's block lies after the row before's",
     "주소 순서대로다: 각 행의 블록이 앞 행의 블록 뒤에 있다"},
    {C::kBlocksInReverse, "in reverse address order: each row's block lies before the row before's",
     "주소의 역순이다: 각 행의 블록이 앞 행의 블록보다 앞에 있다"},
    {C::kBlocksOutOfOrder,
     "out of address order: row {row}'s block is the first to lie before the row before's",
     "주소 순서가 아니다: 앞 행의 블록보다 앞에 놓인 첫 블록은 {row}행의 것이다"},
    {C::kStepsTitle, "array2d_diagram: {grid}, every step as a picture",
     "array2d_diagram: {grid}, 단계마다 그림 하나"},
    {C::kStepsIntro,
     "One picture for each line of the transcript, as array2d_diagram --at N draws it, and the "
     "sentence that says what the line did.",
     "실행 기록의 줄마다 그림이 하나씩 있다. array2d_diagram --at N이 그리는 그대로이고, 그 줄이 "
     "한 일을 적은 문장이 붙어 있다."},
    {C::kStepsLeftOut,
     "The lines of the rows and elements the diagram leaves out make one picture for each "
     "stretch, as the page steps through them.",
     "다이어그램에서 생략된 행과 원소의 줄은 페이지에서처럼 구간마다 그림 하나로 묶었다."},

    {C::kPredictTakesAtAndText,
     "--predict asks the question before one line of one run: it takes --at and --text, and "
     "neither --index nor --compare",
     "--predict 옵션은 실행 하나의 한 줄 전에 묻는 질문을 보여 주므로 --at, --text와 함께 쓰고 "
     "--index나 --compare와는 쓸 수 없다"},
    {C::kPredictToggle, "Predict", "예측"},
    {C::kPredictHeading, "Predict the next step", "다음 단계 예측해 보기"},
    {C::kPredictCheck, "Check", "확인"},
    {C::kPredictSkip, "Skip", "건너뛰기"},
    // The page fills these in: plain fields only.
    {C::kPredictRight, "Right: {answer}.", "정답: {answer}."},
    {C::kPredictWrong, "Wrong: the answer is {answer}.", "오답: 정답은 {answer}."},
    {C::kPredictSkipped, "Skipped: the answer is {answer}.", "건너뜀: 정답은 {answer}."},
    {C::kPredictScore, "{right} right of {asked} asked", "{asked}문제 중 {right}문제 정답"},
    {C::kPredictMissed, "Missed most: {kind}.", "가장 많이 틀린 단계: {kind}."},
    {C::kPredictFirstMissed, "The first: line {line}", "처음 틀린 곳: {line}번째 줄"},
    {C::kPredictAllRight, "No step missed.", "틀린 단계가 없다."},
    {C::kPredictKindMade, "a part made", "부분의 생성"},
    {C::kPredictKindSetlen, "Setlen", "Setlen 호출"},
    {C::kPredictKindCell, "a cell line", "원소 저장 줄"},
    {C::kPredictKindReadBack, "the read-back", "값 다시 읽기"},
    {C::kPredictKindStop, "the stop", "범위 검사의 중단"},
    {C::kPredictKindDestructor, "a destructor", "소멸자"},
    {C::kPredictKindUnwinding, "the unwinding", "예외로 빠져나가는 생성자"},
    {C::kPredictMadePrompt, "Which part does the next line show?",
     "다음 줄은 어느 부분을 보여 주는가?"},
    {C::kPredictSetlenPrompt, "Right after the next line, what do row {row}'s arr1 and len hold?",
     "다음 줄 직후 {row}행의 arr1과 len에는 무엇이 들어 있는가?"},
    {C::kPredictCellPrompt, "Which element does the next line store a value in?",
     "다음 줄은 어느 원소에 값을 저장하는가?"},
    {C::kPredictReadBackPrompt,
     "Which element does the next line read back, and what does it print?",
     "다음 줄은 어느 원소를 다시 읽어 무엇을 출력하는가?"},
    {C::kPredictStopPrompt, "The demo now reads arr[1][1]. What does the next line show?",
     "이제 데모가 arr[1][1]을 읽는다. 다음 줄은 무엇을 보여 주는가?"},
    {C::kPredictDestructorPrompt, "Whose destructor writes the next line?",
     "다음 줄은 누구의 소멸자가 출력하는가?"},
    {C::kPredictUnwindingPrompt,
     "As std::bad_alloc leaves the grid's constructor, which row does the next line destroy?",
     "std::bad_alloc이 2차원 배열의 생성자를 빠져나가는 동안 다음 줄은 어느 행을 소멸시키는가?"},
    {C::kPredictGridPart, "the grid arr, on the stack", "스택의 2차원 배열 arr"},
    {C::kPredictRowArrayPart, "the row array, on the heap", "힙의 행 배열"},
    {C::kPredictBlockPart, "row {row}'s block, on the heap", "힙의 {row}행 블록"},
    {C::kPredictFields, "{arr1}, {len}", "{arr1}, 그리고 {len}"},
    {C::kPredictHolding, "{element}, which holds {value}", "{element}, 값 {value}"},
    {C::kPredictStopChoice, "\"{literal}\", and the process ends",
     "\"{literal}\", 그리고 프로세스가 끝난다"},
    {C::kPredictUncheckedChoice, "printf prints whatever lies at arr[1][1]'s address",
     "printf가 arr[1][1]의 주소에 있는 값을 출력한다"},
    {C::kPredictZeroChoice, "printf prints 0, as Setlen left it",
     "printf가 Setlen이 넣은 0을 출력한다"},
    {C::kPredictQuestion, "Before line {line}: {prompt}", "{line}번째 줄 전에: {prompt}"},
    {C::kPredictAnswer, "Answer: {letter}. {answer}. {sentence}",
     "정답: {letter}. {answer}. {sentence}"},
    {C::kPredictNone, "No question before line {line}: the page asks none there.",
     "{line}번째 줄 전에는 페이지가 묻는 질문이 없다."},
    {C::kPredictChooseFirst, "Choose one of the answers first, or skip the question.",
     "먼저 답을 하나 고르거나 질문을 건너뛴다."},
}};

// Each row sits at its id's place, so that an id finds its row at once.
constexpr bool in_id_order() {
  // Runs over all kCount places, including those that no initializer filled. Such a place holds a
  // zero id and empty texts, so if the last row were forgotten, the final place would carry id 0
  // and differ from its index.
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
    // The enumerator's number must equal the index, which also makes the enumerators run from 0
    // without gaps. If the rows of ids 4 and 5 were swapped, the loop would stop at i = 4, where
    // it finds id 5. A duplicated row fails in the same way, since one id cannot equal two
    // indexes.
    if (static_cast<std::size_t>(kCatalogue.at(i).id) != i) {
      // One misplaced row is enough, because every lookup behind it could be shifted too: a row
      // missing from the middle moves all later rows up by one.
      return false;
    }
  }
  // Reached when each id has matched its index, which also rules out duplicates and gaps.
  return true;
}
// Evaluated by the compiler, so a misplaced row stops the build instead of showing a wrong caption
// at run time. template_of() relies on this: it indexes by the id's number and does not check the
// id of the row it gets.
static_assert(in_id_order(), "the catalogue lists its rows in the order of their ids");

// The single way out for a template that breaks the field syntax or is filled without a field it
// names. It is [[noreturn]], so callers go straight on after their check: placeholder() needs no
// return value on its failing paths, and filled() may dereference its search result after the
// test. The exception is a std::logic_error, the standard type for errors in the program itself,
// as opposed to bad input.
[[noreturn]] void refuse(std::string_view pattern, const std::string& why) {
  // The pattern is copied into a std::string because a literal and a string_view cannot be joined
  // with +. The message quotes the whole template, so that its row can be found by searching for
  // the text. Filling "row {row}" with no fields gives: the caption "row {row}" names {row}, which
  // it is not given.
  throw std::logic_error("the caption \"" + std::string(pattern) + "\" " + why);
}

// A field as a template names it: {name}, {name:one|many} for a count, or
// {name:은} for a Korean particle after it, named by its form after a final
// consonant (은, 이, 을, 과, 으로).
struct Placeholder {
  // A view into the pattern, like the two nouns below, so a Placeholder must not outlive the text
  // it was parsed from. It is never empty when it comes from placeholder(), and it is matched
  // exactly: a space inside the braces would be part of the name.
  std::string_view name;
  // The noun for a value of exactly "1". Empty means that the field is not a count.
  std::string_view one;
  // The noun for any other value, 0 included. It is set together with the singular: placeholder()
  // gives both or neither.
  std::string_view many;
  // Set when the part after the colon names a particle. A field is plain, counted or with a
  // particle; placeholder() never sets the nouns and the particle together.
  std::optional<Particle> particle;

  // Testing the singular alone is enough, because placeholder() refuses a pair in which either
  // noun is empty. If it ever allowed an empty singular, such a field would silently be treated as
  // plain.
  [[nodiscard]] bool counted() const { return !one.empty(); }
};

// A stretch of a template: its text up to a field, and that field, if any.
struct Piece {
  // Copied to the output unchanged. It is empty where a template begins with a field or two fields
  // adjoin: "{first} to {last}" starts with a piece whose text is empty and whose field is first.
  std::string_view text;
  // Missing only in the piece that holds the text after the last field, so it has to be tested
  // before it is used. A template that ends with a field has no such piece.
  std::optional<Placeholder> field;
};

// Parses what stands between the two braces, without the braces, into one of the three kinds of
// field. The pattern itself is needed only for the message if the field is refused. The kinds are
// tried in a fixed order: no colon means plain, then a known particle, then a pair of nouns, and
// what fits none of them is refused.
Placeholder placeholder(std::string_view pattern, std::string_view inside) {
  // The first colon ends the name, so a name cannot contain one, while a later colon would belong
  // to the part after it.
  const std::size_t colon = inside.find(':');
  // Serves both cases: without a colon the position is npos, and substr then takes everything up
  // to the end.
  const std::string_view name = inside.substr(0, colon);
  // Catches "{}" as well as "{:row|rows}". It comes before the kinds are told apart, so that none
  // of them can pass with an empty name, which no caller could sensibly supply.
  if (name.empty()) {
    refuse(pattern, "names a field without a name");
  }
  // This must come before the colon is used as a position: npos + 1 wraps round to 0, and the
  // whole of the inside would be read again as the part after the colon.
  if (colon == std::string_view::npos) {
    // The two empty views are what makes counted() false for this field.
    return {name, {}, {}, std::nullopt};
  }
  // A colon at the very end is within bounds: substr at the position equal to the size gives an
  // empty view and does not throw. "{rows:}" therefore goes on with empty nouns, and unless that
  // names a particle it is refused below for having no bar.
  const std::string_view nouns = inside.substr(colon + 1);
  // Particles are tried before nouns, since they have no bar and would otherwise be refused as an
  // incomplete pair. For "{count:은}" the lookup gets "은". When it finds nothing, the optional is
  // empty and the text is taken for nouns.
  if (const std::optional<Particle> particle = particle_named(nouns)) {
    return {name, {}, {}, particle};
  }
  // The first bar divides the pair, so a second one would be left inside the plural: "a|b|c" gives
  // "a" and "b|c".
  const std::size_t bar = nouns.find('|');
  // Refuses "|rows" (bar at 0), "row" (no bar) and "row|" (bar at 3 of 4 characters). The test for
  // npos stands before the one that adds 1 to the position, so no wrapped value is compared. A
  // misspelt particle also ends here, as it has no bar, and the message then speaks of missing
  // nouns.
  if (bar == 0 || bar == std::string_view::npos || bar + 1 == nouns.size()) {
    refuse(pattern, "counts {" + std::string(name) + "} without a noun for one and for many");
  }
  // For "row|rows" the bar is at 3 of 8 characters, so the first noun is characters 0 to 2, "row",
  // and the second is everything from 4 on, "rows".
  return {name, nouns.substr(0, bar), nouns.substr(bar + 1), std::nullopt};
}

// Cuts a template into text and fields in their written order; filled(), plain_fields_only() and
// fields_named() all read templates through it, so they agree on the syntax. "row {row}'s block
// @{address}: {ints:int|ints}, {bytes} bytes" gives five pieces: "row " with row, "'s block @"
// with address, ": " with ints, ", " with bytes, and " bytes" without a field. The pieces hold
// views into the pattern, which must outlive them.
std::vector<Piece> pieces(std::string_view pattern) {
  std::vector<Piece> result;
  // The part not yet read. It shrinks from the front while the pattern stays whole, so that a
  // refusal can quote the full template.
  std::string_view rest = pattern;
  // An empty template gives no pieces, and one that ends with a field stops here without an empty
  // last piece. The loop comes to an end because each turn either breaks or removes at least an
  // opening and a closing brace.
  while (!rest.empty()) {
    // Only an opening brace is special in the text. A closing brace that comes before it is
    // ordinary text and is copied as it stands.
    const std::size_t open = rest.find('{');
    if (open == std::string_view::npos) {
      // No field follows, so what is left becomes the one piece without a field.
      result.push_back({rest, std::nullopt});
      // Needed to end the loop: this branch does not shorten the rest, so without it the same
      // piece would be added without end.
      break;
    }
    // Searching from the opening brace keeps a closing brace in the text before it from being
    // taken as its partner. Fields do not nest: the first closing brace ends the field, whatever
    // stands in between.
    const std::size_t close = rest.find('}', open);
    if (close == std::string_view::npos) {
      // Stops here because the position is npos: the length computed from it below would be
      // meaningless, and npos + 1 would remove nothing from the rest.
      refuse(pattern, "opens a field that it does not close");
    }
    // In "row {row}'s block" the braces are at 4 and 8. The text is the 4 characters "row ", and
    // the inside starts at 5 and is 8 - 4 - 1 = 3 characters long, "row". A malformed inside
    // throws from placeholder(), so the caller gets no partial list.
    result.push_back(
        {rest.substr(0, open), placeholder(pattern, rest.substr(open + 1, close - open - 1))});
    // Drops the text, the field and its closing brace, leaving "'s block" in the example above.
    // The brace was found inside the rest, so close + 1 is at most its size, which remove_prefix
    // requires.
    rest.remove_prefix(close + 1);
  }
  return result;
}

}  // namespace

// Gives the row's text as it is written, with its fields still in braces; filled() puts the values
// in. The view points to a string literal, so the caller may keep it for as long as the program
// runs.
std::string_view template_of(Caption id, Language language) {
  // The id is the index, which the static_assert on in_id_order() makes correct. The last valid
  // index is kCount - 1, so kCount itself, or a number cast to Caption beyond the table, makes
  // at() throw std::out_of_range instead of reading past the end.
  const Entry& entry = kCatalogue.at(static_cast<std::size_t>(id));
  // Any language other than Korean gets the English, so a new enumerator of Language would show
  // English text until it had a column in Entry and a case here.
  return language == Language::kKorean ? entry.korean : entry.english;
}

// Lets a caller write the fields in braces at the call, including an empty list for a template
// that has none. The fields are copied into a vector, so both overloads share one implementation.
std::string filled(std::string_view pattern, std::initializer_list<FieldText> fields) {
  // The vector is built by name to reach the other overload. Passing the initializer_list on as it
  // is would match this overload again, and it would call itself without end.
  return filled(pattern, std::vector<FieldText>(fields));
}

// Walks the pieces in order, appending each text and then the value of its field.
// "{rows:row|rows}" filled with "3" gives "3 rows", with "1" it gives "1 row", and with "0" it
// gives "0 rows". A value is appended as it is and not parsed again, so braces inside one, in a
// file name for instance, come out unchanged, and a caption already filled may serve as a value in
// another.
std::string filled(std::string_view pattern, const std::vector<FieldText>& fields) {
  std::string text;
  // The template is parsed completely before the first character is appended, so a syntax error
  // anywhere in it is reported ahead of a missing field. The temporary vector lives until the loop
  // ends, which keeps the references taken to its pieces valid.
  for (const Piece& piece : pieces(pattern)) {
    text += piece.text;
    // Only the text after the last field has none. The test guards the dereference that follows.
    if (!piece.field) {
      continue;
    }
    const Placeholder& wanted = *piece.field;
    // Looks the field up by name, so the caller's order does not matter and a field named twice
    // gets the same value both times. If the caller gives a name twice, the first one counts. The
    // search is linear, which suits the handful of fields that a caption has.
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldText& given) {
      return given.name == wanted.name;
    });
    // A field that the template names must be given; leaving a gap or the braces in the caption
    // would hide the mistake. The reverse is allowed: a given field that the template does not
    // name is ignored, so one list can serve both languages even where one of them does without a
    // field.
    if (field == fields.end()) {
      refuse(pattern, "names {" + std::string(wanted.name) + "}, which it is not given");
    }
    // With a particle, the value goes through with_particle(), because the form of a Korean
    // particle depends on the sound that the word before it ends in, and this is known only once
    // the value is. Plain and counted fields take the value as given.
    text += wanted.particle ? with_particle(field->value, *wanted.particle) : field->value;
    // Comes after the value, since the noun follows its number. A field with a particle never
    // enters here, as placeholder() gives it no nouns.
    if (wanted.counted()) {
      // The space between number and noun is added here, so the template must not have one of its
      // own after the colon: "({ints:int|ints})" with "4" becomes "(4 ints)".
      text += ' ';
      // Compares the text and not a number, so exactly "1" takes the singular. "0", "12" and also
      // "01" or "1.0" take the plural, and a caller has to pass a count as plain digits.
      text += field->value == "1" ? wanted.one : wanted.many;
    }
  }
  return text;
}

// Tells whether a template can be filled by simply replacing each {name} with its value, without
// the nouns and particles that filled() handles. The rows marked for the page need this. The
// answer belongs to one text and not to a caption: the English of kGridOfRows, with
// {rows:row|rows}, gives false, and its Korean, with {rows}, gives true, so each language needs
// its own call. A malformed template throws, as it does in filled().
bool plain_fields_only(std::string_view pattern) {
  // Kept in a variable because begin() and end() must come from the same vector; two calls of
  // pieces() would give iterators into two different ones.
  const std::vector<Piece> all = pieces(pattern);
  // Gives true for a template without fields and for an empty one, where there is no piece to fail
  // the test.
  return std::all_of(all.begin(), all.end(), [](const Piece& piece) {
    // A piece without a field passes at once, and the || then skips the rest, so the optional is
    // dereferenced only when it holds a field. The two conditions cover both kinds that are not
    // plain.
    return !piece.field || (!piece.field->counted() && !piece.field->particle);
  });
}

// Returns the names that a template uses, each once and in sorted order, so the lists of two
// templates can be compared directly even if they order or repeat their fields differently. The
// Korean of kWidthTakes names narrowest, widest and narrowest again, its English narrowest and
// widest; both give the list narrowest, widest. Nouns and particles are left out: {rows:row|rows}
// and {rows} both count as rows.
std::vector<std::string_view> fields_named(std::string_view pattern) {
  std::vector<std::string_view> names;
  for (const Piece& piece : pieces(pattern)) {
    if (piece.field) {
      // Copies a view into the pattern and not into the piece, so the names remain valid when the
      // temporary vector of pieces is gone. They do depend on the pattern's own text, which the
      // caller has to keep alive.
      names.push_back(piece.field->name);
    }
  }
  // Must come before std::unique, which removes only equal neighbours: in narrowest, widest,
  // narrowest it would find nothing to remove. Sorting also drops the order in which the template
  // names its fields.
  std::sort(names.begin(), names.end());
  // std::unique only moves the distinct names to the front and returns where they end; the erase
  // cuts off what is left behind it. From narrowest, narrowest, widest it keeps two names and the
  // erase removes one. An empty list passes through unchanged.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace diagram
