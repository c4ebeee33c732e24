#include "console/headless/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "console/light_palette.h"

namespace schemes {

namespace {

constexpr int kColours = 16;
constexpr int kColourResolution = 8;  // bits per primary colour

struct ColourMapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, ColourMapDeleter>;

ColourMap makeColourMap(const Palette& palette) {
  GifColorType colours[kColours];
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours[i] = {static_cast<GifByteType>(palette[i] >> 16),
                  static_cast<GifByteType>(palette[i] >> 8), static_cast<GifByteType>(palette[i])};
  }
  return ColourMap(GifMakeMapObject(kColours, colours));
}

int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  bytes->insert(bytes->end(), data, data + length);
  return length;
}

int countBytes(GifFileType* gif, const GifByteType*, int length) {
  *static_cast<std::size_t*>(gif->UserData) += static_cast<std::size_t>(length);
  return length;
}

std::uint32_t colourAt(const ScreenImage& image, const Palette& palette, std::size_t offset) {
  return palette[image[offset] & 15u];
}

struct Rectangle {
  int left = 0;
  int top = 0;
  int right = -1;  // inclusive; right < left when empty
  int bottom = -1;
  bool empty() const { return right < left; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// The smallest rectangle that holds every pixel whose colour, as seen
// through the palettes, differs.
Rectangle changedRectangle(const ScreenImage& before, const Palette& beforePalette,
                           const ScreenImage& after, const Palette& afterPalette) {
  const bool samePalette = beforePalette == afterPalette;
  Rectangle changed{kScreenWidth, 0, -1, -1};
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::size_t row = pixelOffset(0, y);
    if (samePalette && std::memcmp(&before[row], &after[row], kScreenWidth) == 0) continue;
    auto differs = [&](int x) {
      return colourAt(before, beforePalette, row + static_cast<std::size_t>(x)) !=
             colourAt(after, afterPalette, row + static_cast<std::size_t>(x));
    };
    int first = 0;
    while (first < kScreenWidth && !differs(first)) ++first;
    if (first == kScreenWidth) continue;
    int last = kScreenWidth - 1;
    while (!differs(last)) --last;
    if (changed.empty()) changed.top = y;
    changed.bottom = y;
    changed.left = std::min(changed.left, first);
    changed.right = std::max(changed.right, last);
  }
  return changed;
}

// Each pixel of a width x height block becomes scale x scale pixels.
std::vector<GifPixelType> scaledUp(const std::vector<GifPixelType>& pixels, int width, int height,
                                   int scale) {
  if (scale == 1) return pixels;
  const auto scaledWidth = static_cast<std::size_t>(width * scale);
  std::vector<GifPixelType> out(scaledWidth * static_cast<std::size_t>(height * scale));
  for (int y = 0; y < height; ++y) {
    GifPixelType* first = &out[static_cast<std::size_t>(y * scale) * scaledWidth];
    for (int x = 0; x < width; ++x) {
      std::fill_n(first + x * scale, scale, pixels[static_cast<std::size_t>(y * width + x)]);
    }
    for (int copy = 1; copy < scale; ++copy) {
      std::copy_n(first, scaledWidth, first + static_cast<std::size_t>(copy) * scaledWidth);
    }
  }
  return out;
}

bool putRows(GifFileType* gif, std::vector<GifPixelType>& pixels, int width, int height) {
  for (int y = 0; y < height; ++y) {
    if (EGifPutLine(gif, &pixels[static_cast<std::size_t>(y * width)], width) == GIF_ERROR) {
      return false;
    }
  }
  return true;
}

// The size of the image data giflib makes of the pixels (plus a fixed
// header), to choose between two ways of writing a frame.
std::size_t encodedSize(std::vector<GifPixelType>& pixels, int width, int height,
                        const ColorMapObject* colours) {
  std::size_t size = 0;
  int error = 0;
  GifFileType* gif = EGifOpen(&size, countBytes, &error);
  if (!gif) return SIZE_MAX;
  const bool ok =
      EGifPutScreenDesc(gif, width, height, kColourResolution, 0, colours) != GIF_ERROR &&
      EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR &&
      putRows(gif, pixels, width, height);
  EGifCloseFile(gif, &error);
  return ok ? size : SIZE_MAX;
}

// The first part of a time in hundredths that one frame can hold; what
// remains is never a single hundredth.
int firstPart(std::int64_t hundredths) {
  std::int64_t part = std::min<std::int64_t>(hundredths, kLongestGifFrame);
  if (hundredths - part == 1) --part;
  return static_cast<int>(part);
}

}  // namespace

// A rectangle of GIF pixels (scaled) with its colour indices.
struct GifEncoder::Block {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<GifPixelType> pixels;
  int transparent = NO_TRANSPARENT_COLOR;
};

GifEncoder::GifEncoder(GifSettings settings)
    : settings_(settings), shown_(std::make_unique<ScreenImage>()) {
  assert(settings_.scale >= 1 && settings_.scale <= 8 && "scale must be 1 to 8");
}

GifEncoder::~GifEncoder() {
  if (gif_) EGifCloseFile(gif_, nullptr);
}

void GifEncoder::failed(const char* what) {
  if (!error_.empty()) return;
  error_ = std::string("GIF encoding failed (") + what +
           "): " + (gif_ ? GifErrorString(gif_->Error) : "out of memory");
}

void GifEncoder::start(const Palette& palette) {
  int error = 0;
  gif_ = EGifOpen(&bytes_, appendBytes, &error);
  if (!gif_) {
    error_ = std::string("GIF encoding failed: ") + GifErrorString(error);
    return;
  }
  globalPalette_ = palette;
  const ColourMap colours = makeColourMap(palette);
  EGifSetGifVersion(gif_, true);  // GIF89a: delays and transparency
  if (!colours ||
      EGifPutScreenDesc(gif_, kScreenWidth * settings_.scale, kScreenHeight * settings_.scale,
                        kColourResolution, 0, colours.get()) == GIF_ERROR) {
    failed("screen");
    return;
  }
  if (settings_.loop) {
    // The Netscape application extension: loop count 0 plays for ever.
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                               'P', 'E', '2', '.', '0'};
    static const GifByteType kLoopForEver[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof kApplication, kApplication) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof kLoopForEver, kLoopForEver) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
      failed("loop");
    }
  }
}

void GifEncoder::addFrame(const ScreenImage& image, const Palette& screenPalette,
                          std::int64_t hundredths) {
  assert(hundredths >= 1 && "a frame lasts at least one hundredth");
  const Palette palette = settings_.lightPalette ? lightPalette(screenPalette) : screenPalette;
  // The first part holds the picture; the rest of a long time follows in
  // parts that change nothing.
  const int first = firstPart(hundredths);
  if (!started_) {
    started_ = true;
    start(palette);
    if (!error_.empty()) return;
    // Everything differs from a "shown" picture in colours no palette has.
    shown_->fill(0);
    shownPalette_.fill(0xFF000000u);
  }
  if (!error_.empty()) return;
  putChanges(image, palette, first);
  *shown_ = image;
  shownPalette_ = palette;
  for (std::int64_t rest = hundredths - first; rest > 0 && error_.empty();) {
    const int part = firstPart(rest);
    putNothingChanged(part);
    rest -= part;
  }
}

void GifEncoder::putChanges(const ScreenImage& image, const Palette& palette, int hundredths) {
  const Rectangle changed = changedRectangle(*shown_, shownPalette_, image, palette);
  if (changed.empty()) {
    putNothingChanged(hundredths);
    return;
  }
  // The rectangle twice: every pixel opaque, and the unchanged ones set to
  // an index that no changed pixel uses, if there is one.
  const auto area = static_cast<std::size_t>(changed.width() * changed.height());
  std::vector<GifPixelType> opaque(area);
  std::vector<GifPixelType> seeThrough(area);
  std::uint32_t indicesUsed = 0;
  bool anyUnchanged = false;
  std::size_t i = 0;
  for (int y = changed.top; y <= changed.bottom; ++y) {
    for (int x = changed.left; x <= changed.right; ++x, ++i) {
      const std::size_t offset = pixelOffset(x, y);
      const auto index = static_cast<GifPixelType>(image[offset] & 15u);
      opaque[i] = index;
      if (colourAt(*shown_, shownPalette_, offset) == palette[index]) {
        anyUnchanged = true;
        seeThrough[i] = kColours;  // marks an unchanged pixel until the index is known
      } else {
        indicesUsed |= 1u << index;
        seeThrough[i] = index;
      }
    }
  }
  const int scale = settings_.scale;
  Block block{changed.left * scale,
              changed.top * scale,
              changed.width() * scale,
              changed.height() * scale,
              scaledUp(opaque, changed.width(), changed.height(), scale),
              NO_TRANSPARENT_COLOR};
  const Palette* localPalette = palette == globalPalette_ ? nullptr : &palette;
  const auto freeIndex = static_cast<int>(std::countr_one(indicesUsed));
  if (anyUnchanged && freeIndex < kColours) {
    for (GifPixelType& pixel : seeThrough) {
      if (pixel == kColours) pixel = static_cast<GifPixelType>(freeIndex);
    }
    std::vector<GifPixelType> scaled =
        scaledUp(seeThrough, changed.width(), changed.height(), scale);
    const ColourMap colours = makeColourMap(palette);
    if (encodedSize(scaled, block.width, block.height, colours.get()) <
        encodedSize(block.pixels, block.width, block.height, colours.get())) {
      block.pixels = std::move(scaled);
      block.transparent = freeIndex;
    }
  }
  put(block, hundredths, localPalette);
}

// One transparent pixel: the picture stays as it is for the time given.
void GifEncoder::putNothingChanged(int hundredths) {
  Block pixel{0, 0, 1, 1, {0}, 0};
  put(pixel, hundredths, nullptr);
}

void GifEncoder::put(Block& block, int hundredths, const Palette* localPalette) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = hundredths;
  control.TransparentColor = block.transparent;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  ColourMap local;
  if (localPalette) {
    local = makeColourMap(*localPalette);
    if (!local) {
      failed("colour table");
      return;
    }
  }
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
          GIF_ERROR ||
      EGifPutImageDesc(gif_, block.left, block.top, block.width, block.height, false,
                       local.get()) == GIF_ERROR ||
      !putRows(gif_, block.pixels, block.width, block.height)) {
    failed("frame");
  }
  // giflib keeps its own copy of a local colour table until the next image
  // and loses it (a leak) when that image has none: free it once written.
  if (gif_->Image.ColorMap) {
    GifFreeMapObject(gif_->Image.ColorMap);
    gif_->Image.ColorMap = nullptr;
  }
}

EncodedGif GifEncoder::finish() {
  assert(started_ && "a GIF needs at least one frame");
  if (gif_) {
    int error = 0;
    const int closed = EGifCloseFile(gif_, &error);
    gif_ = nullptr;
    if (closed == GIF_ERROR && error_.empty()) {
      error_ = std::string("GIF encoding failed: ") + GifErrorString(error);
    }
  }
  if (!error_.empty()) return {{}, error_};
  return {std::move(bytes_), {}};
}

}  // namespace schemes
