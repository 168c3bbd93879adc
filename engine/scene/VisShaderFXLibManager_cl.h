// Shader libraries and the techniques compiled from them. A library file
// ("<name>.shaderlib", read through VisFileReader) names its GLSL ES sources
// and lists effects with their techniques, each technique carrying a set of
// tags. A material asks for a technique by the tags it requires; the GLSL is
// compiled by the renderer with one "#define <tag>" per tag. Libraries and
// techniques are engine-owned and outlive world resets.
#pragma once

#include "engine/scene/VRefCounter.h"

#include <memory>
#include <string>
#include <vector>

class VCompiledEffect;
class VShaderEffectLib;

// Which tags a technique must carry and which it must not. Tags are written
// as one text, each tag ended by ';' ("ZMATERIAL_TEXTURE;ZMATERIAL_ALPHATEST;").
class VTechniqueConfig
{
public:
    // Null or "" means none.
    void SetRequiredTags(const char* tags);
    void SetExcludedTags(const char* tags);
    const std::vector<std::string>& GetRequiredTags() const { return required; }
    const std::vector<std::string>& GetExcludedTags() const { return excluded; }

    // Splits a tag text at ';', dropping empty parts.
    static std::vector<std::string> SplitTags(const char* tags);

private:
    std::vector<std::string> required;  // every one must be carried
    std::vector<std::string> excluded;  // none may be carried
};

class VCompiledTechnique : public VRefCounter
{
public:
    const std::string& GetName() const { return name; }
    const std::vector<std::string>& GetTags() const { return tags; }
    bool HasTag(const std::string& tag) const;
    VCompiledEffect* GetEffect() const { return effect; }
    // A number unique among all techniques, for the renderer's tables.
    int GetId() const { return id; }
    // The GLSL sources of its library.
    const std::string& GetVertexSource() const;
    const std::string& GetFragmentSource() const;

private:
    friend class VShaderEffectLib;
    VCompiledTechnique() : VRefCounter(VWT_COUNT) {}

    std::string name;                    // as in the library file
    std::vector<std::string> tags;       // tags it carries
    VCompiledEffect* effect = nullptr;   // the effect it belongs to
    int id = 0;                          // see GetId
};

class VCompiledEffect
{
public:
    const std::string& GetName() const { return name; }
    int GetTechniqueCount() const { return static_cast<int>(techniques.size()); }
    // The technique carrying every required tag and no excluded one; among
    // several, the one with the fewest tags (the first of those in file
    // order). Null when none qualifies.
    VCompiledTechnique* FindTechnique(const VTechniqueConfig& config) const;
    VShaderEffectLib* GetLibrary() const { return library; }

private:
    friend class VShaderEffectLib;
    std::string name;                                             // "Shader"
    std::vector<std::unique_ptr<VCompiledTechnique>> techniques;  // in file order
    VShaderEffectLib* library = nullptr;                          // owner
};

class VShaderEffectLib
{
public:
    const std::string& GetName() const { return name; }
    // The effect of that name (compared ignoring ASCII case), null if absent.
    VCompiledEffect* FindEffect(const char* effectName) const;
    const std::string& GetVertexSource() const { return vertexSource; }
    const std::string& GetFragmentSource() const { return fragmentSource; }

    // Parses a library file. Lines: "vertex <file>", "fragment <file>",
    // "effect <name>", "technique <name> [tags]", '#' starts a comment.
    // Source files are read relative to the library's folder. Null (with a
    // message in the engine log) when the file has no effect, a source is
    // missing or a line is malformed.
    static std::unique_ptr<VShaderEffectLib> Parse(const std::string& libraryName, const std::string& text);

private:
    // One line of the library file: null when it is fine (or empty), else
    // why it is malformed. The source files' names go to vertexFile and
    // fragmentFile.
    const char* ParseLine(const std::string& text, std::string& vertexFile, std::string& fragmentFile);
    void AddEffect(const std::string& effectName);
    // A technique of the last effect; null, or why it cannot be added.
    const char* AddTechnique(const std::string& techniqueName, const std::string& tags);

    std::string name;                                       // as loaded
    std::string vertexSource;                               // GLSL ES 1.00
    std::string fragmentSource;                             // GLSL ES 1.00
    std::vector<std::unique_ptr<VCompiledEffect>> effects;  // in file order
};

class VisShaderFXLibManager_cl
{
public:
    // Loads "<name>.shaderlib" once; later calls with the same name (ignoring
    // ASCII case and '\' against '/') return the same library. Null when it
    // cannot be read or parsed (and nothing is kept, so a later call tries
    // again). flags are accepted and unused.
    static VShaderEffectLib* LoadShaderLibrary(const char* name, int flags);
    // The technique of the named effect of library that config selects (see
    // VCompiledEffect::FindTechnique); parameters and flags are unused. Null
    // for a null library, an unknown effect, or no qualifying technique.
    static VCompiledTechnique* CreateTechnique(const char* effectName, const char* parameters,
                                               const VTechniqueConfig* config, int flags, VShaderEffectLib* library);
    // Every library loaded, for the renderer.
    static const std::vector<std::unique_ptr<VShaderEffectLib>>& GetLibraries();
};
