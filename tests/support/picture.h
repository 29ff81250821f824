#pragma once

#include "image_check.h"
#include "stimulus_image.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

// Small pictures of pixels for tests: '.' white, '#' black, 'o' any other
// colour. A picture is a list of rows, all of one length.
using Picture = std::vector<std::string>;
using PixelSet = std::set<std::pair<int, int>>; // (x, y)

// The pixels of row y from column fromX to toX, and of column x from row
// fromY to toY, both ends included; and all the pixels of `parts`.
PixelSet Row(int y, int fromX, int toX);
PixelSet Column(int x, int fromY, int toY);
PixelSet Union(std::vector<PixelSet> parts);

// The picture of columns x .. x+width-1 and rows y .. y+height-1.
Picture PictureOf(const StimulusImage& image, int x, int y, int width, int height);

// The pixels of a one-pixel line from `from` to `to`, end excluded: the rule
// written out independently of the canvas, for building expected figures.
PixelSet ThinLinePixels(TPoint from, TPoint to);

// Every pixel of the image that is not white.
PixelSet InkedPixels(const StimulusImage& image);

// Expects the image's non-white pixels to be exactly `expected` (cut to the
// image); on failure it reports as ImageIs does.
::testing::AssertionResult InkIs(const StimulusImage& image, const PixelSet& expected);

// Expects the region starting at (x, y) to look like `expected`; on failure
// it reports as ImageIs does, 'o' drawn as grey in the expected picture.
::testing::AssertionResult RegionIs(const StimulusImage& image, int x, int y, const Picture& expected);
