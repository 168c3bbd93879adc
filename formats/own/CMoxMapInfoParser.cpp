/*
 * LoadList first tries "scenarios.txt", which the inherited Parse walks: a node inside "List"
 * appends an empty entry, and the statements of that node then fill the entry appended last. Only
 * when that file cannot be opened does ReadRoutes take "routes.txt" line by line, without the node
 * callbacks. Settings statements act outside the lists, on the language tables and the loading
 * image, as soon as they are read.
 */
#include "formats/own/CMoxMapInfoParser.h"

#include "formats/own/CMoxLanguageParser.h"
#include "formats/own/LocalizedName.h"
#include "formats/own/OwnReaderWorld.h"
#include "parser/CAssignmentStyle.h"

namespace {

constexpr int kRouteLineSize = 256;  // 255 characters of a "routes.txt" line and the zero

// The key that names the single train of a route list (spelled so).
const char* const kDefaultTrainKey = "START-TRACK_TRAIN_DEFALUT";

}  // namespace

bool CMoxMapInfoParser::LoadList()
{
    hasScenarios = hasRoutes = false;
    scenarios.Release();
    trains.Release();

    if (Open("scenarios.txt"))
    {
        Parse();
        Close();
        hasScenarios = true;
        return true;
    }
    if (!Open("routes.txt"))
        return false;
    ReadRoutes();
    Close();
    hasRoutes = true;

    // The entry is appended even when the key has no text, so a route list has one train, if need
    // be with an empty name.
    STrainList& train = trains.PushBack(STrainList());
    if (const char* text = GUIManager::Instance().GetText(kDefaultTrainKey))
        train.name = text;
    return true;
}

void CMoxMapInfoParser::ReadRoutes()
{
    while (!IsEOF())
    {
        // The line reader's rules: a line feed ends the line, a carriage
        // return ends its text, and only the first 255 characters count.
        char text[kRouteLineSize] = {};
        int i = 0;
        char c = 0;
        while (Read(&c, 1) == 1 && c != '\n')
        {
            // The index counts skipped characters too, so a carriage return leaves a zero in its
            // place: "a.csv\r" keeps text[5] zero and the string ends there. Characters past the
            // limit are read but dropped, which keeps the next line in step.
            if (i < kRouteLineSize - 1 && c != '\r')
                text[i] = c;
            ++i;
        }
        String line(text);
        const int comment = line.FindFirstOf("@");
        line.Keep(0, comment);
        line.Trim();
        if (line.IsEmpty())
            continue;
        SScenarioList& route = scenarios.PushBack(SScenarioList());
        const int dot = line.FindLastOf(".");
        // The name stops before the last dot: "a.v2.csv" is shown as "a.v2", while the file keeps
        // the whole line.
        route.name.AssignMid(line, 0, dot);
        route.file.Format("railway\\route\\%s", line.GetBuffer());
    }
}

void CMoxMapInfoParser::OnNodeBegin(const String& name, int depth)
{
    if (depth != 1 || !GetNodeName(0).Equals("List", 0))
        return;
    if (name.Equals("Scenario", 0))
        scenarios.PushBack(SScenarioList());
    else if (name.Equals("Train", 0))
        trains.PushBack(STrainList());
}

void CMoxMapInfoParser::OnStatement(const String& node, int depth, const String& statement)
{
    CAssignmentStyle split;
    split.Parse(statement, "=", ',');
    if (split.GetValueCount() == 0)
        return;
    const String key = split.GetName();
    const String value = split.GetValue(0);

    if (depth == 0 && node.Equals("Settings", 0))
    {
        OnSettingsStatement(key, value);
        return;
    }
    if (depth != 1 || !GetNodeName(0).Equals("List", 0))
        return;
    // Opening the node appended the entry the statement goes to.
    String* name = nullptr;
    String* file = nullptr;
    if (node.Equals("Scenario", 0) && !scenarios.IsEmpty())
    {
        name = &scenarios.Last().name;
        file = &scenarios.Last().file;
    }
    else if (node.Equals("Train", 0) && !trains.IsEmpty())
    {
        name = &trains.Last().name;
        file = &trains.Last().file;
    }
    if (name == nullptr)
        return;
    // The name is looked up now, so a "LocalizeFile" that supplies its text has to stand earlier
    // in the file.
    if (key.Equals("Name", 0))
        *name = LocalizedName(value);
    else if (key.Equals("File", 0))
        *file = value;
}

void CMoxMapInfoParser::OnSettingsStatement(const String& key, const String& value)
{
    if (key.Equals("LocalizeFile", 0))
    {
        CMoxLanguageParser language;
        language.Load(value.GetBuffer());
    }
    else if (key.Equals("LoadingImage", 0))
    {
        // An image that fails to load leaves the current loading image in place.
        if (VTextureObject* texture = SceneManager::Instance().LoadTexture(value, 1))
            GUIManager::Instance().SetLoadingImage(texture);
    }
}
