// Write and Print with "V: View each match?" answered Yes: every find shown as View shows it
// before it is written, with the keys of the export: Enter or X skips the find, E writes its
// record, F resumes the function (the finds from this one on are written without being
// shown), D skips the rest of the directory, Esc stops.
#pragma once

#include "module/search/matcher.h"
#include "module/viewer/find_review.h"

RETKA_MODULE_NAMESPACE_BEGIN

enum class MatchAnswer : uint8_t { Skip, Export, Resume, NextFile, SkipDirectory, Stop };

// One find on screen: "Hit :" and "Line:" at columns 69 and 74, the page around the find's
// first hit, the help and the keys. A failure of the file scan answers NextFile or Stop.
MatchAnswer reviewMatch(Frame& frame, FileScan& scan, const Find& find, const ViewingHooks& hooks);

// One file of Write or Print, its scan started and its records begun: each find is shown
// first while the export says so (hooks.exporting), and written when the user or the
// function wants it; a find that is not shown updates the counters and beeps.
ReviewResult exportFinds(Frame& frame, FileScan& scan, Matcher& matcher,
                         const SearchRequest& request, const ViewingHooks& hooks);

RETKA_MODULE_NAMESPACE_END
