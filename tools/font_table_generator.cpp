// Builds the console's code page 437 glyph table from two gzip-compressed PSF1 console fonts.
//
//   font_table_generator PRIMARY.psf.gz FALLBACK.psf.gz OUTPUT.cpp
//
// Each of the 256 codes takes the glyph that PRIMARY maps to the code's Unicode character, else
// the one FALLBACK maps to it. A code found in neither font is an error: the generator names
// the missing codes on stderr, writes nothing and exits with status 1.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/code_page_437.h"

namespace {

constexpr int kGlyphRows = 16;  // must match console/font.h
using Glyph = std::array<std::uint8_t, kGlyphRows>;

// Second choices for codes whose character the Linux console fonts file under a neighbouring
// code point: they draw the PC's pointers at 0x10 and 0x11 as the black triangles.
struct Alternative {
  unsigned code;
  std::uint16_t codePoint;
};
constexpr std::array<Alternative, 2> kAlternatives = {{
    {0x10, 0x25B6},  // instead of U+25BA
    {0x11, 0x25C0},  // instead of U+25C4
}};

// PSF1 layout: 2 magic bytes, a mode byte, the glyph height in bytes; then the glyphs; then,
// when the mode says so, one Unicode entry per glyph.
constexpr std::uint8_t kPsf1Magic0 = 0x36;
constexpr std::uint8_t kPsf1Magic1 = 0x04;
constexpr std::uint8_t kPsf1Mode512 = 0x01;
constexpr std::uint8_t kPsf1ModeHasTable = 0x02;
constexpr std::uint8_t kPsf1ModeHasSequences = 0x04;
constexpr std::size_t kPsf1HeaderSize = 4;
constexpr std::uint16_t kPsf1StartSequence = 0xFFFE;
constexpr std::uint16_t kPsf1EndEntry = 0xFFFF;

struct Font {
  std::string name;  // file name without directories, for messages and the output's header
  std::vector<Glyph> glyphs;
  std::map<std::uint16_t, std::size_t> glyphOf;  // code point -> first glyph that shows it
};

std::vector<std::uint8_t> readGzipFile(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error(path + ": cannot open");
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 16384> chunk{};
  while (true) {
    const int count = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()));
    if (count < 0) {
      int code = 0;
      const std::string message = gzerror(file, &code);
      gzclose(file);
      throw std::runtime_error(path + ": read error: " + message);
    }
    if (count == 0) break;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
  }
  if (gzclose(file) != Z_OK) throw std::runtime_error(path + ": gzip data truncated or corrupt");
  return bytes;
}

Font parsePsf1(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const auto fail = [&](const std::string& why) { return std::runtime_error(path + ": " + why); };
  if (bytes.size() < kPsf1HeaderSize || bytes[0] != kPsf1Magic0 || bytes[1] != kPsf1Magic1) {
    throw fail("not a PSF1 font (bad magic)");
  }
  const std::uint8_t mode = bytes[2];
  const std::size_t height = bytes[3];
  if (height != kGlyphRows) {
    throw fail("glyphs are " + std::to_string(height) + " rows high, expected " +
               std::to_string(kGlyphRows));
  }
  if ((mode & (kPsf1ModeHasTable | kPsf1ModeHasSequences)) == 0) {
    throw fail("font has no Unicode table");
  }
  const std::size_t glyphCount = (mode & kPsf1Mode512) != 0 ? 512 : 256;
  const std::size_t tableStart = kPsf1HeaderSize + glyphCount * height;
  if (bytes.size() < tableStart) {
    throw fail("file too short for " + std::to_string(glyphCount) + " glyphs");
  }
  if ((bytes.size() - tableStart) % 2 != 0) throw fail("Unicode table has an odd byte count");

  Font font;
  font.name = std::filesystem::path(path).filename().string();
  font.glyphs.resize(glyphCount);
  for (std::size_t g = 0; g < glyphCount; ++g) {
    for (std::size_t row = 0; row < height; ++row) {
      font.glyphs[g][row] = bytes[kPsf1HeaderSize + g * height + row];
    }
  }

  // Each glyph's entry: single code points, then optional sequences (each after 0xFFFE) that a
  // lone code page cell cannot show and so are skipped, then 0xFFFF.
  std::size_t glyph = 0;
  bool inSequence = false;
  for (std::size_t at = tableStart; at < bytes.size(); at += 2) {
    const auto value = static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    if (glyph == glyphCount) throw fail("data after the last glyph's Unicode entry");
    if (value == kPsf1EndEntry) {
      ++glyph;
      inSequence = false;
    } else if (value == kPsf1StartSequence) {
      inSequence = true;
    } else if (!inSequence) {
      font.glyphOf.emplace(value, glyph);  // keeps the first glyph for a code point
    }
  }
  if (glyph != glyphCount) {
    throw fail("Unicode table ends after " + std::to_string(glyph) + " of " +
               std::to_string(glyphCount) + " glyph entries");
  }
  return font;
}

Font loadFont(const std::string& path) {
  return parsePsf1(path, readGzipFile(path));
}

// The glyph the font shows for the code, trying the code's character and then its alternative.
std::optional<Glyph> findGlyph(const Font& font, unsigned code) {
  std::vector<std::uint16_t> codePoints = {schemes::kCodePage437[code]};
  for (const Alternative& alternative : kAlternatives) {
    if (alternative.code == code) codePoints.push_back(alternative.codePoint);
  }
  for (const std::uint16_t codePoint : codePoints) {
    const auto found = font.glyphOf.find(codePoint);
    if (found != font.glyphOf.end()) return font.glyphs[found->second];
  }
  return std::nullopt;
}

std::string hex(unsigned value, int digits) {
  std::ostringstream out;
  out << std::uppercase << std::hex;
  out.width(digits);
  out.fill('0');
  out << value;
  return out.str();
}

std::string renderTable(const std::array<Glyph, 256>& glyphs, const Font& primary,
                        const Font& fallback) {
  std::ostringstream out;
  out << "// Generated by font_table_generator from " << primary.name << " and " << fallback.name
      << "; do not edit.\n"
      << "// The glyphs come from the u_vga16 font; its MIT notice is in "
         "console/font/LICENSE.u_vga16.\n"
      << "// Code page 437 order, one glyph a line: 16 rows from the top, bit 7 the leftmost "
         "pixel.\n"
      << "#include \"console/font.h\"\n\n"
      << "namespace schemes {\n\n"
      << "const std::array<std::array<std::uint8_t, kGlyphRows>, 256> kFontGlyphs = {{\n";
  for (unsigned code = 0; code < 256; ++code) {
    out << "    {{";
    for (int row = 0; row < kGlyphRows; ++row) {
      out << (row == 0 ? "" : ", ") << "0x" << hex(glyphs[code][static_cast<std::size_t>(row)], 2);
    }
    out << "}},  // 0x" << hex(code, 2) << " U+" << hex(schemes::kCodePage437[code], 4);
    // The character is quoted so that a backslash never ends the line.
    if (code > 0x20 && code < 0x7F) out << " '" << static_cast<char>(code) << "'";
    out << "\n";
  }
  out << "}};\n\n}  // namespace schemes\n";
  return out.str();
}

int run(const std::string& primaryPath, const std::string& fallbackPath,
        const std::string& outputPath) {
  const Font primary = loadFont(primaryPath);
  const Font fallback = loadFont(fallbackPath);

  std::array<Glyph, 256> glyphs{};
  std::vector<unsigned> missing;
  for (unsigned code = 0; code < 256; ++code) {
    // The primary font's glyph wins even through an alternative: the fallback may share one
    // glyph among look-alikes (its U+25B6 is the arrow of U+2192).
    std::optional<Glyph> glyph = findGlyph(primary, code);
    if (!glyph) glyph = findGlyph(fallback, code);
    if (!glyph && schemes::kCodePage437[code] == 0x0000) glyph = Glyph{};  // fonts rarely map NUL
    if (glyph) {
      glyphs[code] = *glyph;
    } else {
      missing.push_back(code);
    }
  }
  if (!missing.empty()) {
    std::cerr << "font_table_generator: " << missing.size()
              << " code page 437 characters are in neither " << primary.name << " nor "
              << fallback.name << ":\n";
    for (const unsigned code : missing) {
      std::cerr << "  code 0x" << hex(code, 2) << " (U+" << hex(schemes::kCodePage437[code], 4)
                << ")\n";
    }
    return 1;
  }

  const std::string text = renderTable(glyphs, primary, fallback);
  std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::error_code ignored;
    std::filesystem::remove(outputPath, ignored);  // a half-written table must not build
    throw std::runtime_error(outputPath + ": cannot write");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: font_table_generator PRIMARY.psf.gz FALLBACK.psf.gz OUTPUT.cpp\n";
    return 2;
  }
  try {
    return run(argv[1], argv[2], argv[3]);
  } catch (const std::exception& error) {
    std::cerr << "font_table_generator: " << error.what() << "\n";
    return 1;
  }
}
