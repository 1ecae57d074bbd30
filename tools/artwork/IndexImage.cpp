/*
 * Turns character grids into palette-index images and encodes those as BMP or icon bytes. Both
 * encoders share PutDib, which appends the header, palette and rows to a byte vector; the BMP
 * encoder puts a file header before the result, the icon encoder a directory. All numbers go
 * through Put16 and Put32, which fix the byte order whatever the host's. Nothing touches the disk
 * until WriteFileBytes.
 */
#include "tools/artwork/IndexImage.h"

#include <fstream>
#include <stdexcept>

namespace artwork {
namespace {

// Low byte first, as the Windows formats need: 0x1234 becomes 34 12. Higher bits are dropped.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Rounds the row up to whole 32-bit words: 453 pixels at 4 bits are 1812 bits, hence 57 words or
// 228 bytes.
int RowBytes(int bitsPerPixel, int width) { return (width * bitsPerPixel + 31) / 32 * 4; }

// BITMAPINFOHEADER, palette and pixel rows; an icon entry doubles the height and adds its mask.
void PutDib(std::vector<std::uint8_t>& out, const TIndexImage& image, bool withMask, TPen transparent) {
  const int colourRow = RowBytes(4, image.Width), maskRow = RowBytes(1, image.Width);
  const unsigned imageBytes = unsigned(colourRow * image.Height + (withMask ? maskRow * image.Height : 0));
  Put32(out, 40);
  Put32(out, unsigned(image.Width));
  Put32(out, unsigned(withMask ? image.Height * 2 : image.Height));
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, 0);   // BI_RGB
  Put32(out, imageBytes);
  Put32(out, 3780);   // 96 dpi
  Put32(out, 3780);
  Put32(out, 16);
  Put32(out, 16);
  // Colour table entries are stored blue first, with a zero fourth byte.
  for (const TRgb& c : Palette) {
    out.push_back(c.B);
    out.push_back(c.G);
    out.push_back(c.R);
    out.push_back(0);
  }
  // A positive height in the header means the bottom row comes first.
  for (int y = image.Height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(std::size_t(colourRow), 0);
    for (int x = 0; x < image.Width; ++x) {
      // Windows combines icon colours with the screen by XOR where the mask is set, so masked
      // pixels must be 0 to leave the screen unchanged.
      const std::uint8_t index = withMask && image.At(x, y) == transparent ? 0 : image.At(x, y);
      // The left pixel of a pair takes the high half: indices 9 and 12 give 0x9C. An index above
      // 15 would spill over.
      row[std::size_t(x / 2)] |= std::uint8_t(x % 2 ? index : index << 4);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  if (!withMask) return;
  for (int y = image.Height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(std::size_t(maskRow), 0);
    for (int x = 0; x < image.Width; ++x)
      if (image.At(x, y) == transparent) row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
}

}  // namespace

TIndexImage FromPixelArt(const std::vector<std::string>& rows, const std::string& keyChars,
                         const std::vector<TPen>& keyPens) {
  if (rows.empty() || keyChars.size() != keyPens.size()) throw std::invalid_argument("pixel art: empty or bad key");
  TIndexImage image(int(rows.front().size()), int(rows.size()), White);
  for (int y = 0; y < image.Height; ++y) {
    if (int(rows[std::size_t(y)].size()) != image.Width) throw std::invalid_argument("pixel art: ragged row");
    for (int x = 0; x < image.Width; ++x) {
      const auto k = keyChars.find(rows[std::size_t(y)][std::size_t(x)]);
      if (k == std::string::npos) throw std::invalid_argument("pixel art: unknown colour key");
      image.At(x, y) = keyPens[k];
    }
  }
  return image;
}

std::vector<std::uint8_t> EncodeBmp(const TIndexImage& image) {
  std::vector<std::uint8_t> dib;
  PutDib(dib, image, false, White);
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, unsigned(14 + dib.size()));
  Put32(out, 0);
  // Pixel data starts at byte 118, after both headers and the palette.
  Put32(out, 14 + 40 + 16 * 4);
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

std::vector<std::uint8_t> EncodeIcon(const std::vector<TIndexImage>& images, TPen transparent) {
  // The directory precedes the images but holds their sizes, so they are encoded first.
  std::vector<std::vector<std::uint8_t>> dibs;
  for (const TIndexImage& image : images) {
    dibs.emplace_back();
    PutDib(dibs.back(), image, true, transparent);
  }
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, unsigned(images.size()));
  // Two images give 6 + 32 = 38 for the first; a 32 x 32 one takes 744 bytes, putting the second
  // at 782.
  unsigned offset = unsigned(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    out.push_back(std::uint8_t(images[i].Width));
    out.push_back(std::uint8_t(images[i].Height));
    out.push_back(16);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, unsigned(dibs[i].size()));
    Put32(out, offset);
    offset += unsigned(dibs[i].size());
  }
  for (const auto& dib : dibs) out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A failed open or write leaves the stream in a failed state, so this one check covers those and
  // the flush.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace artwork
