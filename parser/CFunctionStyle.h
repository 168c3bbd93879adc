// Splits call-like statements such as 'Name(a, b)' or 'Name[index]' (the own
// map file). The first opening and the last closing character delimit the
// argument list; brackets inside it mean nothing. Names and arguments are
// trimmed of spaces and tabs only; nothing is reported.
#pragma once

#include "core/Array.h"
#include "core/String.h"

class CFunctionStyle
{
public:
    // name = the text before the first of opening (trimmed). When the last of
    // closing stands after it, the text strictly between them is cut at every
    // separator ('F()' has one empty argument); otherwise there are no
    // arguments. Arguments are appended to those of an earlier Parse.
    void Parse(const String& statement, const char* opening, const char* closing, char separator);

    String GetName() const { return name; }
    int GetArgCount() const { return args.GetCount(); }
    // The empty text when i is not in 0..count - 1.
    String GetArg(int i) const;
    // Releases every argument; the name stays.
    void Clear() { args.Release(); }

private:
    String name;         // text before the first opening character, trimmed
    Array<String> args;  // trimmed arguments in order
};
