// Tells a scripted run of the shell each game it played to the end: a game
// is complete when the in-game dialog shows its completion panel. The frame
// loop asks once per frame; a game replayed from that panel and completed
// again counts again. Main thread only.
#pragma once

class CCompletionWatch
{
public:
    // True on the first frame whose open in-game dialog shows the
    // completion panel after a frame that did not; score is then the game's
    // final score. False on every other frame (score untouched).
    bool Check(int& score);

private:
    bool shown = false;  // the panel was up at the last check
};
