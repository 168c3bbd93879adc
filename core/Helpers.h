// Small numeric and text helpers shared by the simulation, the readers and
// the in-game display, and the timetable time texts.
#pragma once

class String;

// Fractional part of x; *whole receives the integer part (x truncated towards
// zero through a 32-bit integer, saturated at the int32 range).
float Fraction(float x, float* whole);
double Fraction(double x, double* whole);

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }
inline float Clamp01(float x) { return x > 1.0f ? 1.0f : (x < 0.0f ? 0.0f : x); }

// 0 when equal; else 1 or -1 by the first differing byte, compared as signed char.
int CompareText(const char* a, const char* b);
// As CompareText, but an ASCII letter equals its other case.
int CompareTextNoCase(const char* a, const char* b);
// Copies source to destination with 'A'-'Z' lowered; writes no terminating zero.
void ToLowerText(char* destination, const char* source);
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Seconds of the day from "hh:mm:ss" (see the rules in Helpers.cpp); -1 for the empty text.
int ParseTime(const String& text);
// "hh:mm:ss" (hours not wrapped); the empty text for negative seconds.
String FormatTime(int seconds);
