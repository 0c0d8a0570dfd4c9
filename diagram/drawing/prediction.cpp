#include "prediction.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "part_names.h"

namespace diagram {

namespace {

// The demo reads one element back, through printf and through cout.
constexpr std::int64_t kReadRow = 1;
constexpr std::int64_t kReadElement = 1;
constexpr std::size_t kMostChoices = 4;

// The part can be clicked before the step: it is drawn after the line before it.
std::vector<std::string> if_drawn(const Lifetime& life, LineNumber first, std::string part) {
  if (first <= 1 || life.after(first - 1) == State::kNotMade) {
    return {};
  }
  return {std::move(part)};
}

// The value the run stored in element p of drawn row k, if both are drawn.
std::optional<std::int64_t> drawn_value(const Run& run, std::int64_t k, std::int64_t p) {
  const auto row = std::find_if(run.drawn_rows.begin(), run.drawn_rows.end(),
                                [k](const Row& each) { return each.index == k; });
  if (row == run.drawn_rows.end()) {
    return std::nullopt;
  }
  const auto found = std::find_if(row->cells.begin(), row->cells.end(),
                                  [p](const Cell& each) { return each.index == p; });
  return found == row->cells.end() ? std::nullopt : std::optional<std::int64_t>(found->value);
}

bool row_drawn(const Run& run, std::int64_t k) {
  return k >= 0 && k < run.rows && Shown(run.rows).contains(k);
}

// Builds a question's choices: the right one, then the wrong ones a learner
// may expect, each kept only when its words differ from every one before,
// the right one placed by the line so that it is not always first.
class Choices {
 public:
  explicit Choices(PredictChoice right) : right_(std::move(right)) {}

  void wrong(PredictChoice choice) {
    const auto same = [&choice](const PredictChoice& other) { return other.text == choice.text; };
    if (choice.text != right_.text && std::none_of(wrong_.begin(), wrong_.end(), same) &&
        wrong_.size() + 1 < kMostChoices) {
      wrong_.push_back(std::move(choice));
    }
  }

  [[nodiscard]] bool any_wrong() const { return !wrong_.empty(); }

  [[nodiscard]] Prediction asked(PredictKind kind, const Captions& words, LineNumber line,
                                 std::int64_t row = 0) && {
    Prediction prediction{kind, words.predict_kind(kind), words.predict_prompt(kind, row),
                          std::move(wrong_), 0};
    prediction.right = static_cast<std::size_t>(line % (prediction.choices.size() + 1));
    prediction.choices.insert(
        prediction.choices.begin() + static_cast<std::ptrdiff_t>(prediction.right),
        std::move(right_));
    return prediction;
  }

 private:
  PredictChoice right_;
  std::vector<PredictChoice> wrong_;
};

Prediction made(const Run& run, const Captions& words, LineNumber line, const LineEvent& event) {
  PredictChoice grid{words.predict_grid(), if_drawn(grid_lifetime(run), line, part_names::kGrid)};
  PredictChoice row_array{words.predict_row_array(),
                          if_drawn(row_array_lifetime(run), line, part_names::kRowArray)};
  const bool of_grid = event.what == Happening::kGridMade;
  Choices choices(of_grid ? grid : row_array);
  choices.wrong(of_grid ? row_array : grid);
  if (run.rows > 0) {
    choices.wrong({words.predict_block(0), {}});
  }
  return std::move(choices).asked(PredictKind::kMade, words, line);
}

std::optional<Prediction> setlen(const Run& run, const Captions& words, LineNumber line,
                                 std::int64_t k) {
  if (static_cast<std::size_t>(k) >= run.blocks.size()) {
    return std::nullopt;  // a block of no elements: its address is not shown
  }
  const std::string block = words.pointer_field("arr1", run.element_address(k, 0));
  const std::string null = Captions::null_pointer_field("arr1");
  const std::string len = Captions::int_field("len", run.cols);
  const std::string zero = Captions::int_field("len", 0);
  Choices choices({words.predict_fields(block, len), {}});
  choices.wrong({words.predict_fields(null, zero), {}});
  choices.wrong({words.predict_fields(null, len), {}});
  choices.wrong({words.predict_fields(block, zero), {}});
  return std::move(choices).asked(PredictKind::kSetlen, words, line, k);
}

PredictChoice element_choice(const Run& run, LineNumber line, std::int64_t k, std::int64_t p) {
  return {Captions::predict_element(k, p),
          if_drawn(block_lifetime(run, k), line, part_names::cell(k, p))};
}

Prediction cell_stored(const Run& run, const Captions& words, LineNumber line,
                       const LineEvent& event) {
  const std::int64_t k = event.row;
  const std::int64_t p = event.element;
  Choices choices(element_choice(run, line, k, p));
  for (const auto& [row, element] :
       {std::pair{k + 1, p}, std::pair{k - 1, p}, std::pair{k, p + 1}, std::pair{k, p - 1}}) {
    if (drawn_value(run, row, element)) {
      choices.wrong(element_choice(run, line, row, element));
    }
  }
  // A grid of one element has no neighbour drawn: the one past its row's end, which the
  // checks refuse, is the likely slip.
  if (!choices.any_wrong()) {
    choices.wrong({Captions::predict_element(k, p + 1), {}});
  }
  return std::move(choices).asked(PredictKind::kCell, words, line);
}

PredictChoice holding(const Run& run, const Captions& words, LineNumber line, std::int64_t k,
                      std::int64_t p, std::int64_t value) {
  return {words.predict_holding(k, p, value),
          if_drawn(block_lifetime(run, k), line, part_names::cell(k, p))};
}

Prediction read_back(const Run& run, const Captions& words, LineNumber line,
                     const LineEvent& event) {
  Choices choices(holding(run, words, line, kReadRow, kReadElement, event.value));
  // The 0 Setlen put there, with no part: a click on the element means the value it holds.
  choices.wrong({words.predict_holding(kReadRow, kReadElement, 0), {}});
  for (const auto& [row, element] :
       {std::pair{kReadRow - 1, kReadElement}, std::pair{kReadRow, kReadElement - 1}}) {
    if (const std::optional<std::int64_t> value = drawn_value(run, row, element)) {
      choices.wrong(holding(run, words, line, row, element, *value));
    }
  }
  return std::move(choices).asked(PredictKind::kReadBack, words, line);
}

Prediction stop(const Captions& words, LineNumber line) {
  const std::vector<std::string> texts = words.predict_stop_choices();
  Choices choices({texts.at(0), {}});
  for (std::size_t i = 1; i < texts.size(); ++i) {
    choices.wrong({texts.at(i), {}});
  }
  return std::move(choices).asked(PredictKind::kStop, words, line);
}

PredictChoice row_choice(const Run& run, const Captions& words, LineNumber line, std::int64_t k) {
  return {words.predict_row(k), if_drawn(row_object_lifetime(run, k), line, part_names::row(k))};
}

// The grid's destructor writes its line first, then the rows go from the
// last; as the constructor unwinds, the rows go from the last and the grid,
// never finished, has no destructor that runs.
Prediction destruction(const Run& run, const Captions& words, LineNumber line,
                       const LineEvent& event) {
  const PredictChoice grid{words.predict_grid(),
                           if_drawn(grid_lifetime(run), line, part_names::kGrid)};
  const PredictChoice row_array{words.predict_row_array(),
                                if_drawn(row_array_lifetime(run), line, part_names::kRowArray)};
  const bool of_grid = event.what == Happening::kGridDestroyed;
  const PredictKind kind =
      event.what == Happening::kRowUnwound ? PredictKind::kUnwinding : PredictKind::kDestructor;
  Choices choices(of_grid ? grid : row_choice(run, words, line, event.row));
  if (kind == PredictKind::kUnwinding) {
    choices.wrong(grid);
  }
  const std::int64_t k = of_grid ? run.rows : event.row;
  for (const std::int64_t other : {k - 1, std::int64_t{0}, k + 1}) {
    if (row_drawn(run, other) && (of_grid || other != k)) {
      choices.wrong(row_choice(run, words, line, other));
    }
  }
  choices.wrong(row_array);
  return std::move(choices).asked(kind, words, line);
}

}  // namespace

std::optional<Prediction> prediction_of(const Run& run, const Captions& words, const Steps& step) {
  if (step.left_out) {
    return std::nullopt;
  }
  const LineNumber line = step.first;
  const LineEvent event = event_at(run, line);
  switch (event.what) {
    case Happening::kGridMade:
    case Happening::kRowArrayMade:
      return made(run, words, line, event);
    case Happening::kBlockMade:
      return setlen(run, words, line, event.row);
    case Happening::kCellStored:
      return cell_stored(run, words, line, event);
    case Happening::kReadByPrintf:
    case Happening::kReadByCout:
      return read_back(run, words, line, event);
    case Happening::kStopped:
      return stop(words, line);
    case Happening::kGridDestroyed:
    case Happening::kRowDestroyed:
    case Happening::kRowUnwound:
      return destruction(run, words, line, event);
    case Happening::kRowArrayShownAgain:
    case Happening::kRuleAfterCells:
    case Happening::kRuleAfterReadBack:
      break;
  }
  return std::nullopt;
}

std::string choice_letter(std::size_t index) {
  std::string letter;
  letter += static_cast<char>('A' + index);
  return letter;
}

}  // namespace diagram
