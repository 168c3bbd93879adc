// Throughput of the reader framework on 10 MB texts made in memory: the node
// format (with and without splitting each statement) and BVE-style lines cut
// at commas.
#include "engine/file/VFileStream.h"
#include "parser/CAssignmentStyle.h"
#include "parser/CCorvaneDataParser.h"
#include "parser/CSimpleParser.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr size_t kTextSize = 10 * 1024 * 1024;  // bytes per generated file

std::vector<unsigned char> MakeNodeText()
{
    std::string text = "\xEF\xBB\xBF@ generated track file\n";
    for (int i = 0; text.size() < kTextSize; ++i)
        text += "#Rail {\n  Name = rail" + std::to_string(i) + " ;\n  Position = " + std::to_string(i * 25) +
                ", 0, 1.5 ;\n  #Object { File = objects\\pole.moxo ; Offset = 2.5, 0 ; }\n}\n";
    return {text.begin(), text.end()};
}

std::vector<unsigned char> MakeLineText()
{
    std::string text;
    for (int i = 0; text.size() < kTextSize; ++i)
        text += std::to_string(i * 25) + ",Track.FreeObj(0;3).Height(1),.Pitch 5,Track.Rail(1;2;0)\r\n";
    return {text.begin(), text.end()};
}

class CCountingParser : public CCorvaneDataParser
{
public:
    bool split = false;    // also cut each statement as the readers do
    long statements = 0;   // statements seen

protected:
    void OnNodeBegin(const String&, int) override {}
    void OnNodeEnd(const String&, int) override {}
    void OnStatement(const String&, int, const String& statement) override
    {
        ++statements;
        if (!split)
            return;
        CAssignmentStyle assignment;
        assignment.Parse(statement, "=", ',');
        benchmark::DoNotOptimize(assignment.GetValueCount());
    }
};

// Times read(stream) over fresh streams of the text; making the stream (a
// copy of the text) is not timed.
template <typename ReadAll>
void RunOverText(benchmark::State& state, const std::vector<unsigned char>& text, ReadAll read)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        IVFileInStream* stream = IVFileInStream::FromBytes(text);
        state.ResumeTiming();
        read(stream);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void RunNodeFormat(benchmark::State& state, bool split)
{
    RunOverText(state, MakeNodeText(), [split](IVFileInStream* stream) {
        CCountingParser parser;
        parser.split = split;
        parser.OpenStream("bench.txt", stream);
        parser.Parse();
        benchmark::DoNotOptimize(parser.statements);
    });
}

void BM_NodeFormat(benchmark::State& state) { RunNodeFormat(state, false); }
void BM_NodeFormatWithAssignments(benchmark::State& state) { RunNodeFormat(state, true); }

void BM_CommaLines(benchmark::State& state)
{
    RunOverText(state, MakeLineText(), [](IVFileInStream* stream) {
        CSimpleParser parser;
        parser.OpenStream("bench.csv", stream);
        long pieces = 0;
        for (; !parser.IsEOF(); ++pieces)
            benchmark::DoNotOptimize(parser.ReadLine(','));
        benchmark::DoNotOptimize(pieces);
    });
}

}  // namespace

BENCHMARK(BM_NodeFormat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeFormatWithAssignments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommaLines)->Unit(benchmark::kMillisecond);
