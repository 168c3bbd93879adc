// The route reader's start, its statement scanner and the dispatch by class.
#include "formats/bve/CBveRouteParser.h"

#include "core/NamedHandler.h"
#include "formats/bve/CBveObjectPrefetch.h"
#include "parser/CFunctionBve2Style.h"
#include "world/RailManager.h"

// Reads a route in one forward pass: Load opens the file, sets up the starting rails and
// repeaters, then cuts the text at commas and hands each piece to ParseStatement. Numbers move the
// current position, With lines set the class that later statements inherit, and the rest go to a
// class handler. Handlers share the position, rails, repeaters and pending lists, so statement
// order matters. Finish turns what was collected into the world after the last statement.
CBveRouteParser::CBveRouteParser() = default;

// The lists of rails hold pointers that RailManager owns, so releasing them here leaves the built
// world standing.
CBveRouteParser::~CBveRouteParser()
{
    placements.Release();
    crossPlacements.Release();
    dopplerSounds.Release();
    for (SSideRail& rail : sideRails)
        rail.segments.Release();
    for (Array<CTrack::STrackEvent>& list : events)
        list.Release();
    stations.Release();
    withClass.Clear();
}

void CBveRouteParser::ResetReading()
{
    CSimpleParser::ResetReading();
    withClass.Clear();
    position = 0;
    maxPosition = 0;
    blockPosition = 0;
    stations.Release();
    for (Array<CTrack::STrackEvent>& list : events)
        list.Release();
    for (int i = 0; i < kRailTypes; ++i)
        runSounds[i] = flangeSounds[i] = 0;
    // Finish takes a null train to mean that no Train.Folder statement came, and stops before
    // building.
    train = nullptr;
    track = nullptr;
    for (SSideRail& rail : sideRails)
        rail = SSideRail();
    for (int i = 0; i < kSideRails; ++i)
        railTypeRepeaters[i] = wallRepeaters[i] = dikeRepeaters[i] = poleRepeaters[i] = SRepeater();
    groundRepeater = SRepeater();
    placements.Release();
    crossPlacements.Release();
    dopplerSounds.Release();
}

bool CBveRouteParser::Load(const String& path)
{
    if (!Open(path.GetBuffer()))
    {
        Error(GetOpenFailure());
        return false;
    }
    // RoutePath and LoadTrainFolder append "\Railway\" and "\Train\" to this directory, so it must
    // be cut before the look ahead or any statement builds a path.
    TruncateDirectoryAt("Railway");
    const CBveObjectPrefetch readAhead;
    if (CBveObjectPrefetch::IsReadingAhead())
        ReadStructuresAhead(path);
    BeginRoute();
    while (!IsEOF())
    {
        String statement = ReadLine(',');
        ParseStatement(statement);
    }
    Close();
    Finish();
    // Must follow Finish, which still looks up Background 0 for the starting sky; after the
    // release every lookup answers -1.
    structures.Release();
    return true;
}

void CBveRouteParser::BeginRoute()
{
    structures.Allocate();
    RailManager& rails = RailManager::Instance();
    mainRail = rails.AddFreeRail("0", hkvMat4());
    groundRail = rails.AddBindRail("-1", mainRail);
    mainRail->AddPoint(0, CRail::Curve, false, 0.0f);
    mainRail->AddPoint(0, CRail::Pitch, false, 0.0f);
    groundRail->AddPoint(0, CRail::OffsetY, false, 0.0f);
    // These two run from position 0 with structure 0 without any statement asking for them; all
    // other repeaters stay inactive until a command starts them.
    for (SRepeater* repeater : {&railTypeRepeaters[0], &groundRepeater})
    {
        repeater->active = true;
        repeater->start = 0;
        repeater->interval = 25;
        repeater->structure = 0;
    }
}

void CBveRouteParser::ParseStatement(String& statement)
{
    statement.Trim();
    if (statement.IsEmpty() || statement[0] == ';' || statement[0] == '$')
        return;
    const int semi = statement.FindFirstOf(";");
    if (statement[0] >= '0' && statement[0] <= '9')
    {
        ParsePosition(statement, semi);
        return;
    }
    const int blank = statement.FindFirstOf(" \t");
    if (String(statement, 0, blank).Equals("With", 0))
    {
        // A bare "With" has no blank before its end, so it clears the inherited class.
        withClass = blank < statement.GetLength() ? String(statement, blank + 1, semi) : String();
        return;
    }

    using Statement = const CFunctionBve2Style&;
    // Every class a statement may name.
    static constexpr SNamedHandler<CBveRouteParser, CFunctionBve2Style> kClasses[] = {
        {"Route", [](CBveRouteParser& r, Statement s) { r.ParseRoute(s); }},
        {"Train", [](CBveRouteParser& r, Statement s) { r.ParseTrain(s); }},
        {"Structure", [](CBveRouteParser& r, Statement s) { r.ParseStructure(s); }},
        {"Texture", [](CBveRouteParser& r, Statement s) { r.ParseTexture(s); }},
        {"Signal",
         [](CBveRouteParser& r, Statement s) {
             // Signals are not built; only the statement's form is checked.
             if (r.HasFunction(s) && !s.GetFunctionName(0).Equals("Load", 0))
                 r.Error("Invalid signal function.");
         }},
        {"Cycle", [](CBveRouteParser& r, Statement s) { r.ParseCycle(s); }},
        {"Track", [](CBveRouteParser& r, Statement s) { r.ParseTrack(s); }},
    };

    CFunctionBve2Style split;
    // A statement starting with a dot takes its class from withClass: after "With Track", ".Stop"
    // is dispatched as Track.
    split.Parse(statement, withClass.GetBuffer(), ';');
    const String name = split.GetPrefix();
    // The handlers' own results are dropped in the table, so this error concerns only the class
    // name.
    if (!RunNamedHandler(kClasses, name, *this, split))
        Error("Invalid class.");
}

bool CBveRouteParser::HasFunction(const CFunctionBve2Style& statement)
{
    if (statement.GetFunctionCount() > 0)
        return true;
    Error("Syntax error.");
    return false;
}

void CBveRouteParser::ParsePosition(const String& statement, int semi)
{
    const String number(statement, 0, semi);
    if (!number.IsNumber())
        return;
    // ToInt saturates, so any huge text lands above the limit rather than wrapping.
    const int value = number.ToInt();
    if (value > kMaxPosition)
    {
        Error("Syntax error.");
        return;
    }
    position = value;
    // Integer division rounds down to the 25 m block: 137 / 25 * 25 gives 125. Positions may run
    // backwards, so maxPosition is kept separately.
    blockPosition = position / 25 * 25;
    if (position > maxPosition)
        maxPosition = position;
}

int32_t CBveRouteParser::SaturateTime(int64_t seconds)
{
    // Far beyond any day, yet room for the timetable sums without overflow.
    constexpr int64_t kLimit = 1 << 29;
    return static_cast<int32_t>(seconds > kLimit ? kLimit : (seconds < -kLimit ? -kLimit : seconds));
}

int CBveRouteParser::ParseTime(const String& text)
{
    if (text.IsEmpty())
        return -1;
    const int dot = text.FindFirstOf(".");
    const int64_t hours = String(text, 0, dot).ToInt();
    const int64_t minutes = String(text, dot + 1, dot + 3).ToInt();
    const int64_t seconds = String(text, dot + 3, dot + 5).ToInt();
    // The sum is made in 64 bits because a saturated hour count times 3600 would overflow 32 bits
    // before the clamp.
    return SaturateTime(hours * 3600 + minutes * 60 + seconds);
}

String CBveRouteParser::RoutePath(const char* folder, const String& file) const
{
    String path;
    path.Format("%s\\Railway\\%s\\%s", GetDirectory(), folder, file.GetBuffer());
    return path;
}
