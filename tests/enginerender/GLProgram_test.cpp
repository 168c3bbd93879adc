// The renderer's one program build, shared by the scene's techniques and the
// GUI pass: a program that does not build is null, and its failure goes to
// standard error under the caller's text for that step, followed by the
// driver's own log. Skips when no GL context can be made.
#include "engine/render/VGLProgram.h"
#include "engine/render/VRenderer.h"
#include "support/DriverLeaksIgnored.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kVertex[] = "#version 100\n"
                       "attribute vec2 aPosition;\n"
                       "varying vec4 vColor;\n"
                       "void main() { vColor = vec4(1.0); gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
const char kFragment[] = "#version 100\n"
                         "precision mediump float;\n"
                         "varying vec4 vColor;\n"
                         "void main() { gl_FragColor = vColor; }\n";
const char kNotGlsl[] = "#version 100\n"
                        "void main() { this is not a statement }\n";
// Compiles on its own, but reads a varying that kVertex never writes: only
// the link finds that out.
const char kFragmentOfAnotherVarying[] = "#version 100\n"
                                         "precision mediump float;\n"
                                         "varying vec4 vOther;\n"
                                         "void main() { gl_FragColor = vOther; }\n";

class GLProgramTest : public testing::TestWithParam<VRenderer::GlesVersion>
{
protected:
    void SetUp() override
    {
        if (!renderer.Init(16, 16, true, GetParam()))
            GTEST_SKIP() << "no GL context: " << renderer.GetLastError();
    }

    DriverLeaksIgnored driverLeaks;
    VRenderer renderer;
};

TEST_P(GLProgramTest, AFailedStepIsLoggedUnderItsTextWithTheDriversLog)
{
    struct Row
    {
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* failure;  // the text logged for the failing step; null: the program builds
    };
    const Row rows[] = {
        {"both compile and link", kVertex, kFragment, nullptr},
        {"the vertex shader does not compile", kNotGlsl, kFragment, "vertex failed"},
        {"the fragment shader does not compile", kVertex, kNotGlsl, "fragment failed"},
        {"both compile but do not link", kVertex, kFragmentOfAnotherVarying, "link failed"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        testing::internal::CaptureStderr();
        const unsigned name =
            BuildGLProgram({row.vertex, row.fragment, "vertex failed", "fragment failed", "link failed"});
        const std::string logged = testing::internal::GetCapturedStderr();
        if (row.failure == nullptr)
        {
            EXPECT_NE(name, 0u);
            EXPECT_EQ(logged, "");
            continue;
        }
        EXPECT_EQ(name, 0u);
        // One line: the step's text, a colon, then the driver's log (never empty for a failure).
        const std::string head = std::string(row.failure) + ": ";
        const std::size_t at = logged.find(head);
        ASSERT_NE(at, std::string::npos) << logged;
        const std::size_t logStart = at + head.size();
        EXPECT_LT(logStart, logged.size()) << logged;
        EXPECT_NE(logged[logStart], '\n') << "the driver's log is missing: " << logged;
        // Only the failing step is logged: the other shader compiles, and no link is tried.
        for (const char* other : {"vertex failed", "fragment failed", "link failed"})
        {
            if (other == std::string(row.failure))
                continue;
            EXPECT_EQ(logged.find(other), std::string::npos) << logged;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Gles, GLProgramTest,
                         testing::Values(VRenderer::GlesVersion::Newest, VRenderer::GlesVersion::Only2),
                         [](const testing::TestParamInfo<VRenderer::GlesVersion>& info) {
                             return info.param == VRenderer::GlesVersion::Newest ? "Newest" : "Only2";
                         });

}  // namespace
