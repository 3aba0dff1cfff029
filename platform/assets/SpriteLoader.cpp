/*
 * Finds a picture's natural size from its first bytes and makes a Sprite of path and size, without
 * decoding the picture. load resolves the path, reads the head of the file and passes it to
 * naturalSize, which tells PNG from SVG by the signature. For an SVG it then checks the end of the
 * file with svgEndsWhole. An unreadable header or a missing end is logged and marks the result as
 * this world's only, but the load still succeeds.
 */
#include "platform/assets/SpriteLoader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/base/FloatChars.h"
#include "platform/base/Log.h"

namespace pc {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void skipSpace(std::string_view& s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
}

// A number with an optional "px" unit; other units (%, em, mm...) have no pixel size here.
std::optional<float> pixelLength(std::string_view v) {
  skipSpace(v);
  while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
  if (v.size() >= 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  float f = 0;
  auto [end, ec] = floatFromChars(v.data(), v.data() + v.size(), f);
  // The whole text must be the number: "24px" gives 24, while "50%" stops at the % and "24 px"
  // leaves a space, so both give nothing. Written as !(f > 0), the test refuses NaN as well as
  // zero and negatives.
  if (ec != std::errc() || end != v.data() + v.size() || !(f > 0)) return std::nullopt;
  return f;
}

// "min-x min-y width height", separated by spaces and/or commas.
std::optional<Vec2> viewBoxSize(std::string_view v) {
  float n[4];
  for (float& x : n) {
    while (!v.empty() && (isSpace(v.front()) || v.front() == ',')) v.remove_prefix(1);
    auto [end, ec] = floatFromChars(v.data(), v.data() + v.size(), x);
    if (ec != std::errc()) return std::nullopt;
    v.remove_prefix(static_cast<std::size_t>(end - v.data()));
  }
  while (!v.empty() && (isSpace(v.front()) || v.front() == ',')) v.remove_prefix(1);
  // Text left after the fourth number refuses the viewBox. "0 0 32 16" gives 32 x 16; the two
  // minimums are read but not used.
  if (!v.empty() || !(n[2] > 0) || !(n[3] > 0)) return std::nullopt;
  return Vec2{n[2], n[3]};
}

Result<Vec2> svgSize(std::string_view s) {
  // Before the root element: whitespace, the XML declaration, comments, a doctype.
  for (;;) {
    // Each pass strips one item before the root. An item without its end breaks out with its "<"
    // still in front, so the root check below refuses the file.
    skipSpace(s);
    if (s.starts_with("<?")) {
      const auto end = s.find("?>");
      if (end == std::string_view::npos) break;
      s.remove_prefix(end + 2);
    } else if (s.starts_with("<!--")) {
      const auto end = s.find("-->");
      if (end == std::string_view::npos) break;
      s.remove_prefix(end + 3);
    } else if (s.starts_with("<!")) {
      const auto end = s.find('>');
      if (end == std::string_view::npos) break;
      s.remove_prefix(end + 1);
    } else {
      break;
    }
  }
  // The character after "<svg" must end the name, so a longer element name that merely begins with
  // svg is refused; the size test comes first to keep s[4] in range.
  if (!s.starts_with("<svg") || s.size() < 5 || !(isSpace(s[4]) || s[4] == '>' || s[4] == '/'))
    return Result<Vec2>::fail("not an SVG or PNG file");
  s.remove_prefix(4);
  std::optional<float> width, height;
  std::optional<Vec2> viewBox;
  for (;;) {
    skipSpace(s);
    if (s.empty()) return Result<Vec2>::fail("the SVG root element is not closed");
    // Attribute values are consumed whole between their quotes below, so a ">" inside one does not
    // end the root element here.
    if (s.front() == '>' || s.starts_with("/>")) break;
    const auto nameEnd = s.find_first_of("= \t\r\n>");
    if (nameEnd == std::string_view::npos) return Result<Vec2>::fail("the SVG root element is not closed");
    const std::string_view name = s.substr(0, nameEnd);
    s.remove_prefix(nameEnd);
    skipSpace(s);
    if (s.empty() || s.front() != '=')
      return Result<Vec2>::fail("malformed attribute '" + std::string(name) + "' on the SVG root");
    s.remove_prefix(1);
    skipSpace(s);
    if (s.empty() || (s.front() != '"' && s.front() != '\''))
      return Result<Vec2>::fail("malformed attribute '" + std::string(name) + "' on the SVG root");
    const char quote = s.front();
    s.remove_prefix(1);
    const auto close = s.find(quote);
    if (close == std::string_view::npos) return Result<Vec2>::fail("the SVG root element is not closed");
    const std::string_view value = s.substr(0, close);
    s.remove_prefix(close + 1);
    // An unusable value stores nothing rather than failing, so width="100%" leaves the size to the
    // viewBox.
    if (name == "width")
      width = pixelLength(value);
    else if (name == "height")
      height = pixelLength(value);
    else if (name == "viewBox")
      viewBox = viewBoxSize(value);
  }
  // One of the two alone is not enough; the viewBox then decides both.
  if (width && height) return Vec2{*width, *height};
  if (viewBox) return *viewBox;
  return Result<Vec2>::fail("the SVG root has neither a pixel width and height nor a viewBox");
}

Result<Vec2> pngSize(std::string_view s) {
  // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4): big-endian.
  if (s.size() < 24 || s.substr(12, 4) != "IHDR") return Result<Vec2>::fail("PNG file without an IHDR header");
  auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    // The cast keeps bytes of 0x80 and above from being sign-extended into the higher bits. Bytes
    // 00 00 01 00 give 256.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
  };
  const std::uint32_t w = be32(16), h = be32(20);
  // Up to 2^24 a float holds every whole number exactly, so the conversion below loses nothing.
  if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24))
    return Result<Vec2>::fail("PNG header gives an unusable size " + std::to_string(w) + " x " + std::to_string(h));
  return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

std::string_view trimmedEnd(std::string_view s) {
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool SpriteLoader::svgEndsWhole(std::string_view whole, std::string_view tail) {
  std::string_view end = trimmedEnd(tail);
  // Comments may follow the root's end.
  while (end.ends_with("-->")) {
    // Trailing comments are peeled off from the last one backwards; one whose start lies before
    // the tail counts as not whole.
    const std::size_t open = end.rfind("<!--");
    if (open == std::string_view::npos) return false;
    end = trimmedEnd(end.substr(0, open));
  }
  if (end.ends_with(">")) {
    // Trimming again before the comparison accepts "</svg >" too.
    std::string_view close = trimmedEnd(end.substr(0, end.size() - 1));
    if (close.ends_with("</svg")) return true;
  }
  // A root that closes itself is the whole picture: nothing after "<svg" opens another element.
  const std::size_t root = whole.find("<svg");
  // With an empty whole this is false, so a larger file passes only by its closing tag.
  return !whole.empty() && root != std::string_view::npos && end.ends_with("/>") &&
         whole.find('<', root + 1) == std::string_view::npos;
}

Result<Vec2> SpriteLoader::naturalSize(std::string_view bytes) {
  static constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.starts_with(kPngSignature)) return pngSize(bytes);
  // svgSize expects markup or whitespace first, so the mark has to go before it.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);  // UTF-8 byte order mark
  return svgSize(bytes);
}

Result<std::shared_ptr<Sprite>> SpriteLoader::load(std::string_view assetPath, AssetCache& assets) {
  using R = Result<std::shared_ptr<Sprite>>;
  auto file = assets.resolve(assetPath);
  if (!file.ok()) return file.failure();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file.value(), ec))
    return R::fail("sprite '" + std::string(assetPath) + "': no such file " + file.value().string());
  std::ifstream in(file.value(), std::ios::binary);
  if (!in) return R::fail("cannot open sprite '" + std::string(assetPath) + "'");
  // Sized to the file (one byte more, so that a whole small file is read to its end) rather
  // than the full header allowance: a scene loads hundreds of pictures of about a kilobyte.
  const std::uintmax_t bytes = std::filesystem::file_size(file.value(), ec);
  std::string head(ec ? kHeaderBytes : static_cast<std::size_t>(std::min<std::uintmax_t>(bytes + 1, kHeaderBytes)),
                   '\0');
  // Asking for one byte too many makes the read hit the end: a 1000-byte file is asked for 1001,
  // gives 1000 and sets eof, which the SVG check below relies on to know that head is the whole
  // file.
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  auto size = naturalSize(head);
  if (!size.ok()) {
    Log::warning("sprite '" + std::string(assetPath) + "': " + size.error() + "; it shows as an empty picture");
    assets.keepForThisWorldOnly();
    return std::make_shared<Sprite>(Sprite{std::string(assetPath), Vec2{0, 0}});
  }
  // A file cut short (a copy or download that stopped) still rasterises, but only in part.
  if (!head.starts_with("\x89PNG")) {
    std::string tail;
    std::string_view whole;
    if (in.eof()) {
      whole = head;
      tail = head;
    } else {
      // Reached when the read filled head completely, as for a file of 256 KiB or more. Only the
      // last 4 KiB are fetched, and whole stays empty.
      in.clear();
      in.seekg(-static_cast<std::streamoff>(kTailBytes), std::ios::end);
      tail.assign(kTailBytes, '\0');
      in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
      tail.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (!svgEndsWhole(whole, tail)) {
      Log::warning("sprite '" + std::string(assetPath) +
                   "': the SVG file is cut short (it does not end with </svg>); it may show only in part");
      assets.keepForThisWorldOnly();
    }
  }
  return std::make_shared<Sprite>(Sprite{std::string(assetPath), size.value()});
}

namespace {

// The initializer exists for its side effect: it registers load before anything asks the cache for
// a Sprite at run time.
const bool kSpriteLoader = [] {
  AssetCache::registerLoader<Sprite>(&SpriteLoader::load, AssetCache::Sharing::Process);
  return true;
}();

}  // namespace
}  // namespace pc
