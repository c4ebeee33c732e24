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

namespace {

constexpr int kGlyphRows = 16;  // must match console/font.h
using Glyph = std::array<std::uint8_t, kGlyphRows>;

// The character code page 437 shows for each code 0 to 255, as a Unicode code point. The
// control codes 0x01 to 0x1F and 0x7F show their graphic characters, as on the PC screen;
// code 0 shows a blank cell.
// clang-format off
constexpr std::array<std::uint16_t, 256> kCodePage437 = {
    // 0x00
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    // 0x10
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 0x20
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    // 0x30
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    // 0x40
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    // 0x50
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    // 0x60
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    // 0x70
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    // 0x80
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    // 0x90
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    // 0xA0
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 0xB0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    // 0xC0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    // 0xD0
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    // 0xF0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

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
  std::vector<std::uint16_t> codePoints = {kCodePage437[code]};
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
    out << "}},  // 0x" << hex(code, 2) << " U+" << hex(kCodePage437[code], 4);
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
    if (!glyph && kCodePage437[code] == 0x0000) glyph = Glyph{};  // fonts rarely map NUL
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
      std::cerr << "  code 0x" << hex(code, 2) << " (U+" << hex(kCodePage437[code], 4) << ")\n";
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
