// Image appearance of a control in its four visual states: a colour that
// tints the image (or fills the rectangle when there is no texture) and a
// texture with its texture coordinates. Textures are not owned: those of GUI
// files are the GUI manager's, any other stays its owner's.
#pragma once

#include "engine/gui/VColorRef.h"
#include "engine/gui/VRectanglef.h"
#include "engine/gui/VTextStateSet.h"

class VTextureObject;
class VGUIDrawList;

struct VImageState
{
    VColorRef color;                     // tint; alpha 0 hides the state
    VTextureObject* texture = nullptr;   // null: a plain rectangle of color
    VRectanglef texCoord{0, 0, 1, 1};    // u left, v top, u right, v bottom
    bool defined = false;                // drawn: the file gave an image or colour, or the game a texture
};

class VImageStates
{
public:
    // Colour of all four states; a state the file left without image and
    // colour stays undrawn.
    void SetColor(VColorRef color);
    // Texture of all four states (null: plain colour); every state is drawn.
    void SetTexture(VTextureObject* texture);

    VImageState& GetState(VWindowState state) { return states[state]; }
    const VImageState& GetState(VWindowState state) const { return states[state]; }

    // Draws the state into rect (absolute px).
    void Paint(VGUIDrawList& list, const VRectanglef& rect, VWindowState state) const;

private:
    VImageState states[VWS_STATE_COUNT];
};
