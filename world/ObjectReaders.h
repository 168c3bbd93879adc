// The object file readers, chosen by a path's extension: the game's own mesh
// reader for "moxo" (any letter case) and the BVE object reader for every
// other path, including one without an extension (that reader itself accepts
// and skips "x" files). The readers live above the scene: the game's start-up
// installs them (RestoreGameObjectReaders in app/GameSeams.h); tests may put
// others in their place. A kind without a reader loads nothing.
#pragma once

class CObject;
class String;

enum EObjectReader
{
    ObjectReaderOwnMesh = 0,  // the game's binary mesh files, extension "moxo"
    ObjectReaderBve = 1,      // BVE objects: "csv", "b3d", "animated", and the rest
    ObjectReaderCount
};

// Reads the file at path into the object: true when it loaded, false when
// the file cannot be used (the reader has reported why in the load-message
// log). The reader keeps nothing of the file once it returns.
using ObjectReaderFunction = bool (*)(const String& path, CObject& object);

// Installs the reader of a kind (null removes it).
void SetObjectReader(EObjectReader kind, ObjectReaderFunction reader);
// The kind of reader a path's extension selects: the text after its last
// "." (the whole path when it has none) compared with "moxo".
EObjectReader SelectObjectReader(const String& path);
// Runs the reader of the path's kind; false when none is installed.
bool ReadObjectFile(const String& path, CObject& object);
