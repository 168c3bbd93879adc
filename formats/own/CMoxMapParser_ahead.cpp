// The map reader's look ahead: one quick pass over the statements for the
// object files they name, so that the worker pool reads them (BVE objects
// and the own binary meshes) while the map is read in order.
// The pass only guesses, conditions and nodes unheeded: what it misses is
// read when asked for, what it names in vain is dropped.
#include "formats/own/CMoxMapParser.h"

#include "formats/bve/CBveObjectPrefetch.h"
#include "formats/own/CMoxObjectPrefetch.h"
#include "parser/CAssignmentStyle.h"
#include "parser/CFunctionStyle.h"

void CMoxMapParser::ReadObjectsAhead(const char* path) const
{
    CSimpleParser scan;
    if (!scan.Open(path))
        return;
    while (!scan.IsEOF())
    {
        String statement(scan.ReadLine(';'));
        statement.Keep(0, statement.FindFirstOf("@"));
        statement.Trim();
        if (!String(statement, 0, 7).Equals("Object[", 0))
            continue;
        CAssignmentStyle assignment;
        assignment.Parse(statement, "=", ',');
        CFunctionStyle key;
        key.Parse(assignment.GetName(), "[", "]", ',');
        if (assignment.GetValueCount() == 0 || !key.GetName().Equals("Object", 0) || assignment.GetValue(0).IsEmpty())
            continue;
        String file;
        file.Format("%s\\%s", scan.GetDirectory(), assignment.GetValue(0).GetBuffer());
        file.MakeLower();
        CBveObjectPrefetch::Request(file);
        CMoxObjectPrefetch::Request(file);
    }
}
