// The published car objects of a real train folder: every CSV and animated
// object under its extensions folder loads without a crash, gives a mesh, and
// logs no message but "File does not exist." (absent files), "Invalid function."
// (commands of newer dialects), "Invalid face index." and "Invalid vertex index.".
#include "BveObjectTestSupport.h"

#include "engine/file/VFileAccessManager.h"
#include "engine/scene/VisStaticMesh_cl.h"
#include "engine/scene/VisWorld.h"
#include "support/WorldReset.h"
#include "world/SceneManager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

const std::string kContent = std::string(RAILUX_REALDATA_DIR) + "/metropolis/alstom-metropolis-content";

TEST(BveRealData, CarObjectsLoadReportingOnlyAbsentFilesAndInvalidEntries)
{
    if (!std::filesystem::is_directory(kContent + "/extensions"))
        GTEST_SKIP() << "no real data at " << kContent;
    FreshWorld world;
    ASSERT_TRUE(Vision::File.AddFileSystem("bveobject_real", kContent.c_str()));
    ASSERT_TRUE(Vision::File.AddSearchPath(":bveobject_real"));

    // No "Syntax error.": the "[Include]" lines of the car lists, bare file
    // names, are ignored as their section says.
    const std::set<std::string> allowed = {"File does not exist.", "Invalid function.", "Invalid face index.",
                                           "Invalid vertex index."};
    int objects = 0;
    std::map<std::string, int> tally;  // messages by text, printed for the reader of the run
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent + "/extensions"))
    {
        const std::string extension = entry.path().extension().string();
        if (extension != ".csv" && extension != ".animated")
            continue;
        // The game names files by lower-cased relative paths with '\'.
        std::string path = std::filesystem::relative(entry.path(), kContent).string();
        for (char& c : path)
            c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        SCOPED_TRACE(path);
        LogManager::Instance().Clear();
        CBveObjectParser parser;
        ASSERT_TRUE(parser.ReadFiles(path.c_str()));
        const bool hasFaces = [&] {
            for (const CBveObjectParser::SMeshData& builder : parser.GetMeshes())
                if (!builder.indices.IsEmpty())
                    return true;
            return false;
        }();
        VisStaticMesh_cl* mesh = parser.BuildMesh();
        EXPECT_EQ(mesh != nullptr, hasFaces);
        if (mesh)
        {
            EXPECT_GT(mesh->GetSubmeshCount(), 0);
            EXPECT_LE(mesh->GetMeshBuffer()->GetVertexCount(), CBveObjectParser::kMaxMeshVertices);
            mesh->Release();
        }
        for (const std::string& text : LoggedTexts())
        {
            EXPECT_EQ(allowed.count(text), 1u) << text;
            ++tally[text];
        }
        ++objects;
    }
    EXPECT_GE(objects, 50);
    std::printf("%d objects;", objects);
    for (const auto& [text, count] : tally)
        std::printf(" %d x %s", count, text.c_str());
    std::printf("\n");
}

}  // namespace
