/*
 * Decodes a GIF held in memory with giflib and paints its frames onto one canvas of packed
 * colours, handing the canvas to a callback after each frame. The file variant loads the bytes and
 * passes them to the in-memory one, so both report problems through the summary's error text. A
 * separate check compares such a canvas with a screen image enlarged by a whole factor.
 */
#include "tests/test_support/gif_reading.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace schemes {

namespace {

// Read position over bytes it does not own; they must stay alive until the GIF is closed.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t next = 0;
};

int readBytes(GifFileType* gif, GifByteType* out, int length) {
  auto* reader = static_cast<Reader*>(gif->UserData);
  // Near the end this gives fewer bytes than asked for, and 0 once all are read; giflib takes a
  // short count as a failed read.
  const std::size_t count =
      std::min(static_cast<std::size_t>(length), reader->bytes.size() - reader->next);
  std::memcpy(out, reader->bytes.data() + reader->next, count);
  reader->next += count;
  return static_cast<int>(count);
}

// The loop count is in the block right after the application block, low byte first: 1, 0, 0 means
// for ever, while 1, 5, 0 gives a count of 5 and does not match.
bool isLoopForEver(const SavedImage& image) {
  for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& application = image.ExtensionBlocks[i];
    const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
    if (application.Function == APPLICATION_EXT_FUNC_CODE && application.ByteCount == 11 &&
        std::memcmp(application.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 &&
        data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

GifSummary composeGif(std::span<const std::uint8_t> bytes,
                      const std::function<void(const ComposedGifFrame&)>& eachFrame) {
  GifSummary summary;
  Reader reader{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, readBytes, &error);
  if (!gif) return {std::string("cannot open: ") + GifErrorString(error)};
  if (DGifSlurp(gif) == GIF_ERROR) {
    summary.error = std::string("cannot read: ") + GifErrorString(gif->Error);
    DGifCloseFile(gif, &error);
    return summary;
  }
  summary.width = gif->SWidth;
  summary.height = gif->SHeight;
  summary.frames = gif->ImageCount;
  // giflib keeps the extensions that precede an image with that image, so a loop block at the
  // start is found with the first one.
  summary.loopsForEver = gif->ImageCount > 0 && isLoopForEver(gif->SavedImages[0]);
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(gif->SWidth * gif->SHeight),
                                     kNotDrawn);
  for (int i = 0; i < gif->ImageCount && summary.error.empty(); ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const GifImageDesc& place = image.ImageDesc;
    // These values stay when the frame has no graphics control block; no pixel index equals the -1
    // of NO_TRANSPARENT_COLOR.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(gif, i, &control);
    const ColorMapObject* colours = place.ColorMap ? place.ColorMap : gif->SColorMap;
    // Keeps every canvas index computed below inside the picture.
    if (!colours || place.Left < 0 || place.Top < 0 || place.Left + place.Width > gif->SWidth ||
        place.Top + place.Height > gif->SHeight || place.Interlace) {
      summary.error =
          "frame " + std::to_string(i) + " has no colours, lies off the canvas or is interlaced";
      break;
    }
    for (int y = 0; y < place.Height; ++y) {
      for (int x = 0; x < place.Width; ++x) {
        const int index = image.RasterBits[y * place.Width + x];
        // The pixel keeps what earlier frames drew, or kNotDrawn.
        if (index == control.TransparentColor) continue;
        if (index >= colours->ColorCount) {
          summary.error = "frame " + std::to_string(i) + " uses a colour its table lacks";
          break;
        }
        const GifColorType colour = colours->Colors[index];
        // On a canvas 10 wide, a frame at left 2, top 1 puts its pixel (3, 0) at 1 * 10 + 2 + 3 =
        // 15.
        picture[static_cast<std::size_t>((place.Top + y) * gif->SWidth + place.Left + x)] =
            (std::uint32_t{colour.Red} << 16) | (std::uint32_t{colour.Green} << 8) | colour.Blue;
      }
    }
    if (control.DisposalMode == DISPOSE_BACKGROUND || control.DisposalMode == DISPOSE_PREVIOUS) {
      summary.error = "frame " + std::to_string(i) + " asks for disposal " +
                      std::to_string(control.DisposalMode);
    }
    // The picture is passed by reference and the next frame draws over it, so a callback that
    // needs it later must copy it.
    eachFrame({place.Left, place.Top, place.Width, place.Height, control.DelayTime,
               control.TransparentColor, control.DisposalMode, place.ColorMap != nullptr, picture});
  }
  DGifCloseFile(gif, &error);
  return summary;
}

GifSummary composeGifFile(const std::filesystem::path& path,
                          const std::function<void(const ComposedGifFrame&)>& eachFrame) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {"cannot open " + path.string()};
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  return composeGif(bytes, eachFrame);
}

bool showsScreen(const std::vector<std::uint32_t>& picture, const ScreenImage& image,
                 const Palette& palette, int scale) {
  const int width = kScreenWidth * scale;
  if (picture.size() != static_cast<std::size_t>(width * kScreenHeight * scale)) return false;
  for (int y = 0; y < kScreenHeight * scale; ++y) {
    for (int x = 0; x < width; ++x) {
      // With scale 2, picture columns 0 and 1 both compare with screen column 0; the mask keeps
      // the palette index within 0 to 15.
      if (picture[static_cast<std::size_t>(y * width + x)] !=
          palette[image[pixelOffset(x / scale, y / scale)] & 15u]) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace schemes
