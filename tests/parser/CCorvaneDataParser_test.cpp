/*
 * Feeds short texts to the node parser and compares the callbacks it makes, and the lines of its
 * messages, with expected lists. A recording subclass turns each callback into one string, so the
 * order of the list is the order of the calls. Each run opens a stream first and then parses it,
 * and one parser may be opened again for another text. The log is shared by the whole program, so
 * tests that read it clear it before they start.
 */
#include "parser/CCorvaneDataParser.h"

#include "core/LogManager.h"
#include "InMemoryFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Writes every callback as one text, and skips the nodes it is told to.
class CRecordingParser : public CCorvaneDataParser
{
public:
    // Names match at any depth; the empty default skips nothing.
    explicit CRecordingParser(std::set<std::string> skipped = {}) : skip(std::move(skipped)) {}

    Events events;

protected:
    void OnNodeBegin(const String& name, int depth) override
    {
        // Recorded before the skip, so a skipped node still shows its begin event.
        events.push_back("begin " + std::string(name.GetBuffer()) + " " + std::to_string(depth));
        if (skip.count(name.GetBuffer()))
            SkipNode();
    }
    void OnNodeEnd(const String& name, int depth) override
    {
        events.push_back("end " + std::string(name.GetBuffer()) + " " + std::to_string(depth));
    }
    void OnStatement(const String& node, int depth, const String& statement) override
    {
        // The brackets make spaces at either end of a statement visible, such as the one kept in
        // "[Name = Example ]".
        events.push_back("statement " + std::string(node.GetBuffer()) + " " + std::to_string(depth) + " [" +
                         statement.GetBuffer() + "]");
    }

private:
    std::set<std::string> skip;  // node names to skip
};

// The line numbers of the "Node not found." messages filed for the file.
std::vector<int> NodeNotFoundLines()
{
    std::vector<int> lines;
    const LogManager& log = LogManager::Instance();
    for (int f = 0; f < log.GetFileCount(); ++f)
        for (const LogManager::SMessage& message : log.GetFile(f).messages)
        {
            // Any other message fails the test here, so the returned lines cannot hide one. EXPECT
            // is used because gtest's ASSERT macros need a function that returns void.
            EXPECT_STREQ(message.text.GetBuffer(), "Node not found.");
            lines.push_back(message.line);
        }
    return lines;
}

struct SNodeCase
{
    const char* label;
    std::string text;
    // A node still open when the text ends gets no end event, yet a name or statement cut off
    // there is still delivered.
    Events events;
    std::vector<int> messageLines;  // of "Node not found.", counted from 0
};

TEST(CCorvaneDataParser, CallbacksFollowTheText)
{
    // Names hold at most 255 characters. The other 45 are dropped and do not start a second name.
    const std::string long300(300, 'n');
    const std::string long255(255, 'n');
    // A special character counts only where it is expected. In ";; }" the first semicolon becomes
    // the statement's text and the second ends it; "@" opens a comment only between statements.
    // Line ends inside a statement vanish, so "a", a line feed and " b" give "a b".
    const SNodeCase cases[] = {
        {"settings example", "#Settings {\nName = Example ;@ a note\n}",
         {"begin Settings 0", "statement Settings 0 [Name = Example ]", "end Settings 0"}, {}},
        {"nested nodes, name across a line feed", "#A\n{ X = 1;\n#B { Y = 2; } }",
         {"begin A 0", "statement A 0 [X = 1]", "begin B 1", "statement B 1 [Y = 2]", "end B 1", "end A 0"}, {}},
        {"statement over two lines", "#A { Key = a\n b; }",
         {"begin A 0", "statement A 0 [Key = a b]", "end A 0"}, {}},
        {"name trimmed", "#  Motor 1  {}", {"begin Motor 1 0", "end Motor 1 0"}, {}},
        {"special characters in a name", "#A;}@# {}", {"begin A;}@# 0", "end A;}@# 0"}, {}},
        {"special characters in statements", "#A { {x}@#; ;; }",
         {"begin A 0", "statement A 0 [{x}@#]", "statement A 0 [;]", "end A 0"}, {}},
        {"comment inside a node", "#A { @ c; }\nX;}",
         {"begin A 0", "statement A 0 [X]", "end A 0"}, {}},
        {"CR LF line ends", "#A\r\n{\r\nX = 1\r\n;\r\n}\r\n",
         {"begin A 0", "statement A 0 [X = 1]", "end A 0"}, {}},
        {"unclosed node", "#A { X = 1;", {"begin A 0", "statement A 0 [X = 1]"}, {}},
        {"statement cut by the end", "#A { X = 1", {"begin A 0", "statement A 0 [X = 1]"}, {}},
        {"name cut by the end", "#A", {"begin A 0"}, {}},
        {"long name cut", "#" + long300 + "{}", {"begin " + long255 + " 0", "end " + long255 + " 0"}, {}},
        {"byte-order mark", "\xEF\xBB\xBF#A{x;}", {"begin A 0", "statement A 0 [x]", "end A 0"}, {}},
        {"two-byte first character dropped", "\xC3\xA9#A{x;}", {"begin A 0", "statement A 0 [x]", "end A 0"}, {}},
        {"statement outside nodes", "X = 1;", {}, {0, 0, 0, 0}},
        {"stray brace", "\n\n}", {}, {2}},
        {"messages on later lines", "#A { }\n}\n@ c\nx", {"begin A 0", "end A 0"}, {1, 3}},
        {"empty file", "", {}, {}},
    };
    for (const SNodeCase& row : cases)
    {
        SCOPED_TRACE(row.label);
        // Every row uses the same file name, so messages of earlier rows would otherwise be
        // counted again.
        LogManager::Instance().Clear();
        CRecordingParser parser;
        ASSERT_TRUE(parser.OpenStream("test.txt", MakeStream(row.text)));
        parser.Parse();
        EXPECT_EQ(parser.events, row.events);
        EXPECT_EQ(NodeNotFoundLines(), row.messageLines);
    }
    // Leaves the shared log empty for the tests that run later.
    LogManager::Instance().Clear();
}

struct SSkipCase
{
    const char* skipped;
    std::string text;
    Events events;
};

// The begin and end of the skipped node are still reported; its statements and inner nodes are
// not. The skip lasts to the node's own closing brace: with B skipped, C's brace does not end it,
// so "w" stays silent and "v" in A is heard again.
TEST(CCorvaneDataParser, SkipNodeSilencesTheRestOfTheNode)
{
    const std::string nested = "#A\n{ X = 1;\n#B { Y = 2; } }";
    const SSkipCase cases[] = {
        {"A", nested, {"begin A 0", "end A 0"}},
        {"B", nested, {"begin A 0", "statement A 0 [X = 1]", "begin B 1", "end B 1", "end A 0"}},
        {"B", "#A{#B{#C{z;}w;}v;}", {"begin A 0", "begin B 1", "end B 1", "statement A 0 [v]", "end A 0"}},
        {"A", "#A{x;}#C{y;}", {"begin A 0", "end A 0", "begin C 0", "statement C 0 [y]", "end C 0"}},
    };
    for (const SSkipCase& row : cases)
    {
        SCOPED_TRACE(row.text + " skipping " + row.skipped);
        CRecordingParser parser({row.skipped});
        ASSERT_TRUE(parser.OpenStream("skip.txt", MakeStream(row.text)));
        parser.Parse();
        EXPECT_EQ(parser.events, row.events);
    }
}

// Looks at the open nodes from inside a statement callback.
class CParentParser : public CCorvaneDataParser
{
public:
    std::vector<std::string> names;  // GetNodeName(-1..3) at the statement

protected:
    void OnNodeBegin(const String&, int) override {}
    void OnNodeEnd(const String&, int) override {}
    void OnStatement(const String&, int, const String&) override
    {
        // Covers one depth below the valid range and one beyond the two open nodes; both must give
        // an empty name.
        for (int depth = -1; depth <= 2; ++depth)
            names.emplace_back(GetNodeName(depth).GetBuffer());
    }
};

TEST(CCorvaneDataParser, GetNodeNameSeesTheOpenNodes)
{
    CParentParser parser;
    ASSERT_TRUE(parser.OpenStream("p.txt", MakeStream("#Train { #Car { x; } }")));
    parser.Parse();
    EXPECT_EQ(parser.names, (std::vector<std::string>{"", "Train", "Car", ""}));
    EXPECT_TRUE(parser.GetNodeName(0).IsEmpty());  // all closed again
}

TEST(CCorvaneDataParser, OpenResetsLinesSkipAndNodes)
{
    LogManager::Instance().Clear();
    CRecordingParser parser({"A"});
    // Ends with two nodes open and the skip of A still active, so the second stream shows whether
    // opening clears both.
    ASSERT_TRUE(parser.OpenStream("first.txt", MakeStream("#A {\n#B {\n")));
    parser.Parse();
    EXPECT_EQ(parser.GetLine(), 2);
    ASSERT_TRUE(parser.OpenStream("second.txt", MakeStream("}#C{x;}")));
    EXPECT_EQ(parser.GetLine(), 0);
    parser.Parse();
    // The list belongs to the recorder and keeps the first run's event. B is missing as it lies
    // inside the skipped A, and C is heard because the skip is gone.
    EXPECT_EQ(parser.events, (Events{"begin A 0", "begin C 0", "statement C 0 [x]", "end C 0"}));
    EXPECT_EQ(NodeNotFoundLines(), std::vector<int>{0});
    LogManager::Instance().Clear();
}

}  // namespace
