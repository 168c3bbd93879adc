// The game's text value. Copies share one fixed 256-byte block (a reference
// count, single-threaded) until one of them is written; every text that
// enters a String is cut to 255 characters without notice. A String without a
// block is the empty text, and every reading operation accepts that.
#pragma once

#include <cstdint>

class String
{
public:
    static constexpr int kBlockSize = 256;            // bytes of text per block
    static constexpr int kMaxLength = kBlockSize - 1;  // the 255-character cut
    static constexpr int kNotFoundFirst = kBlockSize;  // FindFirstOf without a match
    static constexpr int kNotFoundLast = -1;           // FindLastOf without a match

    String() = default;
    String(const char* text);
    String(const String& other);
    String(const String& source, int from, int to);
    ~String();

    String& operator=(const String& other);
    String& operator=(const char* text);

    // Writers: each makes the block its own first, so no copy sees the change.
    void AssignMid(const String& source, int from, int to);  // [max(from,0), min(to,256)) of source
    void AssignTrimmedMid(const String& source, int from, int to);  // AssignMid, then Trim, in one write
    void Keep(int from, int to);                             // the same range, in place
    void Clear();
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void MakeLower();  // ASCII only
    void Trim();       // spaces and tabs at both ends; nothing else counts as blank

    // The zero-terminated text; a constant empty text when there is no block.
    const char* GetBuffer() const;
    // A writable text of kBlockSize bytes, made the String's own first.
    char* GetMutableBuffer();

    char operator[](int index) const { return block ? block->text[index] : 0; }  // index 0..255, unchecked
    int GetLength() const;
    bool IsEmpty() const { return GetLength() == 0; }

    int FindFirstOf(const char* characters) const;  // kNotFoundFirst (256) when none
    int FindLastOf(const char* characters) const;   // kNotFoundLast (-1) when none

    bool operator==(const String& other) const;  // byte for byte
    bool Equals(const char* text, int exact) const;  // exact = 0: ASCII case-insensitive

    bool IsNumber() const;  // a sign or digit first, then digits, blanks and dots
    int ToInt() const;      // leading integer, saturated to int32; 0 when none
    float ToFloat() const;  // leading decimal number in the C locale; 0 when none

private:
    struct SBlock
    {
        char text[kBlockSize];  // zero-terminated, zero-filled after the text
        int32_t refs;           // Strings sharing this block
    };

    SBlock* MakeOwn();
    // The same for a writer that sets the whole text (SetText): a new block
    // is neither zero-filled nor copied from the shared one first.
    SBlock* MakeOwnForOverwrite();
    void Release();
    void SetText(const char* text, int length);

    SBlock* block = nullptr;
};

// What ToFloat and ToInt read from a text of length characters (0..255) that
// need not end in a zero there: the readers that cut lines into ranges use
// these instead of a String per piece.
float ReadLeadingFloat(const char* text, int length);
int ReadLeadingInt(const char* text, int length);
