#pragma once

#include "core/model/sections.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varnimo::storage {

inline constexpr int kTypePictureSize = 32;

// The picture of a section type (1 to 4) as rows of RGB bytes: the type's icon on green inside a
// one-pixel white frame.
using TypePicturePixels = std::array<std::uint8_t, kTypePictureSize * kTypePictureSize * 3>;
TypePicturePixels typePictureRgb(model::SectionType type);

// The picture as a baseline JPEG of quality 90; empty if encoding failed.
std::string typePictureJpeg(model::SectionType type);

// "files.jpg", "folder.jpg", "websites.jpg", "e-mail.jpg".
std::string typePictureFileName(model::SectionType type);
// The four names, as writeMissingTypePictures() writes them.
std::vector<std::string> typePictureFileNames();

// Writes each of the four pictures that the folder does not hold yet; existing files are left
// alone. Returns how many were written.
int writeMissingTypePictures(const std::filesystem::path& folder);

} // namespace varnimo::storage
