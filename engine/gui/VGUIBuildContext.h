// What a control reads its element with while a dialog file is built: the
// attribute readers of the format (colours, images, fonts, text and image
// states) and the report of a problem, which names the file. See FORMAT.md
// next to the GUI files for the attributes.
#pragma once

#include "engine/gui/VImageStates.h"
#include "engine/gui/VTextStateSet.h"

#include <string>

namespace pugi
{
class xml_node;
}

class VGUIManager;

class VGUIBuildContext
{
public:
    VGUIBuildContext(VGUIManager& manager, std::string fileName) : manager(manager), fileName(std::move(fileName)) {}

    // The largest magnitude a file's positions, sizes and factors may have:
    // pixels of the authored screen far beyond any screen, yet small enough
    // that the layout's sums and scalings of such numbers stay finite.
    static constexpr double kMaxMagnitude = 100000.0;
    // kMaxMagnitude as a report writes it ("100000").
    static std::string MaxMagnitudeText();

    // Writes "GUI file '<file>': <message>" to standard error and counts it.
    void Report(const std::string& message);
    int GetReportCount() const { return reports; }

    // Reads "x", "y", "width", "height"; false (reported) for a value that is
    // not a number.
    bool ReadRect(const pugi::xml_node& node, hkvVec2& position, hkvVec2& size);
    // The colour of an attribute ("R,G,B" or "R,G,B,A", each 0 to 255); false
    // when the attribute is absent, reported when malformed (color unchanged).
    bool ReadColor(const pugi::xml_node& node, const char* attribute, VColorRef& color);
    // The image of an attribute; false when absent, reported when the image
    // cannot be loaded (texture unchanged).
    bool ReadTexture(const pugi::xml_node& node, const char* attribute, VTextureObject*& texture);
    // Text states: the element's own "text", "font", "fontscale", "textcolor",
    // "textoutline", "wrap", "fit", "align", "valign" give all four states;
    // its children <normal>, <mouseover>, <selected>, <disabled> override
    // one state each.
    void ReadTextStates(const pugi::xml_node& node, VTextStateSet& states);
    // Image states: "image", "color", "texcoord" for all four states, then
    // the same state children.
    void ReadImageStates(const pugi::xml_node& node, VImageStates& states);
    // As ReadImageStates with the attribute names prefixed ("background" ->
    // "backgroundimage", "backgroundcolor").
    void ReadPrefixedImageStates(const pugi::xml_node& node, const char* prefix, VImageStates& states);

    VGUIManager& GetManager() { return manager; }
    const std::string& GetFileName() const { return fileName; }

private:
    VGUIManager& manager;
    std::string fileName;  // for the reports
    int reports = 0;       // problems reported
};
