// Splits a BVE route command line into its class prefix and a chain of
// functions written '.Name(arguments)' or '.Name arguments', as in
// 'Track.FreeObj(0;3).Height(1)' or '.Pitch 5'. Names and arguments are
// trimmed of spaces and tabs only (the prefix is not trimmed); nothing is
// reported.
#pragma once

#include "core/Array.h"
#include "core/String.h"

class CFunctionBve2Style
{
public:
    struct SFunction
    {
        String name;         // trimmed; empty for text after a ')' that is no '.'
        Array<String> args;  // trimmed arguments in order
    };

    // Trims line in place first. prefix = the text before the first '.', or
    // defaultPrefix when that is empty; a line without '.' has no functions.
    // Each function has at least one (possibly empty) argument, except that a
    // parenthesised list shorter than its two parentheses (a '(' ending the
    // line) has none. A '(' without ')' treats the last character of the line
    // as its closing parenthesis. Functions are appended to those of an
    // earlier Parse.
    void Parse(String& line, const char* defaultPrefix, char separator);

    String GetPrefix() const { return prefix; }
    int GetFunctionCount() const { return functions.GetCount(); }
    // The empty text when i is not a function index.
    String GetFunctionName(int i) const;
    // 0 when i is not a function index.
    int GetArgCount(int i) const;
    // The empty text when i or j is out of range.
    String GetArg(int i, int j) const;
    // Releases every function with its arguments; the prefix stays.
    void Clear() { functions.Release(); }

private:
    // Reads the function whose leading character stands at start and returns
    // the index just after it (always beyond start).
    int ParseFunction(const String& line, int start, char separator);

    String prefix;               // class part of the line, untrimmed
    Array<SFunction> functions;  // in line order
};
