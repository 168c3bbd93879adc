// Everything the game uses of the engine's scene layer, in one include.
#pragma once

#include "engine/math/hkvAlignedBBox.h"
#include "engine/scene/VSceneLoader.h"
#include "engine/scene/VisCamera.h"
#include "engine/scene/VisFileReader.h"
#include "engine/scene/VisShaderFXLibManager_cl.h"
#include "engine/scene/VisStaticMeshInstance_cl.h"
#include "engine/scene/VisWorld.h"
#include "engine/scene/VisionTextureManager.h"
