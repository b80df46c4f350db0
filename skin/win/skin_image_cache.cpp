/*
 * Draws skin images from decoded bitmaps that are kept from one paint to the next. Draw turns a
 * name into a path through Resolve, which remembers its answer for each name. Find then compares
 * the file's size and last-write time with the stored version and decodes again only when they
 * differ; a missing or undecodable file loses its entry. Decoded pixels are premultiplied once, so
 * AlphaBlend can use them directly, and each entry keeps its bitmap selected in its own context
 * between draws. In DecodeEveryDraw mode Draw skips the cache and calls DrawSkinImage.
 */
#include "skin/win/skin_image_cache.h"

#include <optional>
#include <span>

#include "skin/premultiply.h"

namespace ventrio {
namespace {

// Joins two 32-bit halves into one value: a high half of 1 and a low half of 2 give 4294967298.
uint64_t Combine(DWORD high, DWORD low) {
    return (static_cast<uint64_t>(high) << 32) | low;
}

}  // namespace

const std::filesystem::path& SkinImageCache::Resolve(std::string_view name) {
    // A name resolves to the same file for the program's whole life: the skin folder's layout
    // is fixed, only the files in it may be replaced.
    auto found = m_paths.find(std::string(name));
    if (found == m_paths.end()) {
        found = m_paths.emplace(std::string(name), SkinImagePath(name)).first;
    }
    return found->second;
}

SkinImageCache::Entry* SkinImageCache::Find(const std::filesystem::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes)) {
        // A file that cannot be queried loses its cached image, so a deleted skin file draws
        // nothing from then on.
        m_entries.erase(path.native());
        return nullptr;
    }
    const FileVersion version{Combine(attributes.nFileSizeHigh, attributes.nFileSizeLow),
                              Combine(attributes.ftLastWriteTime.dwHighDateTime,
                                      attributes.ftLastWriteTime.dwLowDateTime)};
    const auto cached = m_entries.find(path.native());
    if (cached != m_entries.end() && cached->second.version == version) {
        return &cached->second;
    }
    std::optional<SkinImage> image = LoadSkinImageFile(path);
    // The count goes up before success is known, so failed decodes are counted as well.
    ++m_decodes;
    if (!image) {
        m_entries.erase(path.native());
        return nullptr;
    }
    PremultiplyBgra(
        std::span<uint8_t>(image->pixels, static_cast<size_t>(image->width) * image->height * 4));
    Entry& entry = m_entries[path.native()];
    entry.source.Release();  // the old image leaves its context before it goes
    entry.version = version;
    entry.image = std::move(*image);
    return &entry;
}

bool SkinImageCache::Draw(HDC target, std::string_view name, int x, int y) {
    if (target == nullptr) {
        return false;
    }
    if (m_caching == SkinCaching::DecodeEveryDraw) {
        return DrawSkinImage(target, name, x, y);
    }
    Entry* entry = Find(Resolve(name));
    if (entry == nullptr) {
        return false;
    }
    const SkinImage& image = entry->image;
    const HDC source = entry->source.Select(nullptr, image.bitmap.Get());
    if (source == nullptr) {
        return false;
    }
    if (image.hasAlpha) {
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(target, x, y, image.width, image.height, source, 0, 0, image.width, image.height,
                   blend);
    } else {
        BitBlt(target, x, y, image.width, image.height, source, 0, 0, SRCCOPY);
    }
    return true;
}

}  // namespace ventrio
