// Helpers of the BVE object tests: the load-message log as plain texts and a
// builder's indices as a vector, so that tables can state what they expect.
#pragma once

#include "core/LogManager.h"
#include "formats/bve/CBveObjectParser.h"

#include <string>
#include <vector>

// Every logged message as "file|line|text", in log order.
inline std::vector<std::string> LoggedMessages()
{
    std::vector<std::string> out;
    const LogManager& log = LogManager::Instance();
    for (int f = 0; f < log.GetFileCount(); ++f)
        for (const LogManager::SMessage& m : log.GetFile(f).messages)
            out.push_back(std::string(log.GetFile(f).file.GetBuffer()) + "|" + std::to_string(m.line) + "|" +
                          m.text.GetBuffer());
    return out;
}

// Only the texts of the logged messages, in log order.
inline std::vector<std::string> LoggedTexts()
{
    std::vector<std::string> out;
    const LogManager& log = LogManager::Instance();
    for (int f = 0; f < log.GetFileCount(); ++f)
        for (const LogManager::SMessage& m : log.GetFile(f).messages)
            out.push_back(m.text.GetBuffer());
    return out;
}

inline std::vector<int> IndicesOf(const CBveObjectParser::SMeshData& builder)
{
    return std::vector<int>(builder.indices.begin(), builder.indices.end());
}
