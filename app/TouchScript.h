// Timed touches for scripted runs of the shell (a test tool, not a game
// feature). One event per line; '#' starts a comment; blank lines are skipped:
//   <time> press <slot> <x> <y>
//   <time> move <slot> <x> <y>
//   <time> release <slot>
// time is engine time in seconds (non-decreasing down the file); slot 0 is
// the mouse's, further slots are fingers (0..9). x and y are pixels of the
// 1920 x 1080 screen the dialogs are authored for, and land where the
// dialogs put that place on the window: scaled by the window's height, kept
// to the left or right edge within 345.6 px (18 %) of it, else centred. A tap
// on a control's centre therefore hits that control on any window, since a
// control keeps to the band of its centre.
#pragma once

#include <cstddef>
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
    // The longest script taken: hours of scripted play fit in a fraction of it.
    static constexpr std::size_t kMaxBytes = 4u << 20;  // bytes (4 MiB)

    // Parses a script held in memory (any bytes); false with "line N: reason"
    // for the first bad line, or the reason for a text over kMaxBytes
    // (nothing is kept then).
    bool Parse(const std::string& text, std::string& error);
    // Reads and parses a regular file of at most kMaxBytes; false with the
    // reason (also for a folder, a device or a pipe).
    bool Load(const char* path, std::string& error);

    // Hands every event whose time has come (time <= now) to the engine's
    // multi-touch device, with that time, placed on a window of width x
    // height px as the dialogs are.
    void ApplyDue(float now, int width, int height);

    const std::vector<STouchEvent>& GetEvents() const { return events; }
    bool IsFinished() const { return next >= events.size(); }

private:
    std::vector<STouchEvent> events;  // in file order
    std::size_t next = 0;             // first event not yet applied
};
