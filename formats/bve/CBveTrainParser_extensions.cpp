// "Extensions.cfg" of a BVE train folder: the exterior objects of the cars
// and corrections of a car's length and axles. Car and coupler headers are
// recognised by their first word in any letter case, as whole headers are.
#include "formats/bve/CBveTrainParser.h"

#include "formats/bve/BveTrainWorld.h"

#include "parser/CAssignmentStyle.h"

#include <cmath>

namespace {

constexpr int kCarNumberAt = 4;      // "[Car" then the car number
constexpr int kCouplerNumberAt = 8;  // "[Coupler" then the number of the car in front

// The header's characters 1 up to from read word, ignoring ASCII case.
bool HeaderStartsWith(const String& header, const char* word, int from)
{
    return String(header, 1, from).Equals(word, 0);
}

}  // namespace

bool CBveTrainParser::ParseExtensionsLine(const String& text)
{
    CAssignmentStyle assignment;
    assignment.Parse(text, "=", ',');
    if (assignment.GetName().IsEmpty() || assignment.GetValueCount() == 0)
    {
        Error("Syntax error.");
        return false;
    }

    if (section.Equals("[Exterior]", 0))
    {
        CTrainCar* car = train->GetCar(assignment.GetName().ToInt());
        if (!car)
            Error("Invalid car index.");
        else
            AttachBodies(car, assignment);
    }
    else if (HeaderStartsWith(section, "Car", kCarNumberAt))
        ParseCarLine(assignment);
    else if (HeaderStartsWith(section, "Coupler", kCouplerNumberAt))
        ParseCouplerLine(assignment);
    else
        Error("Invalid class.");
    return true;
}

void CBveTrainParser::AttachBodies(CTrainCar* car, const CAssignmentStyle& assignment) const
{
    for (int i = 0; i < assignment.GetValueCount(); ++i)
        car->AddBody(SceneManager::Instance().LoadObject(FolderPath(assignment.GetValue(i))));
}

void CBveTrainParser::ParseCarLine(const CAssignmentStyle& assignment)
{
    CTrainCar* car = train->GetCar(SectionNumber(kCarNumberAt));
    if (!car)
    {
        Error("Invalid car index.");
        return;
    }
    const String key = assignment.GetName();
    if (key.Equals("Object", 0))
        AttachBodies(car, assignment);
    else if (key.Equals("Length", 0))
        car->SetLength(assignment.GetValue(0).ToFloat());
    else if (key.Equals("Axles", 0))
        // Written rear then front, the rear negative; the car keeps both as distances.
        car->SetAxles(std::fabs(assignment.GetValue(1).ToFloat()), std::fabs(assignment.GetValue(0).ToFloat()));
    else if (!key.Equals("Reversed", 0))
        Error("Invalid function.");
}

void CBveTrainParser::ParseCouplerLine(const CAssignmentStyle& assignment)
{
    if (!train->GetCar(SectionNumber(kCouplerNumberAt)))
        Error("Invalid car index.");
    else if (!assignment.GetName().Equals("Distances", 0))
        Error("Invalid function.");
}
