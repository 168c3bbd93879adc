/*
 * Reads the open file character by character and turns its nodes and statements into calls of the
 * derived reader. Parse picks a handler by the next character; the handlers collect text in a
 * shared buffer and keep the open names in a stack, whose height gives the depth. Skipping
 * silences the callbacks, but the text is still read, so nodes and lines stay counted.
 */
#include "parser/CCorvaneDataParser.h"

#include "core/LogManager.h"

namespace {

const char* const kNodeNotFound = "Node not found.";

}  // namespace

void CCorvaneDataParser::ResetReading()
{
    line = 0;
    skipping = false;
    skipDepth = 0;
    nodes.Release();
}

void CCorvaneDataParser::Error(const char* message)
{
    LogManager::Instance().Add(line, path.GetBuffer(), message);
}

void CCorvaneDataParser::SkipNode()
{
    skipping = true;
    skipDepth = nodes.GetCount() - 1;
}

String CCorvaneDataParser::GetNodeName(int depth) const
{
    if (depth < 0 || depth >= nodes.GetCount())
        return String();
    return nodes[depth];
}

void CCorvaneDataParser::Parse()
{
    while (!IsEOF())
    {
        const char c = ReadChar();
        switch (c)
        {
        case '\0':  // also what a read at the end yields
        case '\t':
        case '\r':
        case ' ':
            break;
        case '\n':
            ++line;
            break;
        case '@':
            SkipComment();
            break;
        case '#':
            OpenNode();
            break;
        case '}':
            CloseNode();
            break;
        default:
            if (nodes.IsEmpty())
                Error(kNodeNotFound);
            else
                ReadStatement(c);
            break;
        }
    }
}

void CCorvaneDataParser::ReadText(char terminator, int stored)
{
    // Only the zero after the stored bytes is written: the text reads the
    // same as in a cleared buffer, without clearing 256 bytes per statement.
    while (!IsEOF())
    {
        const char c = ReadChar();
        if (c == terminator)
            break;
        if (c == '\n')
            ++line;
        else if (c != '\r' && stored < kBufferSize - 1)
            buffer[stored++] = c;
    }
    buffer[stored] = '\0';
}

void CCorvaneDataParser::SkipComment()
{
    while (!IsEOF())
    {
        if (ReadChar() == '\n')
        {
            ++line;
            return;
        }
    }
}

void CCorvaneDataParser::OpenNode()
{
    ReadText('{', 0);
    // The name is pushed even while skipping, so that each '}' pops its own node and depths stay
    // comparable with skipDepth.
    String& name = nodes.PushBack(String(buffer));
    name.Trim();
    if (!skipping)
        OnNodeBegin(name, nodes.GetCount() - 1);
}

void CCorvaneDataParser::CloseNode()
{
    if (nodes.IsEmpty())
    {
        Error(kNodeNotFound);
        return;
    }
    const int depth = nodes.GetCount() - 1;
    // With skipDepth 1, a child closing at depth 2 stays silent; the close at depth 1 ends the
    // skip and is reported.
    if (!skipping || depth == skipDepth)
    {
        skipping = false;
        OnNodeEnd(nodes.Last(), depth);
    }
    nodes.PopBack();
}

void CCorvaneDataParser::ReadStatement(char first)
{
    // Parse has already taken this character, so it is stored here and ReadText goes on at index
    // 1; up to the ';' even '}' and '@' are plain text.
    buffer[0] = first;
    ReadText(';', 1);
    if (skipping)
        return;
    const String statement(buffer);
    OnStatement(nodes.Last(), nodes.GetCount() - 1, statement);
}
