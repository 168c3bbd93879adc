// SEAM (lead: delete this header and CBveTrainParser_seam.cpp when the
// train-folder reader lands; its real header replaces this one). The reader
// of a BVE train folder as the route reader calls it: one Load per reader.
#pragma once

#include "parser/CSimpleParser.h"

class CTrain;

class CBveTrainParser : public CSimpleParser
{
public:
    // Reads the folder ("Train.dat", "Sound.cfg", "Extensions.cfg") into the
    // train. False only when "Train.dat" cannot be opened.
    bool Load(const char* folder, CTrain* train);
};
