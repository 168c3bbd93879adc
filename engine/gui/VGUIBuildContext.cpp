/*
 * Turns the attributes of GUI XML elements into rectangles, colours, textures and the per-state
 * looks of text and images. The public readers share small parsers, and a value these refuse goes
 * through Report, which prints it with the file's name and adds to a running count. Control states
 * are filled in layers: the element's own attributes set the normal state, that is copied to the
 * other states, and the state children then override single attributes. The layering works because
 * an absent attribute leaves its target alone.
 */
#include "engine/gui/VGUIBuildContext.h"

#include "engine/gui/VGUIManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The state children of a control element, by state.
const char* const kStateElements[VWS_STATE_COUNT] = {"normal", "mouseover", "selected", "disabled"};
static_assert(sizeof(kStateElements) / sizeof(kStateElements[0]) == VWS_STATE_COUNT);

// A value of an attribute that takes one of a few names.
template <typename T>
struct SNamed
{
    const char* name;
    T value;
};
// One table serves both align and valign, so "top" equals "left" and "bottom" equals "right" on
// either axis.
const SNamed<VTextAlign> kAlignNames[] = {
    {"left", VTA_LEFT}, {"top", VTA_LEFT}, {"center", VTA_CENTER}, {"right", VTA_RIGHT}, {"bottom", VTA_RIGHT},
};
const SNamed<VTextFit> kFitNames[] = {{"none", VTF_NONE}, {"shrink", VTF_SHRINK}};

constexpr double kMaxMagnitude = VGUIBuildContext::kMaxMagnitude;

// Reports a value of node's attribute that cannot be used:
// "'<ID>': <attribute> = '<value>' <problem>".
void ReportValue(VGUIBuildContext& build, const pugi::xml_node& node, const std::string& attribute, const char* value,
                 const std::string& problem)
{
    build.Report(std::string("'") + node.attribute("ID").as_string() + "': " + attribute + " = '" + value + "' " +
                 problem);
}

// A number from text (C locale, as pugixml reads) of at most kMaxMagnitude
// either way; false for anything else.
bool ParseFloat(const char* text, float& value)
{
    char* end = nullptr;
    const double parsed = std::strtod(text, &end);
    // Refuses text without a number, trailing characters as in "12px", and numbers out of range.
    // The comparison is negated so that NaN, which strtod accepts and which fails every
    // comparison, is refused too.
    if (end == text || *end != '\0' || !(std::fabs(parsed) <= kMaxMagnitude))
        return false;
    value = static_cast<float>(parsed);
    return true;
}

}  // namespace

std::string VGUIBuildContext::MaxMagnitudeText() { return std::to_string(static_cast<long>(kMaxMagnitude)); }

void VGUIBuildContext::Report(const std::string& message)
{
    std::fprintf(stderr, "GUI file '%s': %s\n", fileName.c_str(), message.c_str());
    ++reports;
}

// A missing attribute keeps what the caller put in position or size, so defaults must be set
// before the call. Reading stops at the first unusable value; those before it are already stored.
bool VGUIBuildContext::ReadRect(const pugi::xml_node& node, hkvVec2& position, hkvVec2& size)
{
    const char* names[4] = {"x", "y", "width", "height"};
    float* values[4] = {&position.x, &position.y, &size.x, &size.y};
    for (int i = 0; i < 4; ++i)
    {
        const pugi::xml_attribute attribute = node.attribute(names[i]);
        if (!attribute)
            continue;
        // Indexes 2 and 3 are width and height, which may not be negative: x = "-20" is accepted,
        // width = "-20" is reported.
        if (!ParseFloat(attribute.value(), *values[i]) || (i >= 2 && *values[i] < 0.0f))
        {
            ReportValue(*this, node, names[i], attribute.value(),
                        "is no number from " + (i >= 2 ? "0" : "-" + MaxMagnitudeText()) + " to " + MaxMagnitudeText());
            return false;
        }
    }
    return true;
}

// False both for an absent attribute and for an unusable one, and color is unchanged in either
// case; only the unusable one is reported.
bool VGUIBuildContext::ReadColor(const pugi::xml_node& node, const char* attribute, VColorRef& color)
{
    const pugi::xml_attribute found = node.attribute(attribute);
    if (!found)
        return false;
    // Alpha starts at 255, so a colour of three numbers is opaque.
    int channels[4] = {0, 0, 0, 255};
    int count = 0;
    const char* at = found.value();
    // Each turn takes one number and the comma after it. Blanks are allowed around numbers: strtol
    // skips those in front, the inner loop those behind.
    while (count < 4)
    {
        char* end = nullptr;
        const long value = std::strtol(at, &end, 10);
        if (end == at || value < 0 || value > 255)
            break;
        channels[count++] = static_cast<int>(value);
        while (*end == ' ')
            ++end;
        if (*end != ',')
        {
            at = end;
            break;
        }
        at = end + 1;
    }
    // Both halves are needed: "10,20" is read to its end but gives count 2, while "10,20,30,300"
    // stops with count 3 and at still on the 300.
    if ((count != 3 && count != 4) || *at != '\0')
    {
        ReportValue(*this, node, attribute, found.value(), "is no colour (R,G,B or R,G,B,A, each 0 to 255)");
        return false;
    }
    color = VColorRef(static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                      static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[3]));
    return true;
}

// True only when a new texture was stored; otherwise texture keeps its earlier value, which for a
// state child is the one copied from the normal state.
bool VGUIBuildContext::ReadTexture(const pugi::xml_node& node, const char* attribute, VTextureObject*& texture)
{
    const pugi::xml_attribute found = node.attribute(attribute);
    if (!found)
        return false;
    VTextureObject* loaded = manager.LoadTexture(found.value());
    if (!loaded)
    {
        Report(std::string("'") + node.attribute("ID").as_string() + "': the image '" + found.value() +
               "' cannot be loaded");
        return false;
    }
    texture = loaded;
    return true;
}

namespace {

// Sets value from the attribute when it names one of names; reports any
// other name (listing the names, value unchanged). Nothing for an absent one.
template <typename T, std::size_t N>
void ReadNamed(VGUIBuildContext& build, const pugi::xml_node& node, const char* attribute, const SNamed<T> (&names)[N],
               T& value)
{
    const pugi::xml_attribute found = node.attribute(attribute);
    if (!found)
        return;
    // The match is exact and case-sensitive, so "Left" is reported, not taken as "left".
    for (const SNamed<T>& entry : names)
        if (std::strcmp(entry.name, found.value()) == 0)
        {
            value = entry.value;
            return;
        }
    std::string known;
    for (const SNamed<T>& entry : names)
        known += (known.empty() ? "" : ", ") + std::string(entry.name);
    ReportValue(build, node, attribute, found.value(), "is none of " + known);
}

// Changes only what node names, so it serves both for the element itself and for a state child
// laid over a copied state.
void ReadTextState(VGUIBuildContext& build, const pugi::xml_node& node, VTextState& state)
{
    if (const pugi::xml_attribute text = node.attribute("text"))
        state.text = text.value();
    if (const pugi::xml_attribute font = node.attribute("font"))
        state.font = build.GetManager().GetFont(font.value());
    if (const pugi::xml_attribute scale = node.attribute("fontscale"))
    {
        // Parsed into a local because ParseFloat also succeeds for 0 and negative numbers, which
        // must not reach the state.
        float value = 1.0f;
        if (ParseFloat(scale.value(), value) && value > 0.0f)
            state.fontScaling = value;
        else
            ReportValue(build, node, "fontscale", scale.value(),
                        "is no number above 0 and up to " + VGUIBuildContext::MaxMagnitudeText());
    }
    build.ReadColor(node, "textcolor", state.color);
    build.ReadColor(node, "textoutline", state.outline);
    // pugixml goes by the first character: 1, t, T, y or Y gives true, anything else false, with
    // no report.
    if (const pugi::xml_attribute wrap = node.attribute("wrap"))
        state.textWrap = wrap.as_bool();
    ReadNamed(build, node, "fit", kFitNames, state.fit);
    ReadNamed(build, node, "align", kAlignNames, state.alignX);
    ReadNamed(build, node, "valign", kAlignNames, state.alignY);
    // The attributes above may have changed the text, font or scale, so a layout made earlier no
    // longer counts.
    state.layoutValid = false;
}

// The prefix goes before each attribute name: with "bar" the state is read from barimage, barcolor
// and bartexcoord.
void ReadImageState(VGUIBuildContext& build, const pugi::xml_node& node, const std::string& prefix, VImageState& state)
{
    const bool hasImage = build.ReadTexture(node, (prefix + "image").c_str(), state.texture);
    const bool hasColor = build.ReadColor(node, (prefix + "color").c_str(), state.color);
    if (const pugi::xml_attribute coords = node.attribute((prefix + "texcoord").c_str()))
    {
        float v[4] = {};
        // The magnitude test also refuses NaN, which %f can read.
        if (std::sscanf(coords.value(), "%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3]) == 4 &&
            std::all_of(v, v + 4, [](float c) { return std::fabs(c) <= kMaxMagnitude; }))
            state.texCoord = VRectanglef(v[0], v[1], v[2], v[3]);
        else
            ReportValue(build, node, "texcoord", coords.value(), "is not four numbers u0,v0,u1,v1");
    }
    // An image or a colour defines a state; texture coordinates alone do not. The old value is
    // kept so that a child giving only coordinates stays defined through the copied normal state.
    state.defined = state.defined || hasImage || hasColor;
}

}  // namespace

void VGUIBuildContext::ReadTextStates(const pugi::xml_node& node, VTextStateSet& states)
{
    // The element's own attributes give every state; read once, copied.
    ReadTextState(*this, node, states.GetState(VWS_NORMAL));
    // Copying must come before the children are read, or it would overwrite them. Reading the
    // element once also means that a bad attribute is reported once, not once per state.
    for (int s = 1; s < VWS_STATE_COUNT; ++s)
        states.GetState(static_cast<VWindowState>(s)) = states.GetState(VWS_NORMAL);
    // Starts at 0, so a "normal" child counts too, but as the copies are already made it changes
    // the normal state alone. With text = "Play" on the element and only a textcolor on
    // "mouseover", that state shows "Play" in its own colour.
    for (int s = 0; s < VWS_STATE_COUNT; ++s)
        if (const pugi::xml_node child = node.child(kStateElements[s]))
            ReadTextState(*this, child, states.GetState(static_cast<VWindowState>(s)));
}

void VGUIBuildContext::ReadImageStates(const pugi::xml_node& node, VImageStates& states)
{
    ReadPrefixedImageStates(node, "", states);
}

// Only attributes carry the prefix, not the state children, so one "disabled" child can hold
// values for several image sets of the same control.
void VGUIBuildContext::ReadPrefixedImageStates(const pugi::xml_node& node, const char* prefix, VImageStates& states)
{
    ReadImageState(*this, node, prefix, states.GetState(VWS_NORMAL));
    for (int s = 1; s < VWS_STATE_COUNT; ++s)
        states.GetState(static_cast<VWindowState>(s)) = states.GetState(VWS_NORMAL);
    for (int s = 0; s < VWS_STATE_COUNT; ++s)
        if (const pugi::xml_node child = node.child(kStateElements[s]))
            ReadImageState(*this, child, prefix, states.GetState(static_cast<VWindowState>(s)));
}
