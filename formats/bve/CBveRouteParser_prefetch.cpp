// The route reader's look ahead: one quick pass over the statements for the
// object, texture and sound files they load, so that the worker pool reads and
// decodes them while the statements are read in order. The pass only
// guesses: whatever it misses is read when asked for, and whatever it names
// in vain is dropped, so the load's results do not depend on it.
#include "formats/bve/CBveRouteParser.h"

#include "engine/scene/VTexturePrefetch.h"
#include "engine/sound/VSoundPrefetch.h"
#include "formats/bve/CBveObjectPrefetch.h"
#include "parser/CFunctionBve2Style.h"

#include <cstring>
#include <string>

namespace {

// A statement that may belong to the class: it names the class, or it
// continues a With of it.
bool MayBeOfClass(const String& statement, const String& withClass, const char* name)
{
    if (statement[0] == '.')
    {
        String trimmed = withClass;
        trimmed.Trim();
        return trimmed.Equals(name, 0);
    }
    const int length = static_cast<int>(std::char_traits<char>::length(name));
    return String(statement, 0, length).Equals(name, 0);
}

}  // namespace

void CBveRouteParser::ReadSoundAhead(const String& statement, const String& withClass) const
{
    // Most Track statements are something else: only these two are split.
    String lower = statement;
    lower.MakeLower();
    if (!std::strstr(lower.GetBuffer(), "announce") && !std::strstr(lower.GetBuffer(), "doppler"))
        return;
    String text = statement;
    CFunctionBve2Style split;
    split.Parse(text, withClass.GetBuffer(), ';');
    const String name = split.GetFunctionName(0);
    if (!split.GetPrefix().Equals("Track", 0) || (!name.Equals("Announce", 0) && !name.Equals("Doppler", 0)))
        return;
    const String file = split.GetArg(0, 0);
    if (file.IsEmpty())
        return;
    String target = RoutePath("Sound", file);
    target.MakeLower();
    VSoundPrefetch::Request(target.GetBuffer());
}

void CBveRouteParser::ReadStructuresAhead(const String& path) const
{
    CSimpleParser scan;
    if (!scan.Open(path.GetBuffer()))
        return;
    String with;
    while (!scan.IsEOF())
    {
        String statement(scan.ReadLine(','));
        statement.Trim();
        if (statement.IsEmpty() || statement[0] == ';' || statement[0] == '$' ||
            (statement[0] >= '0' && statement[0] <= '9'))
            continue;
        const int blank = statement.FindFirstOf(" \t");
        if (String(statement, 0, blank).Equals("With", 0))
        {
            // Kept as the reader keeps it, for the same split.
            with = blank < statement.GetLength() ? String(statement, blank + 1, statement.FindFirstOf(";")) : String();
            continue;
        }
        if (MayBeOfClass(statement, with, "Track"))
        {
            ReadSoundAhead(statement, with);
            continue;
        }
        const bool structure = MayBeOfClass(statement, with, "Structure");
        if (!structure && !MayBeOfClass(statement, with, "Texture"))
            continue;
        CFunctionBve2Style split;
        split.Parse(statement, with.GetBuffer(), ';');
        if (split.GetFunctionCount() < 2)
            continue;
        const String file = split.GetArg(1, 0);
        if (file.IsEmpty())
            continue;
        String target = RoutePath("Object", file);
        target.MakeLower();
        if (structure && split.GetPrefix().Equals("Structure", 0))
            CBveObjectPrefetch::Request(target);
        else if (split.GetPrefix().Equals("Texture", 0))
            VTexturePrefetch::Request(target.GetBuffer(), 1);
    }
}
