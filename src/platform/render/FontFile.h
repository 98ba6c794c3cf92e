// 8 x 16 fonts for code page 437 read from font files: PSF 1 or 2 (gzip-compressed or not), with
// or without their Unicode table, and GNU Unifont's .hex format.
#pragma once
#include <optional>
#include <span>
#include <string>

#include "console/Screen.h"

// The glyph of every CP437 code; codes the font has no glyph for stay blank. On failure gives
// nothing and says why in error.
std::optional<GlyphTable> ReadFontFile(const std::string& path, std::string& error);

// A font that a Debian package installs.
struct InstalledFont {
  const char* path;
  const char* package;
};
inline constexpr InstalledFont kInstalledFonts[] = {
    {"/usr/share/unifont/unifont.hex", "unifont"},
    {"/usr/share/consolefonts/default8x16.psf.gz", "console-data"},
};
// The first of the fonts that reads well; error names the package to install when none does.
std::optional<GlyphTable> ReadInstalledFont(std::string& error,
                                            std::span<const InstalledFont> fonts = kInstalledFonts);

// The font for the screen: the installed one when path is empty, else the file the player
// gives, where the codes it has no glyph for are drawn with the
// glyphs of the first installed font that reads, and note says so and how many they are. With no
// installed font to take them from, it is refused, error saying how many it lacks.
std::optional<GlyphTable> ReadScreenFont(const std::string& path, std::string& error,
                                         std::string& note,
                                         std::span<const InstalledFont> fonts = kInstalledFonts);
