/*
 * Keeps the rails in two owning lists, one per kind, and runs creation, lookup, building and
 * deletion over them. A rail is added empty of built points, and BuildAll then fills free rails
 * before bound ones. SignedDistance reads points back from the rails it is given.
 */
#include "world/RailManager.h"

RailManager& RailManager::Instance()
{
    static RailManager manager;
    return manager;
}

void RailManager::Clear()
{
    for (CFreeRail* rail : freeRails)
        delete rail;
    for (CBindRail* rail : bindRails)
        delete rail;
    // The destructor calls Clear again, so pointers left in the lists would be deleted twice.
    freeRails.Release();
    bindRails.Release();
}

CFreeRail* RailManager::AddFreeRail(const String& name, const hkvMat4& origin)
{
    CFreeRail* rail = new CFreeRail(origin);
    rail->SetName(name);
    freeRails.PushBack(rail);
    return rail;
}

CBindRail* RailManager::AddBindRail(const String& name, CRail* base)
{
    CBindRail* rail = new CBindRail(base);
    rail->SetName(name);
    bindRails.PushBack(rail);
    return rail;
}

// Names are not checked for duplicates on adding, so a later rail of the same kind and name is
// unreachable here.
CRail* RailManager::Find(const String& name) const
{
    for (CFreeRail* rail : freeRails)
        if (rail->GetName() == name)
            return rail;
    for (CBindRail* rail : bindRails)
        if (rail->GetName() == name)
            return rail;
    return nullptr;
}

void RailManager::BuildAll(int32_t from, int32_t to)
{
    for (CFreeRail* rail : freeRails)
        rail->Build(from, to);
    for (CBindRail* rail : bindRails)
        rail->Build(from, to);
}

bool RailManager::SignedDistance(const CRail* railA, int32_t positionA, const CRail* railB, int32_t positionB,
                                 float& out) const
{
    // INT32_MAX is refused because positionA + 1 would overflow.
    if (railA == railB || railA == nullptr || railB == nullptr || positionA == INT32_MAX)
        return false;
    hkvVec3 a, aNext, b;
    if (!railA->GetPoint(positionA, a) || !railA->GetPoint(positionA + 1, aNext) || !railB->GetPoint(positionB, b))
        return false;
    const hkvVec3 toB = b - a;
    const hkvVec3 along = (aNext - a).getNormalized();
    const hkvVec3 right = hkvVec3(along.y, -along.x, 0.0f).getNormalized();
    // The sign of (B - A) . S is that of the unit offset's, and stays defined when B lies on A.
    const float distance = toB.getLength();
    // The length is the full 3D distance, and only the sign comes from the side. With A at the
    // origin heading +Y and B at (-3, 4, 0), the dot product is -3 and the result -5.
    out = toB.dot(right) < 0.0f ? -distance : distance;
    return true;
}
