// Shader libraries and technique selection by tags.
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

// The path has no extension and is read through the installed file reader, so the tests construct
// a TestFiles before calling this.
VShaderEffectLib* DefaultLibrary() { return VisShaderFXLibManager_cl::LoadShaderLibrary("Shaders\\DefaultMesh", 0); }

TEST(SceneTechnique, TagsSelectTheTechniqueCarryingThemAll)
{
    TestFiles files;
    VShaderEffectLib* library = DefaultLibrary();
    ASSERT_NE(library, nullptr);
    // A null technique means that none may be found. Carrying the required tags is not enough to
    // be chosen: ZMATERIAL_TEXTURE gives Texture, although TextureAlphaTest carries that tag too.
    // One unknown tag among known ones spoils the match, and so does a tag that is both required
    // and excluded.
    struct Row { const char* required; const char* excluded; const char* technique; } rows[] = {
        {"", nullptr, "Plain"},
        {nullptr, nullptr, "Plain"},
        {"ZMATERIAL_TEXTURE;", nullptr, "Texture"},
        {"ZMATERIAL_TEXTURE;ZMATERIAL_ALPHATEST;", nullptr, "TextureAlphaTest"},
        {"ZMATERIAL_ALPHATEST;ZMATERIAL_TEXTURE;", nullptr, "TextureAlphaTest"},  // order does not matter
        {"ZMATERIAL_TEXTURE;ZMATERIAL_DARKTEXTURE;ZMATERIAL_LIGHTMAP;", nullptr, "TextureDarkLightMap"},
        {"ZMATERIAL_TEXTURE;ZMATERIAL_DARKTEXTURE;ZMATERIAL_ALPHATEST;ZMATERIAL_LIGHTMAP;", nullptr,
         "TextureDarkAlphaTestLightMap"},
        {"ZMATERIAL_LIGHTMAP;", "ZMATERIAL_LIGHTMAP;", nullptr},
        {"ZMATERIAL_UNKNOWN;", nullptr, nullptr},
        {"ZMATERIAL_TEXTURE;ZMATERIAL_SHINY;", nullptr, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.required ? row.required : "(null)");
        VTechniqueConfig config;
        config.SetRequiredTags(row.required);
        config.SetExcludedTags(row.excluded);
        VCompiledTechnique* technique = VisShaderFXLibManager_cl::CreateTechnique("Shader", "", &config, 0, library);
        if (!row.technique)
        {
            EXPECT_EQ(technique, nullptr);
            continue;
        }
        // Ends the whole test, not just this row, because the next line dereferences the pointer.
        ASSERT_NE(technique, nullptr);
        EXPECT_EQ(technique->GetName(), row.technique);
        // Asking again gives the same technique.
        EXPECT_EQ(VisShaderFXLibManager_cl::CreateTechnique("Shader", "", &config, 0, library), technique);
    }
}

TEST(SceneTechnique, AllSixteenCombinationsExist)
{
    TestFiles files;
    const char* tags[] = {"ZMATERIAL_TEXTURE;", "ZMATERIAL_DARKTEXTURE;", "ZMATERIAL_ALPHATEST;", "ZMATERIAL_LIGHTMAP;"};
    VCompiledEffect* effect = DefaultLibrary()->FindEffect("Shader");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTechniqueCount(), 16);
    // Each bit of the number switches one tag on, so 0 to 15 covers every subset. 5 is binary 0101
    // and joins ZMATERIAL_TEXTURE and ZMATERIAL_ALPHATEST.
    for (int combination = 0; combination < 16; ++combination)
    {
        std::string joined;
        for (int bit = 0; bit < 4; ++bit)
            if (combination & (1 << bit))
                joined += tags[bit];
        VTechniqueConfig config;
        config.SetRequiredTags(joined.c_str());
        const VCompiledTechnique* technique = effect->FindTechnique(config);
        ASSERT_NE(technique, nullptr) << joined;
        // Comparing the counts catches a technique that carries extra tags: combination 5 has to
        // give one with two tags, not a richer one that also contains them.
        EXPECT_EQ(technique->GetTags().size(), VTechniqueConfig::SplitTags(joined.c_str()).size()) << joined;
    }
}

TEST(SceneTechnique, LibraryLoadsOnceAndFailuresAreNull)
{
    TestFiles files;
    VShaderEffectLib* library = DefaultLibrary();
    ASSERT_NE(library, nullptr);
    // Same pointer although the letter case and the slash differ, so both spellings lead to one
    // loaded library.
    EXPECT_EQ(VisShaderFXLibManager_cl::LoadShaderLibrary("shaders/defaultmesh", 0), library);
    EXPECT_NE(library->GetVertexSource().find("uViewProj"), std::string::npos);
    EXPECT_NE(library->GetFragmentSource().find("ZMATERIAL_ALPHATEST"), std::string::npos);
    EXPECT_EQ(VisShaderFXLibManager_cl::LoadShaderLibrary("Shaders\\Missing", 0), nullptr);
    EXPECT_EQ(VisShaderFXLibManager_cl::LoadShaderLibrary(nullptr, 0), nullptr);
    VTechniqueConfig config;
    // A null library is accepted as an argument and gives null, so the result of a failed
    // LoadShaderLibrary can be passed straight on.
    EXPECT_EQ(VisShaderFXLibManager_cl::CreateTechnique("Shader", "", &config, 0, nullptr), nullptr);
    EXPECT_EQ(VisShaderFXLibManager_cl::CreateTechnique("NoSuchEffect", "", &config, 0, library), nullptr);
    // Effect names match regardless of case, and a null configuration is allowed: it still yields
    // a technique.
    EXPECT_NE(VisShaderFXLibManager_cl::CreateTechnique("shader", "", nullptr, 0, library), nullptr);
}

TEST(SceneTechnique, MalformedLibrariesAreRefused)
{
    TestFiles files;
    // Parse is given the name lib\test below, and the rows name their sources without a folder.
    // They are found because Parse looks beside the library, so these two files have to sit under
    // lib\.
    files.Add("lib\\v.vert", Bytes{'v'});
    files.Add("lib\\f.frag", Bytes{'f'});
    // The first row is the pattern that the others depart from. Besides syntax, Parse checks that
    // the sources can be read, which is why naming missing.vert is refused although the line
    // itself is well formed.
    struct Row { const char* text; bool good; } rows[] = {
        {"vertex v.vert\nfragment f.frag\neffect Shader\ntechnique T A;B;\n", true},
        {"vertex v.vert\nfragment f.frag\n# no effect\n", false},
        {"vertex v.vert\nfragment f.frag\ntechnique T A;\neffect Shader\n", false},  // technique first
        {"vertex v.vert\nfragment f.frag\neffect Shader\ntechnique T A-B;\n", false},  // tag no identifier
        {"vertex v.vert\neffect Shader\n", false},                                     // no fragment source
        {"vertex missing.vert\nfragment f.frag\neffect Shader\n", false},
        {"vertex v.vert\nfragment f.frag\neffect Shader\nshade T\n", false},           // unknown keyword
        {"vertex\n", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(VShaderEffectLib::Parse("lib\\test", row.text) != nullptr, row.good);
    }
}

}  // namespace
