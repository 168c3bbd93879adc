// Any bytes through the node format (skipping some nodes, looking at parents),
// the line reader and the three statement splitters.
#include "core/LogManager.h"
#include "engine/file/VFileStream.h"
#include "parser/CAssignmentStyle.h"
#include "parser/CCorvaneDataParser.h"
#include "parser/CFunctionBve2Style.h"
#include "parser/CFunctionStyle.h"
#include "parser/CSimpleParser.h"

#include <cstddef>
#include <cstdint>

namespace {

class CFuzzParser : public CCorvaneDataParser
{
protected:
    void OnNodeBegin(const String& name, int depth) override
    {
        if (name.GetLength() % 3 == 1 || GetNodeName(depth - 1).Equals("skip", 0))
            SkipNode();
    }
    void OnNodeEnd(const String&, int depth) override { GetNodeName(depth - 1); }
    void OnStatement(const String&, int, const String& statement) override
    {
        CAssignmentStyle assignment;
        assignment.Parse(statement, "=", ',');
        assignment.DropTrailingEmptyValues();
    }
};

IVFileInStream* Stream(const uint8_t* data, size_t size)
{
    return IVFileInStream::FromBytes(std::vector<unsigned char>(data, data + size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFuzzParser nodes;
    nodes.OpenStream("fuzz.txt", Stream(data, size));
    nodes.Parse();

    CSimpleParser lines;
    lines.OpenStream("fuzz.csv", Stream(data, size));
    for (int n = 0; !lines.IsEOF(); ++n)
    {
        String line(lines.ReadLine(n % 2 ? ',' : '\n'));
        CFunctionStyle call;
        call.Parse(line, "([", ")]", ',');
        call.GetArg(call.GetArgCount());
        CFunctionBve2Style chain;
        chain.Parse(line, "Track", ';');
        for (int i = 0; i <= chain.GetFunctionCount(); ++i)
            chain.GetArg(i, chain.GetArgCount(i));
    }
    // The log keeps every message until a game reset empties it; unemptied it
    // would grow by each input's messages until the fuzzer runs out of memory.
    LogManager::Instance().Clear();
    return 0;
}
