// The one cutting rule the statement splitters share: a range of a statement
// is cut at every separator character, and each piece, trimmed of spaces and
// tabs, is appended to a list.
#pragma once

#include "core/Array.h"
#include "core/String.h"

// Appends the pieces of text[from, to) between separators to out: always one
// more piece than separators in the range, so an empty range gives one empty
// piece. A separator of 0 never matches inside a text, giving the whole range.
void AppendStatementPieces(const String& text, int from, int to, char separator, Array<String>& out);

// Piece i of a list; the empty text when i is not in 0..count - 1.
String GetStatementPiece(const Array<String>& pieces, int i);
