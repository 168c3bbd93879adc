// Timed touches for scripted runs of the shell (a test tool, not a game
// feature). One event per line; '#' starts a comment; blank lines are skipped:
//   <time> press <slot> <x> <y>
//   <time> move <slot> <x> <y>
//   <time> release <slot>
// time is engine time in seconds (non-decreasing down the file); x and y
// are in 1920 x 1080 coordinates and are scaled to the window; slot 0 is the
// mouse's, further slots are fingers (0..9).
#pragma once

#include <string>
#include <vector>

struct STouchEvent
{
    enum EKind
    {
        Press,
        Move,
        Release
    };
    float time;  // s of engine time
    EKind kind;
    int slot;    // 0..kMaxSlot
    float x;     // 0..1920 (Press, Move)
    float y;     // 0..1080 (Press, Move)
};

class CTouchScript
{
public:
    static constexpr int kMaxSlot = 9;

    // Parses the script; false with "line N: reason" for the first bad line
    // (nothing is kept then).
    bool Parse(const std::string& text, std::string& error);
    // Reads and parses a file; false with the reason.
    bool Load(const char* path, std::string& error);

    // Hands every event whose time has come (time <= now) to the engine's
    // multi-touch device, with that time, scaled to a window of width x
    // height.
    void ApplyDue(float now, int width, int height);

    const std::vector<STouchEvent>& GetEvents() const { return events; }
    bool IsFinished() const { return next >= events.size(); }

private:
    std::vector<STouchEvent> events;  // in file order
    std::size_t next = 0;             // first event not yet applied
};
