// The page's glyphs: code page 437 in 8 x 16, made at build time from the unifont package by the
// native font tool (tools/FontTable.cpp), so the site carries no font file of its own.
#pragma once
#include "console/Screen.h"

const GlyphTable& WebFont();
