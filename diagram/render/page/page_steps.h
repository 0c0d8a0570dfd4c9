#ifndef ARRAY2D_DEMO_DIAGRAM_PAGE_STEPS_H
#define ARRAY2D_DEMO_DIAGRAM_PAGE_STEPS_H

// What a page of one run and a page of two runs compared make alike: the
// page's words and each of its steps. For the page's own sources.

#include <string>

#include "captions.h"
#include "drawing.h"
#include "html_page.h"
#include "run.h"
#include "timeline.h"

namespace diagram {

// Line n as the page shows it: a storage line with only the addresses the
// drawing shows, each stretch it leaves out in the drawing's own words
// ("[995 more]"), so that a page carries what it draws, however long the rows.
std::string drawn_line_text(const Run& run, const Drawing& drawing, LineNumber n);

// The page's own words for a run, in the captions' language.
PageWords page_words(const Run& run, const Captions& words);

// A step of the page (one of steps_of(run)): its line as the drawing for
// steps shows it, its sentence, and the statement that wrote it.
PageStep page_step(const Run& run, const Drawing& drawing, const Steps& each,
                   const Captions& words);

}  // namespace diagram

#endif  // ARRAY2D_DEMO_DIAGRAM_PAGE_STEPS_H
