/*
 * Turns shader library text into a library, its effects and their techniques, and picks a
 * technique by tags. Loading normalises the name, looks it up among the libraries already held,
 * and otherwise reads and parses the file line by line; the GLSL sources are read once the lines
 * have been accepted. Ownership runs downwards through unique_ptr, while techniques and effects
 * keep raw pointers back up, so these objects must stay at their heap addresses. Selecting a
 * technique needs a loaded library and walks effect, then technique. The library list and the
 * technique id counter are shared by the whole process.
 */
#include "engine/scene/VisShaderFXLibManager_cl.h"

#include "engine/scene/VisFileReader.h"
#include "engine/text/VAsciiCase.h"

#include <SDL.h>

#include <algorithm>
#include <sstream>

namespace {

// Only counts up, so ids are not reused; a library rejected after some techniques were added
// leaves a gap.
int g_nextTechniqueId = 0;  // ids of VCompiledTechnique::GetId

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    // The size test must come first: std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// Names become "#define" lines, so they must be GLSL identifiers.
bool IsIdentifier(const std::string& s)
{
    return !s.empty() && !(s[0] >= '0' && s[0] <= '9') && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The folder part of a library name, with its separator ("" when none).
std::string FolderOf(const std::string& name)
{
    const std::size_t slash = name.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// On failure text keeps its old content, since it is assigned only after a successful read.
bool ReadText(const std::string& path, std::string& text)
{
    std::vector<unsigned char> bytes;
    if (!VisFileReader::ReadFile(path.c_str(), bytes))
        return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

std::vector<std::unique_ptr<VShaderEffectLib>>& Libraries()
{
    // Holding pointers keeps each library at its address when the vector grows, so results handed
    // out earlier stay valid.
    static std::vector<std::unique_ptr<VShaderEffectLib>> libraries;
    return libraries;
}

}  // namespace

std::vector<std::string> VTechniqueConfig::SplitTags(const char* tags)
{
    std::vector<std::string> out;
    std::string part;
    // The terminating zero is treated as a separator before the loop ends, so a last tag without
    // ';' is kept: "A; B;;C" gives A, B, C. Blanks are dropped even inside a tag, so "A B" becomes
    // "AB".
    for (const char* p = tags ? tags : ""; ; ++p)
    {
        if (*p == ';' || *p == '\0')
        {
            if (!part.empty())
                out.push_back(part);
            part.clear();
            if (*p == '\0')
                break;
        }
        else if (*p != ' ' && *p != '\t')
            part += *p;
    }
    return out;
}

void VTechniqueConfig::SetRequiredTags(const char* tags) { required = SplitTags(tags); }
void VTechniqueConfig::SetExcludedTags(const char* tags) { excluded = SplitTags(tags); }

bool VCompiledTechnique::HasTag(const std::string& tag) const
{
    return std::any_of(tags.begin(), tags.end(), [&](const std::string& t) { return EqualsNoCase(t, tag); });
}

const std::string& VCompiledTechnique::GetVertexSource() const { return effect->GetLibrary()->GetVertexSource(); }
const std::string& VCompiledTechnique::GetFragmentSource() const { return effect->GetLibrary()->GetFragmentSource(); }

VCompiledTechnique* VCompiledEffect::FindTechnique(const VTechniqueConfig& config) const
{
    VCompiledTechnique* best = nullptr;
    for (const auto& technique : techniques)
    {
        const auto carries = [&](const std::string& tag) { return technique->HasTag(tag); };
        // With no required tags all_of is true, and with no excluded tags any_of is false, so an
        // empty config accepts every technique.
        if (!std::all_of(config.GetRequiredTags().begin(), config.GetRequiredTags().end(), carries) ||
            std::any_of(config.GetExcludedTags().begin(), config.GetExcludedTags().end(), carries))
            continue;
        // The strict comparison keeps the earlier technique on a tie. Requiring A among {A,B,C},
        // {A,B} and {A,D} selects {A,B}.
        if (!best || technique->GetTags().size() < best->GetTags().size())
            best = technique.get();
    }
    return best;
}

VCompiledEffect* VShaderEffectLib::FindEffect(const char* effectName) const
{
    const std::string wanted = effectName ? effectName : "";
    for (const auto& effect : effects)
        if (EqualsNoCase(effect->GetName(), wanted))
            return effect.get();
    return nullptr;
}

std::unique_ptr<VShaderEffectLib> VShaderEffectLib::Parse(const std::string& libraryName, const std::string& text)
{
    auto library = std::make_unique<VShaderEffectLib>();
    library->name = libraryName;
    std::string vertexFile, fragmentFile;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        if (const char* failure = library->ParseLine(line, vertexFile, fragmentFile))
        {
            SDL_Log("Shader library '%s', line %d: %s", libraryName.c_str(), lineNumber, failure);
            return nullptr;
        }
    }
    if (library->effects.empty())
    {
        SDL_Log("Shader library '%s' has no effect.", libraryName.c_str());
        return nullptr;
    }
    const std::string folder = FolderOf(libraryName);
    // File names are only collected while parsing, so "vertex" and "fragment" lines may stand
    // anywhere, and a repeated one replaces the earlier. The empty tests keep the bare folder from
    // being read as a file.
    if (vertexFile.empty() || fragmentFile.empty() || !ReadText(folder + vertexFile, library->vertexSource) ||
        !ReadText(folder + fragmentFile, library->fragmentSource))
    {
        SDL_Log("Shader library '%s': a GLSL source cannot be read.", libraryName.c_str());
        return nullptr;
    }
    return library;
}

const char* VShaderEffectLib::ParseLine(const std::string& text, std::string& vertexFile, std::string& fragmentFile)
{
    // Without a '#', find gives npos and substr keeps the whole line.
    std::istringstream words(text.substr(0, text.find('#')));
    std::string keyword, value, tags;
    if (!(words >> keyword))
        return nullptr;
    // Extraction stops at whitespace, so a tag list must be written without blanks: "technique T
    // A; B;" leaves only "A;" in tags. Further words are ignored.
    words >> value >> tags;
    if (value.empty())
        return "a name is missing.";
    if (keyword == "vertex")
        vertexFile = value;
    else if (keyword == "fragment")
        fragmentFile = value;
    else if (keyword == "effect")
        AddEffect(value);
    else if (keyword == "technique")
        return AddTechnique(value, tags);
    else
        return "unknown keyword.";
    return nullptr;
}

void VShaderEffectLib::AddEffect(const std::string& effectName)
{
    auto effect = std::make_unique<VCompiledEffect>();
    effect->name = effectName;
    effect->library = this;
    effects.push_back(std::move(effect));
}

const char* VShaderEffectLib::AddTechnique(const std::string& techniqueName, const std::string& tags)
{
    // Guards the effects.back() calls below, which need a non-empty vector.
    if (effects.empty())
        return "a technique comes before any effect.";
    // The constructor is private and open to this class as a friend; std::make_unique could not
    // call it.
    auto technique = std::unique_ptr<VCompiledTechnique>(new VCompiledTechnique());
    technique->name = techniqueName;
    technique->tags = VTechniqueConfig::SplitTags(tags.c_str());
    if (!std::all_of(technique->tags.begin(), technique->tags.end(), IsIdentifier))
        return "a tag is no identifier.";
    technique->effect = effects.back().get();
    technique->id = g_nextTechniqueId++;
    effects.back()->techniques.push_back(std::move(technique));
    return nullptr;
}

VShaderEffectLib* VisShaderFXLibManager_cl::LoadShaderLibrary(const char* name, int /*flags*/)
{
    if (!name || !*name)
        return nullptr;
    // The normalised key is also stored as the library's name, so both sides of the comparison use
    // '\': "Shaders/Base" and "shaders\base" find the same library.
    std::string key = name;
    std::replace(key.begin(), key.end(), '/', '\\');
    for (const auto& library : Libraries())
        if (EqualsNoCase(library->GetName(), key))
            return library.get();
    std::string text;
    if (!ReadText(key + ".shaderlib", text))
    {
        SDL_Log("Shader library '%s' cannot be read.", name);
        return nullptr;
    }
    std::unique_ptr<VShaderEffectLib> library = VShaderEffectLib::Parse(key, text);
    if (!library)
        return nullptr;
    // The move empties the local pointer, so the result is taken from the list.
    Libraries().push_back(std::move(library));
    return Libraries().back().get();
}

VCompiledTechnique* VisShaderFXLibManager_cl::CreateTechnique(const char* effectName, const char* /*parameters*/,
                                                              const VTechniqueConfig* config, int /*flags*/,
                                                              VShaderEffectLib* library)
{
    const VCompiledEffect* effect = library ? library->FindEffect(effectName) : nullptr;
    if (!effect)
        return nullptr;
    // A null config acts as an empty one and yields the effect's technique with the fewest tags.
    static const VTechniqueConfig none;
    return effect->FindTechnique(config ? *config : none);
}

// This is the live list: a later load may invalidate its iterators, but not the library pointers.
const std::vector<std::unique_ptr<VShaderEffectLib>>& VisShaderFXLibManager_cl::GetLibraries() { return Libraries(); }
