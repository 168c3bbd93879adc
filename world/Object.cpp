/*
 * Keeps the meshes of one loaded file and the instances placed from them, and passes the per-frame
 * update to the culler. Meshes have to be added before instances, since an instance sets up its
 * entries from the mesh list as it stands at creation. Instances join the culler during their own
 * creation and hold plain pointers to the mesh records, so Clear drops all of them together.
 */
#include "world/Object.h"

#include "world/ObjectInstance.h"
#include "world/ObjectReaders.h"

CObjectMesh::CObjectMesh(const String& meshName, VisStaticMesh_cl* engineMesh, const Array<SKeyFrame>* frames)
    : name(meshName), mesh(engineMesh)
{
    if (frames)
        keyFrames = *frames;
}

CObject::~CObject()
{
    Clear();
}

// The earlier contents are gone even when the read fails.
bool CObject::Load(const String& path)
{
    Clear();
    return ReadObjectFile(path, *this);
}

void CObject::Clear()
{
    for (CObjectMesh* mesh : meshes)
        delete mesh;
    meshes.Release();
    for (CObjectInstance* instance : instances)
        delete instance;
    instances.Release();
    // The culler holds pointers to the instances just deleted; an update that still found them
    // would use freed memory.
    culler.Clear();
}

CObjectMesh* CObject::AddMesh(const String& name, VisStaticMesh_cl* mesh, const Array<CObjectMesh::SKeyFrame>* keyFrames)
{
    auto* record = new CObjectMesh(name, mesh, keyFrames);
    meshes.PushBack(record);
    return record;
}

CObjectMesh* CObject::GetMesh(int index) const
{
    return index >= 0 && index < meshes.GetCount() ? meshes[index] : nullptr;
}

CObjectInstance* CObject::AddInstance(const hkvMat4& transform)
{
    auto* instance = new CObjectInstance();
    instance->Create(*this, transform);
    instances.PushBack(instance);
    return instance;
}

CObjectInstance* CObject::AddDeformedInstance(const hkvMat4& transform, float widthStart, float widthEnd)
{
    auto* instance = new CObjectInstance();
    instance->CreateDeformed(*this, transform, widthStart, widthEnd);
    instances.PushBack(instance);
    return instance;
}

CObjectInstance* CObject::GetInstance(int index) const
{
    return index >= 0 && index < instances.GetCount() ? instances[index] : nullptr;
}

void CObject::UpdateInstances(const CCamera& camera)
{
    culler.Update(camera);
}
