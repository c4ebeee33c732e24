// Seeded random keystroke sequences typed into the number entry, checked
// after every key against a model of the entry: a key is kept exactly when
// the text stays valid, the value is the single-precision value of the text,
// and a removed character (Backspace or refusal) leaves the screen as it was
// before the character was typed. The model states the entry's rules on its
// own (tests/test_support/number_entry_rule.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/headless/headless_host.h"
#include "tests/test_support/number_entry_rule.h"
#include "tests/test_support/screen_text.h"

namespace schemes {
namespace {

constexpr int kSequences = 1'000'000;
constexpr int kLongestSequence = 16;  // keys before the Enter that ends a sequence
constexpr std::uint32_t kFuzzSeed = 0xe7a1;

// Character codes with a meaning of their own in the entry.
constexpr std::uint8_t kBellCode = 7;
constexpr std::uint8_t kBackspaceCode = 8;
constexpr std::uint8_t kTabCode = 9;
constexpr std::uint8_t kEnterCode = 13;
constexpr std::size_t kLongestText = 255;

// What the entry should hold after each key.
struct EntryModel {
  std::string text;

  void apply(Key key) {
    if (key.character == 0 && key.keyCode != 0) return;  // a key without a character
    const std::uint8_t code = key.character;
    if (code == kBackspaceCode) {
      if (!text.empty()) text.pop_back();
      return;
    }
    const bool ignored = code == kTabCode || code == kBellCode || code == 10 || code == 11 ||
                         code == 12 || (code >= 28 && code <= 31);
    if (ignored || text.size() >= kLongestText) return;  // Tab's spaces are always refused
    if (entry_rule::accepts(text + static_cast<char>(code))) text += static_cast<char>(code);
  }
};

// Whether the entry's variable holds the value of the model's text; the
// last text and value found right are remembered, as most keys change
// neither.
class ValueCheck {
 public:
  bool holds(const std::string& text, float value) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    if (checked_ && text == lastText_ && bits == lastBits_) return true;
    if (!entry_rule::isValueOf(text, value)) return false;
    checked_ = true;
    lastText_ = text;
    lastBits_ = bits;
    return true;
  }

 private:
  bool checked_ = false;
  std::string lastText_;
  std::uint32_t lastBits_ = 0;
};

// Hands the entry one key at a time and lets the test look at the entry
// each time it asks for the next key.
class TypingHost : public HeadlessHost {
 public:
  TypingHost() : HeadlessHost("") {}

  void start(std::vector<Key> keys, std::function<void()> betweenKeys) {
    keys_ = std::move(keys);
    next_ = 0;
    betweenKeys_ = std::move(betweenKeys);
  }
  // The key given to the entry last.
  Key lastKey() const { return keys_[next_ - 1]; }
  std::size_t keysGiven() const { return next_; }

  void keyWanted(Console& console) override {
    if (!console.keyBuffer().empty()) return;
    betweenKeys_();
    if (next_ < keys_.size()) console.keyBuffer().push(keys_[next_++]);
  }
  void waitingForKey(Console& console) override {
    ADD_FAILURE() << "the entry went on after the sequence's Enter";
    console.windowClosed();
  }

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
  std::function<void()> betweenKeys_;
};

// Random keys, weighted towards those a number is made of and Backspace.
class KeySource {
 public:
  explicit KeySource(std::uint32_t seed) : rng_(seed) {}

  std::vector<Key> sequence() {
    std::vector<Key> keys;
    for (int n = uniform(0, kLongestSequence); n > 0; --n) keys.push_back(key());
    keys.push_back(Key{kEnterCode, 0});
    return keys;
  }

 private:
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  static Key character(int code) { return Key{static_cast<std::uint8_t>(code), 0}; }

  Key key() {
    static constexpr std::string_view kNumberKeys = "-.Ee\"+";
    static constexpr std::string_view kOtherKeys = ",  Dd";
    static constexpr std::string_view kLetters =
        "abcdfghijklmnopqrstuvwxyzABCFGHIJKLMNOPQRSTUVWXYZ";
    const int kind = uniform(0, 99);
    if (kind < 40) return character('0' + uniform(0, 9));
    if (kind < 64) return character(kNumberKeys[static_cast<std::size_t>(uniform(0, 5))]);
    if (kind < 78) return character(kBackspaceCode);
    if (kind < 84) return character(kOtherKeys[static_cast<std::size_t>(uniform(0, 4))]);
    if (kind < 88) return character(kLetters[static_cast<std::size_t>(uniform(0, 48))]);
    if (kind < 90) return character(kTabCode);
    if (kind < 92) return character(kBellCode);
    if (kind < 94) return character(0);
    if (kind < 96) {
      const int code = uniform(1, 31);  // control codes, Enter excepted
      return character(code == kEnterCode ? 127 : code);
    }
    if (kind < 98) return character(uniform(128, 255));
    return Key{0, static_cast<std::uint8_t>(uniform(1, 255))};  // a key without a character
  }

  std::mt19937 rng_;
};

std::string printable(const std::vector<Key>& keys) {
  std::string out;
  for (const Key k : keys) {
    if (k.character >= 32 && k.character < 127) {
      out += static_cast<char>(k.character);
    } else {
      // Codes as <character/key code>.
      out.append("<").append(std::to_string(k.character));
      if (k.keyCode != 0) out.append("/").append(std::to_string(k.keyCode));
      out.append(">");
    }
  }
  return out;
}

// Where an entry begins, and the part of the screen compared after each
// key. Entries in the same place have their texts in one row, where the
// echo can be read back; entries anywhere may wrap, scroll, or begin with
// the cursor held at column 80, and the whole screen is compared.
struct EntryPlace {
  TextCursor start;
  bool held = false;
  std::size_t begin = 0;  // the compared pixels
  std::size_t end = 0;
  bool usual = false;  // the place of the program's prompts
};

constexpr TextCursor kUsualStart{3, 10};
// Pixel rows of text rows 3 and 4: the echo, the block cursor and the row
// that Enter moves to.
constexpr EntryPlace kUsualPlace{kUsualStart, false, pixelOffset(0, 2 * kCellHeight),
                                 pixelOffset(0, 4 * kCellHeight), true};

// The compared pixels for each length the text has had, in storage that
// is reused from one entry to the next. Copied with memcpy: under
// AddressSanitizer a memmove (what std::copy becomes) goes byte by byte.
class SavedScreens {
 public:
  void clear() { count_ = 0; }
  std::size_t size() const { return count_; }
  void resize(std::size_t count) { count_ = count; }
  void push(const std::uint8_t* pixels, std::size_t size) {
    if (count_ == saved_.size()) saved_.emplace_back();
    std::vector<std::uint8_t>& saved = saved_[count_++];
    saved.resize(size);
    std::memcpy(saved.data(), pixels, size);
  }
  std::vector<std::uint8_t>& operator[](std::size_t i) { return saved_[i]; }

 private:
  std::vector<std::vector<std::uint8_t>> saved_;
  std::size_t count_ = 0;
};

// A console whose entries are typed key by key and checked between keys.
class EntryUnderTest {
 public:
  EntryUnderTest() : con_(host_) {
    con_.setScreenMode(9);
    // Something on every part of the screen the entry must give back:
    // lines across it, a prompt before the entry and text where the echo
    // goes.
    con_.drawLine(0, 0, 639, 349, 4);
    con_.drawLine(0, 349, 639, 0, 2);
    con_.drawLine(0, 35, 639, 35, 6);
    for (int row = 1; row <= kTextRows; row += 6) {
      con_.locate(row, 1);
      con_.printText("Rows the entry must give back when it scrolls: " + std::to_string(row),
                     false);
    }
    con_.locate(kUsualStart.row, 1);
    con_.printText("  Z= ? ", false);
    con_.locate(kUsualStart.row, kUsualStart.column);
    con_.printText("...text the entry writes over, and gives back on Backspace...", false);
    start_ = con_.screenImage();
  }

  // Types the keys (the last is Enter) and returns the first problem seen.
  std::string type(const std::vector<Key>& keys, const EntryPlace& place, bool checkRest) {
    const bool usual = place.usual;
    EntryModel model;
    float value = -1;
    // What a removed character must give back.
    screens_.clear();
    std::string problem;
    auto fail = [&](std::string what) {
      if (problem.empty()) problem = std::move(what);
    };
    auto sameValue = [&] { return values_.holds(model.text, value); };
    const std::uint8_t* pixels = con_.screenImage().data();
    const std::size_t size = place.end - place.begin;
    auto unchangedSince = [&](const std::vector<std::uint8_t>& before) {
      return std::memcmp(pixels + place.begin, before.data(), size) == 0;
    };

    host_.start(keys, [&] {
      if (host_.keysGiven() > 0) model.apply(host_.lastKey());
      if (!sameValue()) fail("value " + std::to_string(value) + " for text '" + model.text + "'");
      const TextCursor expected{kUsualStart.row,
                                kUsualStart.column + static_cast<int>(model.text.size())};
      if (usual && con_.textCursor() != expected) {
        fail("cursor at column " + std::to_string(con_.textCursor().column) + " for text '" +
             model.text + "'");
      }
      const std::size_t length = model.text.size();
      if (length == screens_.size()) {
        // A new, longer text.
        screens_.push(pixels + place.begin, size);
      } else if (length < screens_.size()) {
        // Refused, ignored or taken back: the screen of this text as it was.
        if (!unchangedSince(screens_[length])) {
          fail("the screen differs from before for text '" + model.text + "'");
        }
        screens_.resize(length + 1);
      } else {
        fail("text '" + model.text + "' grew by more than one character");
      }
    });
    if (place.held) {
      con_.locate(place.start.row, kTextColumns);
      con_.printText("#", false);  // ends in column 80: the cursor is held there
    } else {
      con_.locate(place.start.row, place.start.column);
    }
    con_.readNumber(value);

    if (host_.keysGiven() != keys.size()) fail("the entry ended before Enter");
    if (!sameValue())
      fail("final value " + std::to_string(value) + " for text '" + model.text + "'");
    if (!usual) return problem;

    // Enter removed the block cursor and moved to the next row; the echo
    // reads as the text.
    if (con_.textCursor() != (TextCursor{kUsualStart.row + 1, 1})) {
      fail("Enter left the cursor at row " + std::to_string(con_.textCursor().row));
    }
    std::vector<std::uint8_t>& last = screens_[model.text.size()];
    removeBlockCursor(last, model.text.size());
    if (!unchangedSince(last)) {
      fail("the block cursor was not taken away");
    }
    for (std::size_t i = 0; i < model.text.size(); ++i) {
      const int column = kUsualStart.column + static_cast<int>(i);
      if (screenCellText(con_.screenImage(), kUsualStart.row, column) != model.text[i]) {
        fail("the echo does not read '" + model.text + "'");
      }
    }
    // Nothing outside the entry's rows changed.
    const ScreenImage& image = con_.screenImage();
    if (checkRest &&
        (!std::equal(start_.begin(), start_.begin() + place.begin, image.begin()) ||
         !std::equal(start_.begin() + place.end, start_.end(), image.begin() + place.end))) {
      fail("the entry changed the screen outside its rows");
    }
    return problem;
  }

 private:
  // Makes the compared rows of the usual place look as they do without the
  // block cursor shown after a text of the given length (the cursor inverts
  // the cell with the foreground colour, 15).
  static void removeBlockCursor(std::vector<std::uint8_t>& rows, std::size_t textLength) {
    const int left = (kUsualStart.column - 1 + static_cast<int>(textLength)) * kCellWidth;
    const int top = (kUsualStart.row - 1) * kCellHeight;
    for (int y = top; y < top + kCellHeight; ++y) {
      for (int x = left; x < left + kCellWidth; ++x)
        rows[pixelOffset(x, y) - kUsualPlace.begin] ^= 15;
    }
  }

  TypingHost host_;
  Console con_;
  ScreenImage start_;
  SavedScreens screens_;
  ValueCheck values_;
};

TEST(NumberEntryFuzz, RandomKeystrokesKeepTheEntryValidWithItsValueAndScreen) {
  // Most entries begin where the program's prompts put them; one in 16
  // anywhere on the screen, a quarter of those with the cursor held.
  EntryUnderTest usual;
  EntryUnderTest anywhere;
  KeySource source(kFuzzSeed);
  std::mt19937 places(kFuzzSeed + 1);
  auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(places);
  };

  int sequences = 0;
  int elsewhere = 0;
  long long keystrokes = 0;
  int failures = 0;
  const auto began = std::chrono::steady_clock::now();
  for (; sequences < kSequences && failures < 10; ++sequences) {
    const std::vector<Key> keys = source.sequence();
    std::string problem;
    if (sequences % 16 == 15) {
      const EntryPlace place{TextCursor{uniform(1, kTextRows), uniform(1, kTextColumns)},
                             uniform(0, 3) == 0, 0, kScreenWidth * kScreenHeight, false};
      problem = anywhere.type(keys, place, false);
      ++elsewhere;
    } else {
      problem = usual.type(keys, kUsualPlace, sequences % 1024 == 0);
    }
    keystrokes += static_cast<long long>(keys.size());
    if (!problem.empty()) {
      ++failures;
      ADD_FAILURE() << "sequence " << sequences << " '" << printable(keys) << "': " << problem;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  RecordProperty("sequences", sequences);
  RecordProperty("keystrokes", std::to_string(keystrokes));
  std::cout << "[ hardening ] " << sequences << " key sequences (" << elsewhere
            << " of them anywhere on the screen), " << keystrokes
            << " keystrokes typed into the number entry (seed " << kFuzzSeed << ") in " << seconds
            << " s\n";
}

}  // namespace
}  // namespace schemes
