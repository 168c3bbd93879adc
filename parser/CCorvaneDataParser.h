// The base of the readers of the game's own text files, written in the node
// format: '#Name {' opens a node, '}' closes it, 'text;' is a statement of
// the innermost node, and '@' starts a comment to the end of the line. Names
// and statements may run over several lines (their line feeds are dropped)
// and are cut at 255 characters. The derived reader gets a callback for each
// node and statement; a character outside every node is reported as
// "Node not found." with the number of line feeds before it (counted from 0).
#pragma once

#include "core/Array.h"
#include "parser/CParser.h"

class CCorvaneDataParser : public CParser
{
public:
    static constexpr int kBufferSize = 256;  // 255 characters and the zero

    // Files the message under the path with the current line count.
    void Error(const char* message) override;

    // Reads the whole open file and makes the callbacks. Nodes still open at
    // the end get no OnNodeEnd and no message.
    void Parse();
    // From inside a callback: no callbacks for the rest of the innermost open
    // node's statements and children; the node itself still gets OnNodeEnd.
    void SkipNode();
    // A copy of the name of the open node at depth (0 = outermost); the empty
    // text when there is none at that depth.
    String GetNodeName(int depth) const;

    int GetLine() const { return line; }

protected:
    // The callbacks get the parser's own texts, valid only during the call.
    // The name is trimmed; the statement is passed untrimmed, without its ';'.
    virtual void OnNodeBegin(const String& name, int depth) = 0;
    virtual void OnNodeEnd(const String& name, int depth) = 0;
    virtual void OnStatement(const String& node, int depth, const String& statement) = 0;

    void ResetReading() override;

    int line = 0;  // line feeds read since Open

private:
    // Reads up to the terminator or the end into buffer after the first
    // stored bytes: carriage returns dropped, line feeds counted and dropped,
    // bytes after 255 stored ones dropped. The terminator is consumed.
    void ReadText(char terminator, int stored);
    void SkipComment();
    void OpenNode();
    void CloseNode();
    void ReadStatement(char first);

    char buffer[kBufferSize] = {};  // node name or statement being read
    bool skipping = false;          // set by SkipNode
    int skipDepth = 0;              // depth of the node being skipped
    Array<String> nodes;            // open node names, outermost first
};
