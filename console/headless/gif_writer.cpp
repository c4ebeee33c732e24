/*
 * Turns palette-indexed blocks into GIF bytes in memory by giving giflib a write callback in place
 * of a file. A writer goes through start, then its put calls, then finish, which closes the stream
 * and hands the bytes over. The first failure is kept in error_, makes later put calls return at
 * once, and is what finish returns in place of bytes. encodedSize runs the same encoder with a
 * callback that only counts, so it stores no output.
 */
#include "console/headless/gif_writer.h"

#include <gif_lib.h>

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>

namespace schemes {

namespace {

constexpr int kColourResolution = 8;  // bits per primary colour

struct ColourMapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, ColourMapDeleter>;

ColourMap makeColourMap(const Palette& palette) {
  GifColorType colours[kPaletteColours];
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // Each cast keeps only the low eight bits of the shifted colour, so 0xAA5500 gives AA, 55 and
    // 00.
    colours[i] = {static_cast<GifByteType>(palette[i] >> 16),
                  static_cast<GifByteType>(palette[i] >> 8), static_cast<GifByteType>(palette[i])};
  }
  return ColourMap(GifMakeMapObject(kPaletteColours, colours));
}

// UserData is the pointer given to EGifOpen, here the writer's bytes_. giflib takes a returned
// count other than length as a failed write.
int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  bytes->insert(bytes->end(), data, data + length);
  return length;
}

int countBytes(GifFileType* gif, const GifByteType*, int length) {
  *static_cast<std::size_t*>(gif->UserData) += static_cast<std::size_t>(length);
  return length;
}

bool putRows(GifFileType* gif, const GifBlock& block) {
  for (int y = 0; y < block.height; ++y) {
    // giflib takes the line as writable but only reads it.
    auto* line =
        const_cast<GifPixelType*>(&block.pixels[static_cast<std::size_t>(y * block.width)]);
    if (EGifPutLine(gif, line, block.width) == GIF_ERROR) return false;
  }
  return true;
}

}  // namespace

// Closing an unfinished GIF still writes its end through appendBytes, which works because bytes_
// is destroyed only after this body.
GifWriter::~GifWriter() {
  if (gif_) EGifCloseFile(gif_, nullptr);
}

void GifWriter::fail(const char* what) {
  if (!error_.empty()) return;
  error_ = std::string("GIF encoding failed (") + what +
           "): " + (gif_ ? GifErrorString(gif_->Error) : "out of memory");
}

void GifWriter::start(int width, int height, const Palette& palette, bool loop) {
  // giflib writes each side in 16 bits whatever it is given.
  if (width < 1 || width > kLargestGifSide || height < 1 || height > kLargestGifSide) {
    // A side of 65536 would be stored as 0. gif_ stays null here, and the error set keeps put from
    // using it.
    error_ = "GIF encoding failed: a picture of " + std::to_string(width) + " x " +
             std::to_string(height) + " pixels";
    return;
  }
  int error = 0;
  gif_ = EGifOpen(&bytes_, appendBytes, &error);
  if (!gif_) {
    error_ = std::string("GIF encoding failed: ") + GifErrorString(error);
    return;
  }
  const ColourMap colours = makeColourMap(palette);
  // Must come before the screen descriptor, since giflib writes the version header together with
  // it.
  EGifSetGifVersion(gif_, true);  // GIF89a: delays and transparency
  if (!colours ||
      EGifPutScreenDesc(gif_, width, height, kColourResolution, 0, colours.get()) == GIF_ERROR) {
    fail("screen");
    return;
  }
  if (loop) {
    // The Netscape application extension: loop count 0 plays for ever.
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                               'P', 'E', '2', '.', '0'};
    static const GifByteType kLoopForEver[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof kApplication, kApplication) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof kLoopForEver, kLoopForEver) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
      fail("loop");
    }
  }
}

void GifWriter::put(const GifBlock& block, int hundredths, const Palette* localPalette) {
  // After a failure the file is lost, and after a failed start there is
  // none to write into.
  if (failed()) return;
  assert(gif_ && "a GIF is started before its frames are put");
  GraphicsControlBlock control{};
  // The frame stays on the picture, so the next block may cover only a part of it and let
  // transparent pixels show what is below.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = hundredths;
  control.TransparentColor =
      block.transparentIndex == GifBlock::kOpaque ? NO_TRANSPARENT_COLOR : block.transparentIndex;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  ColourMap local;
  if (localPalette) {
    local = makeColourMap(*localPalette);
    if (!local) {
      fail("colour table");
      return;
    }
  }
  // The control extension applies to the image that follows it, so it goes first; the chain stops
  // at the first failure.
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
          GIF_ERROR ||
      EGifPutImageDesc(gif_, block.left, block.top, block.width, block.height, false,
                       local.get()) == GIF_ERROR ||
      !putRows(gif_, block)) {
    fail("frame");
  }
  // giflib keeps its own copy of a local colour table until the next image
  // and loses it (a leak) when that image has none: free it once written.
  if (gif_->Image.ColorMap) {
    GifFreeMapObject(gif_->Image.ColorMap);
    gif_->Image.ColorMap = nullptr;
  }
}

EncodedGif GifWriter::finish() {
  if (gif_) {
    int error = 0;
    // Closing writes the trailer into bytes_ and frees the handle, so it comes before the bytes
    // are moved out, and gif_ is cleared to keep the destructor from closing it twice.
    const int closed = EGifCloseFile(gif_, &error);
    gif_ = nullptr;
    if (closed == GIF_ERROR && error_.empty()) {
      error_ = std::string("GIF encoding failed: ") + GifErrorString(error);
    }
  }
  if (!error_.empty()) return {{}, error_};
  return {std::move(bytes_), {}};
}

std::size_t encodedSize(const GifBlock& block, const Palette& palette) {
  const ColourMap colours = makeColourMap(palette);
  std::size_t size = 0;
  int error = 0;
  GifFileType* gif = EGifOpen(&size, countBytes, &error);
  if (!gif) return SIZE_MAX;
  const bool ok =
      EGifPutScreenDesc(gif, block.width, block.height, kColourResolution, 0, colours.get()) !=
          GIF_ERROR &&
      EGifPutImageDesc(gif, 0, 0, block.width, block.height, false, nullptr) != GIF_ERROR &&
      putRows(gif, block);
  EGifCloseFile(gif, &error);
  // The size is read after closing, so the trailer is counted too. SIZE_MAX makes a failed
  // encoding lose a comparison for the smaller size.
  return ok ? size : SIZE_MAX;
}

}  // namespace schemes
