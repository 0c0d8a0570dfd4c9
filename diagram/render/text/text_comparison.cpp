#include "text_comparison.h"

#include <algorithm>
#include <array>
#include <vector>

#include "columns.h"
#include "text_diagram.h"

namespace diagram {

namespace {

constexpr std::string_view kBetween = " | ";  // between the two pictures side by side
constexpr std::size_t kSaidIndent = 2;        // what a run says under its topic
constexpr std::size_t kGoesOnIndent = 4;      // its lines after the first

// A paragraph wrapped to width, its first line after `first`, the others indented.
void add_wrapped(std::string& text, const std::string& paragraph, std::size_t width,
                 std::size_t first = 0, std::size_t rest = 0) {
  const std::vector<std::string> lines =
      wrapped_to(paragraph, width > rest ? width - rest : kNarrowestWidth);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += std::string(i == 0 ? first : rest, ' ') + lines[i] + "\n";
  }
}

std::string differences_of(const Comparison& comparison, std::size_t width) {
  std::string text;
  add_wrapped(text, comparison.differences_heading, width);
  add_wrapped(text, comparison.shape, width);
  for (const Difference& each : comparison.differences) {
    add_wrapped(text, each.topic, width);
    // Each run's lines after the first under its words, past its name.
    const auto said = [&](const std::string& what, std::size_t name = 0) {
      add_wrapped(text, what, width, kSaidIndent, name == 0 ? kGoesOnIndent : kSaidIndent + name);
    };
    if (each.same()) {
      said(each.both);
    } else {
      for (std::size_t i = 0; i < each.each.size(); ++i) {
        const std::string name = comparison.runs.at(i).name + ": ";
        said(name + each.each.at(i), columns(name));
      }
    }
    if (!each.note.empty()) {
      said(each.note);
    }
  }
  return text;
}

// Each part as tall as the taller of the two.
TextFit taller(const TextFit& one, const TextFit& other) {
  TextFit fit{std::max(one.top, other.top), std::max(one.titles, other.titles), one.bands};
  fit.bands.resize(std::max(one.bands.size(), other.bands.size()));
  for (std::size_t i = 0; i < other.bands.size(); ++i) {
    fit.bands[i] = std::max(fit.bands[i], other.bands[i]);
  }
  return fit;
}

std::string padded(const std::string& line, std::size_t width) {
  const std::size_t used = columns(line);
  return line + std::string(width > used ? width - used : 0, ' ');
}

std::string joined_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

}  // namespace

std::string render_text_comparison(const Comparison& comparison, const Captions& captions,
                                   std::size_t width) {
  const std::array<const Drawing*, 2> drawings{&comparison.runs[0].drawing,
                                               &comparison.runs[1].drawing};
  // One key for both, unless they give their addresses' tails in other numbers of digits.
  const bool one_key = drawings[0]->address_digits == drawings[1]->address_digits;
  std::string top;
  add_wrapped(top, comparison.title, width);
  if (one_key) {
    add_wrapped(top, captions.text_key(drawings[0]->address_digits), width);
  }
  // A word wider than the width (a long path) is cut, as in a run's own text form.
  std::string text =
      cut_page(top + "\n" + differences_of(comparison, width), captions, width).text + "\n";
  const auto part = [&](std::size_t i, std::size_t room, const TextFit& fit) {
    return render_text_part(*drawings.at(i), captions, room, comparison.runs.at(i).heading,
                            !one_key, fit);
  };
  const std::size_t half = std::max((width - kBetween.size()) / 2, kNarrowestWidth);
  const TextFit fit = taller(part(0, half, {}).fit, part(1, half, {}).fit);
  const std::array<TextPart, 2> halves{part(0, half, fit), part(1, half, fit)};
  const std::size_t widest = std::max(halves[0].widest, halves[1].widest);
  if (2 * half + kBetween.size() <= width && widest <= half) {
    const std::size_t lines = std::max(halves[0].lines.size(), halves[1].lines.size());
    for (std::size_t i = 0; i < lines; ++i) {
      const std::string a = i < halves[0].lines.size() ? halves[0].lines[i] : "";
      const std::string b = i < halves[1].lines.size() ? halves[1].lines[i] : "";
      std::string line = padded(a, half) + std::string(kBetween) + b;
      line.erase(line.find_last_not_of(' ') + 1);
      text += line + "\n";
    }
    return text;
  }
  add_wrapped(text, captions.compare_stacked(width, 2 * widest + kBetween.size()), width);
  return text + "\n" + joined_lines(part(0, width, {}).lines) + "\n" +
         joined_lines(part(1, width, {}).lines);
}

}  // namespace diagram
