// One loaded object file: its named engine meshes (with optional key frames)
// and every instance of it placed in the world. The scene manager owns the
// objects it caches; each object owns its mesh records and its instances, but
// never releases the engine meshes and instances they point to: those belong
// to the engine world and go with its de-initialisation.
#pragma once

#include "core/Array.h"
#include "core/String.h"
#include "engine/math/hkvMat4.h"
#include "world/InstanceCuller.h"

class CCamera;
class CObjectInstance;
class VisStaticMesh_cl;

class CObjectMesh
{
public:
    // One animation key: three float triples, of which the game uses only
    // the translation.
    struct SKeyFrame
    {
        hkvVec3 translation;  // m, where the mesh sits at this key
        hkvVec3 rotation;     // kept as read, not used
        hkvVec3 scale;        // kept as read, not used
    };

    CObjectMesh(const String& meshName, VisStaticMesh_cl* engineMesh, const Array<SKeyFrame>* frames);

    VisStaticMesh_cl* GetEngineMesh() const { return mesh; }
    const String& GetName() const { return name; }
    const Array<SKeyFrame>& GetKeyFrames() const { return keyFrames; }

private:
    String name;               // the mesh's name in its file, matched exactly by Animate
    VisStaticMesh_cl* mesh;    // built by the reader, never null; the engine world's
    Array<SKeyFrame> keyFrames; // empty for meshes without animation
};

class CObject
{
public:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    ~CObject();

    // Clears the object, then reads the file with the reader its extension
    // selects (see ObjectReaders.h). Returns the reader's result: false when
    // the file cannot be used (the reader has reported why) or when no reader
    // is installed for that kind of file.
    bool Load(const String& path);
    // Deletes every mesh record and every instance record; the engine meshes
    // and instances are left to the engine world.
    void Clear();

    // Appends a mesh record with a copy of the key frames (none for null).
    // The readers call it with meshes they built.
    CObjectMesh* AddMesh(const String& name, VisStaticMesh_cl* mesh, const Array<CObjectMesh::SKeyFrame>* keyFrames);
    // Mesh record index, null outside the list.
    CObjectMesh* GetMesh(int index) const;
    int GetMeshCount() const { return meshes.GetCount(); }

    // A new instance with one engine instance per mesh at the transform.
    CObjectInstance* AddInstance(const hkvMat4& transform);
    // The same with stretched copies of the meshes: x of the box corners is
    // set from the two widths (m) at its start and its end.
    CObjectInstance* AddDeformedInstance(const hkvMat4& transform, float widthStart, float widthEnd);
    CObjectInstance* GetInstance(int index) const;  // null outside the list
    int GetInstanceCount() const { return instances.GetCount(); }

    // Brings every instance up to date for this frame: moved or animated
    // ones take their transforms, and instances show or hide by their cell
    // against the camera's view window. The result is that of updating every
    // instance in list order; the work done follows the instances that moved
    // and the cells that entered or left the window.
    void UpdateInstances(const CCamera& camera);

private:
    friend class CObjectInstance;

    Array<CObjectMesh*> meshes;        // in the order the reader added them; owned
    Array<CObjectInstance*> instances; // in creation order; owned
    CInstanceCuller culler;            // which instances need work this frame
};
