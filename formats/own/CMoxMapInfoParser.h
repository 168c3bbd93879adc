// The list of what a mounted map package offers: "scenarios.txt" (node
// format: its scenarios and trains, an extra language file and a loading
// image) or, without it, "routes.txt" (one BVE route file per line). The
// menu fills its lists from here and the loading dialog asks which kind of
// list the package has. One process-wide instance lives for the whole run;
// each LoadList replaces its lists.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "parser/CCorvaneDataParser.h"

class CMoxMapInfoParser : public CCorvaneDataParser
{
public:
    struct SScenarioList
    {
        String name;  // shown in the menu; "$" names already looked up
        String file;  // scenario file from the package root, or "railway\route\<line>"
    };

    struct STrainList
    {
        String name;  // shown in the menu
        String file;  // train file from the scenario's folder; empty for a route list
    };

    // Empties both lists, then reads "scenarios.txt", else "routes.txt".
    // False, with both lists empty and both flags false, when neither file
    // can be opened; nothing is reported then.
    bool LoadList();
    bool HasScenarios() const { return hasScenarios; }  // the last LoadList read "scenarios.txt"
    bool HasRoutes() const { return hasRoutes; }        // the last LoadList read "routes.txt"
    int GetScenarioCount() const { return scenarios.GetCount(); }
    // Entry i, unchecked: callers pass indices below the count.
    SScenarioList* GetScenario(int i) { return &scenarios[i]; }
    int GetTrainCount() const { return trains.GetCount(); }
    // Entry i, unchecked: callers pass indices below the count.
    STrainList* GetTrain(int i) { return &trains[i]; }

protected:
    void OnNodeBegin(const String& name, int depth) override;
    void OnNodeEnd(const String&, int) override {}
    void OnStatement(const String& node, int depth, const String& statement) override;

private:
    // Reads the open "routes.txt" to its end, one scenario entry per route line.
    void ReadRoutes();
    void OnSettingsStatement(const String& key, const String& value);

    bool hasScenarios = false;        // the last LoadList read "scenarios.txt"
    bool hasRoutes = false;           // the last LoadList read "routes.txt"
    Array<SScenarioList> scenarios;   // the scenarios, or the routes
    Array<STrainList> trains;         // the trains
};
