// Screens compared with reference pictures kept in the repository. A frame
// is reduced to 480 x 270 (a quarter of 1920 x 1080 each way) by averaging
// the pixels each reduced pixel covers, so references stay small and a
// screen of any 16:9 size has one; only the reduced pictures are stored, as
// compact PNG files in tests/screens/reference. With the environment
// variable RAILUX_UPDATE_SCREEN_REFERENCES set to 1 a comparison writes its
// reference instead (tools/update-screen-references.sh), for a change of the
// screens that is meant.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// A picture of 8-bit red, green and blue, rows from the top.
struct SScreenImage
{
    int width = 0;                  // px
    int height = 0;                 // px
    std::vector<std::uint8_t> rgb;  // width x height x 3
};

constexpr int kReducedWidth = 480;   // px of a reference
constexpr int kReducedHeight = 270;  // px

// The RGBA frame (rows from the top) reduced to width x height, each
// reduced pixel the average of the frame's area it covers (partly covered
// frame pixels weigh by their share). An empty image for an empty frame or
// a frame smaller than the result.
SScreenImage ReduceFrame(const std::vector<std::uint8_t>& rgba, int frameWidth, int frameHeight, int width,
                         int height);

// Writes the image as an 8-bit RGB PNG, compressed for size; false when
// the image is empty or the file cannot be written.
bool WriteScreenPng(const std::string& path, const SScreenImage& image);
// Reads a PNG; false (image empty) when the file is missing or no PNG.
bool ReadScreenPng(const std::string& path, SScreenImage& image);

// How far two images of one size differ.
struct SScreenDifference
{
    int differing = 0;  // pixels with a channel more than the tolerance apart
    int pixels = 0;     // pixels compared
    bool sameSize = false;
    // Within the tolerance of the renderer (see ScreenReference.cpp).
    bool Acceptable() const;
};
SScreenDifference CompareScreens(const SScreenImage& actual, const SScreenImage& reference);
// The reference in grey with the differing pixels in red, as bright as the
// difference is large.
SScreenImage DifferenceImage(const SScreenImage& actual, const SScreenImage& reference);

// The frame reduced and compared with the reference "name.png"; on a
// failure the reduced frame and the difference are written beside the
// test's output (their paths in the message). In update mode the reference
// is written and the result is a success.
testing::AssertionResult MatchesReference(const std::vector<std::uint8_t>& rgba, int frameWidth, int frameHeight,
                                          const std::string& name);
