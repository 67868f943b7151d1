#pragma once
// Scene data as it is written: rows made from one template and the look of each role
// written once. expandSceneDocument turns such a document into the plain form that the
// scene loader reads (see Scene.h); a document without these keys is left as it is.
//
// Document keys:
//   "defaults": FILE | {...} | [FILE or {...}, ...]   (files relative to the document)
//       {"colors": {NAME: [r, g, b, a]}, "roles": {ROLE: {KEY: VALUE}}}
//       A widget whose style names ROLE gets each KEY it does not give itself; for
//       "style", each style entry it lacks. A "color" given as a NAME is that colour.
//   "templates": {NAME: [WIDGET...]}   widget lists that repeats name instead of writing
//   "tables": {NAME: [{VAR: VALUE}, ...]}   rows that several repeats share
//
// A repeat node stands in any widget list (the scene's "widgets" or a "children"):
//   {"repeat": NAME, "count": N, "from": FIRST (0), "index": VAR ("i"),
//    "step": [dx, dy], "columns": C, "each": {VAR: VALUE}, "rows": [{VAR: VALUE}, ...] | TABLE,
//    "widgets": [WIDGET...] | TEMPLATE}
// It makes N copies of its widgets. In copy k, VAR ("i") is the text of FIRST + k and
// the values of "each" and of rows[k] (one entry per copy) are defined; "{VAR}" in any
// text of the widgets is replaced by the value (a text that is exactly "{VAR}" takes
// the value as it is: a number, a flag, a list). A widget with "if": "VAR" (or "!VAR") is made only
// where VAR is true (false). The copies' outermost widgets move by k steps: by
// [k dx, k dy], or with C columns by [(k mod C) dx, (k div C) dy]; a row's "offset":
// [dx, dy] moves that copy further. Repeats nest; an inner one sees the outer values.
//
// Errors name the file and the repeat node or the widget: a bad count, rows that do not
// match it, a value that no row gives, an id that a repeat makes twice or that the
// document already has, an unknown colour, role defaults that are not objects.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace zentaro {

bool expandSceneDocument(nlohmann::json& doc, const std::string& path, std::string& error);

}  // namespace zentaro
