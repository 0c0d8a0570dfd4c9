#ifndef ARRAY2D_DEMO_DIAGRAM_PREDICTION_TEXT_H
#define ARRAY2D_DEMO_DIAGRAM_PREDICTION_TEXT_H

#include <cstddef>
#include <string>

#include "captions.h"
#include "run.h"

namespace diagram {

// The paper form of the page's predict mode: the question the page asks
// before line `at`, its choices lettered, then `text` (the text form of that
// line), then the answer and the step's sentence, each in lines of at most
// width columns; or, where the page asks nothing, a line that says so and
// the text form.
std::string with_prediction(const Run& run, LineNumber at, const Captions& captions,
                            const std::string& text, std::size_t width);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_PREDICTION_TEXT_H
