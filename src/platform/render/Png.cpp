/*
 * Drops the alpha byte of each pixel and gives libpng packed RGB rows; a Screen is first rendered
 * into a temporary Picture.
 */
#include "platform/render/Png.h"

#include <png.h>

#include <cstring>
#include <vector>

bool WritePng(const Picture& picture, const std::string& path, std::string& error) {
  std::vector<uint8_t> rgb;
  rgb.reserve(picture.argb.size() * 3);
  for (uint32_t p : picture.argb) {
    rgb.push_back(static_cast<uint8_t>(p >> 16));
    rgb.push_back(static_cast<uint8_t>(p >> 8));
    rgb.push_back(static_cast<uint8_t>(p));
  }
  png_image image;
  // The simplified libpng API requires a zeroed structure with its version set before the call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  // The row stride of 0 means rows without padding, just as rgb was filled.
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool WritePng(const Screen& screen, const std::string& path, BlinkPhase phase, std::string& error) {
  Picture picture;
  RenderScreen(screen, phase, picture);
  return WritePng(picture, path, error);
}
