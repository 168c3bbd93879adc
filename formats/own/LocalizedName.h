// Names in the own data files that begin with "$" are keys of the language
// tables, looked up when the file is read.
#pragma once

#include "core/String.h"

// The value itself, or for a value beginning with "$" the text of that whole
// key ("$" included) in the current language, else in English; the empty
// text when neither table has the key.
String LocalizedName(const String& value);
